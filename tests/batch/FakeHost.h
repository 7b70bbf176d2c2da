#pragma once
// A ConversionHost and a FileList that record what a run asks of them.
#include "batch/ConversionHost.h"
#include "batch/VectorFileList.h"

#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace lumo::test {

struct HostCall {
    enum class Kind { MessageBox, Cursor };
    Kind kind = Kind::MessageBox;
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::Information;
    int defaultButton = 0;
    bool on = false;

    bool operator==(const HostCall&) const = default;
};

inline HostCall Box(std::string text, std::string caption, MessageButtons buttons, MessageIcon icon,
                    int defaultButton) {
    return {HostCall::Kind::MessageBox, std::move(text), std::move(caption), buttons, icon, defaultButton, false};
}

inline HostCall Cursor(bool on) {
    HostCall call;
    call.kind = HostCall::Kind::Cursor;
    call.on = on;
    return call;
}

inline void PrintTo(const HostCall& call, std::ostream* os) {
    if (call.kind == HostCall::Kind::Cursor) {
        *os << "SetBusyCursor(" << (call.on ? "on" : "off") << ")";
        return;
    }
    *os << "ShowMessageBox(\"" << call.text << "\", \"" << call.caption << "\", "
        << (call.buttons == MessageButtons::Ok ? "Ok" : "OkCancel") << ", icon " << static_cast<int>(call.icon)
        << ", default " << call.defaultButton << ")";
}

class FakeHost : public ConversionHost {
public:
    // Message boxes answer OK unless answers are queued.
    void QueueAnswer(DialogResult answer) { m_answers.push_back(answer); }

    DialogResult ShowMessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                                MessageIcon icon, int defaultButton) override {
        calls.push_back(Box(text, caption, buttons, icon, defaultButton));
        if (m_answers.empty()) {
            return DialogResult::Ok;
        }
        const DialogResult answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    void SetBusyCursor(bool on) override { calls.push_back(Cursor(on)); }

    std::vector<HostCall> calls;

private:
    std::deque<DialogResult> m_answers;
};

class FakeFileList : public VectorFileList {
public:
    using VectorFileList::VectorFileList;

    void Replace(int i, const AnsiText& path) override {
        replacements.emplace_back(i, path);
        VectorFileList::Replace(i, path);
    }

    std::vector<std::pair<int, AnsiText>> replacements;
};

} // namespace lumo::test
