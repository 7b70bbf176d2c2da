#pragma once
// Fixtures for the conversion tests: bytes of a text in either code page, written from UTF-16 literals
// so the tests read as characters rather than hex.
#include "convert/CodePages.h"
#include "convert/Conversions.h"
#include "convert/Direction.h"

#include <string>
#include <string_view>

namespace lumo::test {

// The code page 936 bytes of text (round-trip characters; each must exist there).
inline std::string Cp936(std::u16string_view text) {
    CodePageConverter converter(CodePage::Cp936);
    return converter.Encode(text);
}

// The code page 950 bytes of text.
inline std::string Cp950(std::u16string_view text) {
    CodePageConverter converter(CodePage::Cp950);
    return converter.Encode(text);
}

inline std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!out.empty()) {
            out += ' ';
        }
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

inline constexpr ConversionDirection kAllDirections[] = {
    ConversionDirection::Big5ToGb2312, ConversionDirection::Big5ToGbk,   ConversionDirection::Gb2312ToBig5,
    ConversionDirection::Gb2312ToGbk,  ConversionDirection::GbkToGb2312, ConversionDirection::GbkToBig5,
};

inline std::string DirectionName(ConversionDirection direction) {
    switch (direction) {
    case ConversionDirection::Big5ToGb2312:
        return "Big5ToGb2312";
    case ConversionDirection::Big5ToGbk:
        return "Big5ToGbk";
    case ConversionDirection::Gb2312ToBig5:
        return "Gb2312ToBig5";
    case ConversionDirection::Gb2312ToGbk:
        return "Gb2312ToGbk";
    case ConversionDirection::GbkToGb2312:
        return "GbkToGb2312";
    case ConversionDirection::GbkToBig5:
        return "GbkToBig5";
    case ConversionDirection::None:
        break;
    }
    return "None";
}

} // namespace lumo::test
