#pragma once
// What one run is told besides its files: the four option states.

namespace lumo {

// The state of an option check box. Indeterminate works as on everywhere.
enum class OptionState : int { Off = 0, On = 1, Indeterminate = 2 };

inline bool IsOn(OptionState s) { return s != OptionState::Off; }

// Any stored number other than 0 counts as on; 1 and 2 keep their own states.
inline OptionState OptionStateFromCode(long long code) {
    if (code == 0) {
        return OptionState::Off;
    }
    return code == 2 ? OptionState::Indeterminate : OptionState::On;
}

struct ConversionOptions {
    OptionState AlterTag = OptionState::Off;        // rewrite a web page's charset tag
    OptionState DoubleQuotation = OptionState::Off; // exchange “” and 「」
    OptionState Quotation = OptionState::Off;       // exchange ‘’ and 『』
    OptionState FileName = OptionState::Off;        // convert the file's name too
};

} // namespace lumo
