#pragma once
// What a conversion run needs of its caller: modal message boxes and the busy cursor.
#include <string>

namespace lumo {

enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { Information, Question, Error };
enum class DialogResult { Ok, Cancel };

class ConversionHost {
public:
    virtual ~ConversionHost() = default;

    // Shows a modal message box and returns the button pressed; Esc and the close box give Cancel.
    // text and caption are UTF-8. defaultButton counts from 1.
    virtual DialogResult ShowMessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                                        MessageIcon icon, int defaultButton) = 0;

    // Busy cursor over the whole application, on or off.
    virtual void SetBusyCursor(bool on) = 0;
};

// Switches the host's busy cursor on, and off again when it goes out of scope (also when a failure
// ends the work) unless Off() already did.
class BusyCursor {
public:
    explicit BusyCursor(ConversionHost& host) : m_host(host) { m_host.SetBusyCursor(true); }
    ~BusyCursor() { Off(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void Off() {
        if (m_on) {
            m_on = false;
            m_host.SetBusyCursor(false);
        }
    }

private:
    ConversionHost& m_host;
    bool m_on = true;
};

} // namespace lumo
