#include "convert/Stepwise.h"

#include "convert/FormMapping.h"

namespace lumo {

StepwiseConverter::StepwiseConverter() : m_cp936(CodePage::Cp936), m_cp950(CodePage::Cp950) {}

CodePageConverter& StepwiseConverter::SourcePage(ConversionDirection direction) {
    return direction == ConversionDirection::Big5ToGb2312 || direction == ConversionDirection::Big5ToGbk ? m_cp950
                                                                                                         : m_cp936;
}

AnsiText StepwiseConverter::Convert(ConversionDirection direction, std::string_view text) {
    return ConvertBytes(direction, UpToNul(text));
}

AnsiText StepwiseConverter::ConvertBytes(ConversionDirection direction, std::string_view text) {
    switch (direction) {
    case ConversionDirection::Big5ToGb2312:
        return MapForm936(m_cp936.Encode(m_cp950.Decode(text)), false);
    case ConversionDirection::Big5ToGbk:
        return m_cp936.Encode(m_cp950.Decode(text));
    case ConversionDirection::Gb2312ToBig5:
        return m_cp950.Encode(m_cp936.Decode(MapForm936(text, true)));
    case ConversionDirection::Gb2312ToGbk:
        return MapForm936(text, true);
    case ConversionDirection::GbkToGb2312:
        return MapForm936(text, false);
    case ConversionDirection::GbkToBig5:
        return m_cp950.Encode(m_cp936.Decode(text));
    case ConversionDirection::None:
        break;
    }
    return AnsiText(text);
}

AnsiText ConvertStepwise(ConversionDirection direction, std::string_view text) {
    StepwiseConverter converter;
    return converter.Convert(direction, text);
}

} // namespace lumo
