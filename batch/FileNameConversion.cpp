#include "batch/FileNameConversion.h"

#include "convert/Conversions.h"
#include "convert/FormMapping.h"

#include <algorithm>

namespace lumo {

bool IsValidUtf8(std::string_view bytes) {
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80; // allowed range of the second byte
        unsigned char high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) {
                low = 0xA0; // no overlong forms
            } else if (b == 0xED) {
                high = 0x9F; // no surrogates
            }
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) {
                low = 0x90;
            } else if (b == 0xF4) {
                high = 0x8F; // nothing above U+10FFFF
            }
        } else {
            return false;
        }
        if (n - i < length) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (c < lo || c > hi) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

AnsiText ConvertFileName(std::string_view name, ConversionDirection direction) {
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        return AnsiText(name);
    }
    if (IsValidUtf8(name)) {
        switch (direction) {
        case ConversionDirection::Gb2312ToBig5:
        case ConversionDirection::Gb2312ToGbk:
            return MapFormUtf8(name, true);
        case ConversionDirection::Big5ToGb2312:
        case ConversionDirection::GbkToGb2312:
            return MapFormUtf8(name, false);
        default:
            return AnsiText(name);
        }
    }
    return ConvertText(direction, name);
}

} // namespace lumo
