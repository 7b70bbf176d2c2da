#include "filelist/NonTextFileName.h"

#include "convert/AnsiText.h"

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

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            lo = b == 0xE0 ? 0xA0 : 0x80;
            hi = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            lo = b == 0xF0 ? 0x90 : 0x80;
            hi = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (i + extra >= text.size()) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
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
