#include "convert/Lines.h"

#include "convert/AnsiText.h"

namespace lumo {

std::vector<std::string_view> SplitLines(std::string_view text) {
    text = UpToNul(text);
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
        if (pos < text.size() && text[pos] == '\r') {
            ++pos;
        }
        if (pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
    }
    return lines;
}

namespace {
template <typename Lines> std::string Join(const Lines& lines) {
    size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const auto& line : lines) {
        out.append(line);
        out.append("\r\n");
    }
    return out;
}
} // namespace

std::string JoinLinesCrLf(const std::vector<std::string_view>& lines) { return Join(lines); }
std::string JoinLinesCrLf(const std::vector<std::string>& lines) { return Join(lines); }

} // namespace lumo
