#include "filelist/NonTextFileName.h"

#include "convert/AnsiText.h"
#include "convert/Utf8.h"

#include <array>

namespace lumo {
namespace {

constexpr std::array<std::string_view, 15> kNonTextSuffixes = {
    "exe", "dll", "pif", "gif", "jpg", "bmp", "doc", "xls", "avi", "rar", "zip", "lnk", "flv", "ppt", "swf",
};

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the byte at `at` is the second byte of a double-byte character, reading from the start.
bool IsTrailByteAt(std::string_view text, size_t at) {
    size_t i = 0;
    while (i < at) {
        i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return i != at;
}

} // namespace

bool IsNonTextFileName(std::string_view name) {
    if (name.size() < 3) {
        return false;
    }
    const size_t start = name.size() - 3;
    const std::string_view tail = name.substr(start);
    for (const std::string_view suffix : kNonTextSuffixes) {
        bool equal = true;
        for (size_t k = 0; k < 3 && equal; ++k) {
            equal = AsciiLower(tail[k]) == suffix[k];
        }
        if (equal) {
            // In a UTF-8 name (the desktop's encoding) an ASCII byte always stands alone. In a
            // legacy code-page name the suffix's first byte may be the tail of a double-byte
            // character; only that byte can be, since the later ones are ASCII letters too.
            return IsValidUtf8(name) || !IsTrailByteAt(name, start);
        }
    }
    return false;
}

} // namespace lumo
