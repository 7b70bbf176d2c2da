#pragma once
// Byte text in a Chinese double-byte code page (936 or 950): file contents, file names, patterns.
#include <string>
#include <string_view>

namespace lumo {

// A byte string. Conversions and file passes treat a NUL byte as the end of the text.
using AnsiText = std::string;

// In both code pages a byte from 0x81 to 0xFE begins a two-byte character; the byte after it
// belongs to that character, whatever its value. Searches and splits never start on that byte.
inline bool IsLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// The text up to (not including) its first NUL byte.
inline std::string_view UpToNul(std::string_view text) {
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Fills a "%s" or "%d" placeholder of a message template.
inline std::string FormatMessage(std::string_view pattern, std::string_view value) {
    std::string out(pattern);
    for (const char* ph : {"%s", "%d"}) {
        if (const auto at = out.find(ph); at != std::string::npos) {
            out.replace(at, 2, value);
            break;
        }
    }
    return out;
}

} // namespace lumo
