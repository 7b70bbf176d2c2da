#pragma once
// lumoconv's ConversionHost: message boxes become lines on the terminal.
#include "batch/ConversionHost.h"

#include <cstdio>

namespace lumo {

class TerminalHost : public ConversionHost {
public:
    // assumeYes answers every confirmation with OK without asking. Messages with an OK button go
    // to out; the confirmation and its question go to err and the answer is read from in, which
    // must be a terminal: otherwise the confirmation is refused (Cancel) with a message on err.
    TerminalHost(bool assumeYes, std::FILE* in, std::FILE* out, std::FILE* err);

    DialogResult ShowMessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                                MessageIcon icon, int defaultButton) override;
    // A terminal has no busy cursor.
    void SetBusyCursor(bool /*on*/) override {}

    // The user answered no (or gave no answer) at the confirmation.
    bool Declined() const { return m_declined; }
    // No answer could be asked for: standard input is not a terminal and assumeYes was not given.
    bool CouldNotAsk() const { return m_couldNotAsk; }

private:
    bool m_assumeYes;
    std::FILE* m_in;
    std::FILE* m_out;
    std::FILE* m_err;
    bool m_declined = false;
    bool m_couldNotAsk = false;
};

} // namespace lumo
