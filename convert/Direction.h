#pragma once
// The six conversion directions, with the codes the settings file and lumoconv use.

namespace lumo {

enum class ConversionDirection : int {
    None = 0,
    Big5ToGb2312 = 1, // RbBig52GB
    Big5ToGbk = 2,    // RbBig52GBK
    Gb2312ToBig5 = 3, // RbGB2Big5
    Gb2312ToGbk = 4,  // RbGB2GBK
    GbkToGb2312 = 5,  // RbGBK2GB
    GbkToBig5 = 6,    // RbGBK2Big5
};

// The direction of a code 1 to 6; None for any other value.
inline ConversionDirection DirectionFromCode(long long code) {
    return code >= 1 && code <= 6 ? static_cast<ConversionDirection>(code) : ConversionDirection::None;
}

inline int DirectionCode(ConversionDirection d) { return static_cast<int>(d); }

} // namespace lumo
