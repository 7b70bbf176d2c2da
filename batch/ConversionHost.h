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

} // namespace lumo
