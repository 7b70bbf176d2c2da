#pragma once
// The reference conversions: each direction's steps in their order, each step over the whole text.
//
//   1 Big5→GB2312: decode from 950, encode into 936, map to simplified
//   2 Big5→GBK:    decode from 950, encode into 936
//   3 GB2312→Big5: map to traditional, decode from 936, encode into 950
//   4 GB2312→GBK:  map to traditional
//   5 GBK→GB2312:  map to simplified
//   6 GBK→Big5:    decode from 936, encode into 950
//
// Decoding and encoding follow CodePages.h, the mapping FormMapping.h. The fast conversions of
// Conversions.h are built from these and must give exactly their bytes; these stay as the reference.
// Throws ConversionUnavailableError when the code page tables or the dictionaries cannot be loaded.
#include "convert/AnsiText.h"
#include "convert/CodePages.h"
#include "convert/Direction.h"

#include <string_view>

namespace lumo {

// Holds the ICU converters of both code pages, for many conversions on one thread.
class StepwiseConverter {
public:
    StepwiseConverter();

    // The direction's conversion of text up to its first NUL. None gives the text unchanged.
    AnsiText Convert(ConversionDirection direction, std::string_view text);

    // The direction's conversion of all bytes of text, NUL bytes not treated apart.
    AnsiText ConvertBytes(ConversionDirection direction, std::string_view text);

    // The source code page's converter of a direction (936 for None).
    CodePageConverter& SourcePage(ConversionDirection direction);

private:
    CodePageConverter m_cp936;
    CodePageConverter m_cp950;
};

// One stepwise conversion (opens the converters for the call).
AnsiText ConvertStepwise(ConversionDirection direction, std::string_view text);

} // namespace lumo
