#include "batch/FileNameConversion.h"

#include "convert/Conversions.h"
#include "convert/FormMapping.h"

#include <algorithm>

namespace lumo {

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
