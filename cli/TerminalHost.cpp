#include "cli/TerminalHost.h"

#include <cctype>
#include <string>
#include <unistd.h>

namespace lumo {

namespace {

// "y", "yes" (any letter case) or "是", with spaces around allowed.
bool IsYes(std::string answer) {
    while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back()))) {
        answer.pop_back();
    }
    size_t start = 0;
    while (start < answer.size() && std::isspace(static_cast<unsigned char>(answer[start]))) {
        ++start;
    }
    answer.erase(0, start);
    for (auto& c : answer) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return answer == "y" || answer == "yes" || answer == "是";
}

} // namespace

TerminalHost::TerminalHost(bool assumeYes, std::FILE* in, std::FILE* out, std::FILE* err)
    : m_assumeYes(assumeYes), m_in(in), m_out(out), m_err(err) {}

DialogResult TerminalHost::ShowMessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                                          MessageIcon /*icon*/, int /*defaultButton*/) {
    if (buttons == MessageButtons::Ok) {
        std::fprintf(m_out, "%s\n", text.c_str());
        std::fflush(m_out);
        return DialogResult::Ok;
    }
    if (m_assumeYes) {
        return DialogResult::Ok;
    }
    if (::isatty(::fileno(m_in)) == 0) {
        std::fprintf(m_err, "lumoconv: 转换前需要确认，但标准输入不是终端。备份原文件后请加 -y 再运行。\n");
        m_couldNotAsk = true;
        return DialogResult::Cancel;
    }
    std::fprintf(m_err, "%s\n\n%s\n\n继续转换吗？[y/N] ", caption.c_str(), text.c_str());
    std::fflush(m_err);
    std::string answer;
    for (int c; (c = std::fgetc(m_in)) != EOF && c != '\n';) {
        answer += static_cast<char>(c);
    }
    if (IsYes(answer)) {
        return DialogResult::Ok;
    }
    m_declined = true;
    return DialogResult::Cancel;
}

} // namespace lumo
