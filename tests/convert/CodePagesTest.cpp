// The code-page layer over ICU, where it departs from ICU's own defaults.
#include "ConvertTestUtil.h"

#include "convert/CodePages.h"

#include <gtest/gtest.h>

#include <string>

namespace lumo {
namespace {

using test::Hex;

struct EncodeCase {
    const char* name;
    std::u16string text;
    std::string expected;
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, BothCodePages) {
    for (const auto page : {CodePage::Cp936, CodePage::Cp950}) {
        CodePageConverter converter(page);
        EXPECT_EQ(Hex(converter.Encode(GetParam().text)), Hex(GetParam().expected)) << IcuConverterName(page);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodeTest,
                         ::testing::Values(
                             // ICU's best fits for the halfwidth arrows and forms give control bytes (ESC, CAN, SUB,
                             // EM, TAB) in code page 936.
                             EncodeCase{"HalfwidthFormsNeverControlBytes", u"a\uFFE9\uFFEA\uFFEB\uFFEC\uFFED\uFFEEb",
                                        "a??????b"},
                             // ICU's default substitution drops default-ignorable characters without a trace.
                             EncodeCase{"DefaultIgnorablesNotDropped", u"a\u200Bb\uFEFFc\u2060d\u200De", "a?b?c?d?e"},
                             EncodeCase{"ReplacementCharacterIsQuestionMark", u"x\uFFFDy", "x?y"},
                             EncodeCase{"UnmappableBecomesQuestionMark", u"\u0E01\U0001F600.", "??."}),
                         [](const auto& info) { return info.param.name; });

TEST(EncodeTest, BestFitIsUsed) {
    // Code page 950 lacks é; its best fit is e. Code page 936 has it (A8 A6).
    CodePageConverter cp950(CodePage::Cp950);
    CodePageConverter cp936(CodePage::Cp936);
    EXPECT_EQ(cp950.Encode(u"\u00E9"), "e");
    EXPECT_EQ(Hex(cp936.Encode(u"\u00E9")), "A8 A6");
}

struct DecodeCase {
    const char* name;
    CodePage page;
    std::string bytes;
    std::u16string expected;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesOneReplacementPerBadLeadByte) {
    CodePageConverter converter(GetParam().page);
    EXPECT_EQ(converter.Decode(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeTest,
                         ::testing::Values(DecodeCase{"LeadBeforeCrLf950", CodePage::Cp950, "\xA4\r\n", u"\uFFFD\r\n"},
                                           DecodeCase{"LeadBeforeCrLf936", CodePage::Cp936, "\xB9\r\n", u"\uFFFD\r\n"},
                                           DecodeCase{"LeadAtEnd950", CodePage::Cp950, "a\xA4", u"a\uFFFD"},
                                           DecodeCase{"LeadAtEnd936", CodePage::Cp936, "a\xB9", u"a\uFFFD"},
                                           // ICU takes A3 C0 as one unassigned pair; C0 is read again and pairs with A4
                                           // (C0 A4 is 壑), and 40 is @.
                                           DecodeCase{"UnassignedPairSecondByteReadAgain", CodePage::Cp950,
                                                      "\xA3\xC0\xA4\x40", u"\uFFFD壑@"},
                                           DecodeCase{"UnassignedPairBeforeSingleByte", CodePage::Cp950, "\x81\x80x",
                                                      u"\uFFFD\u0080x"},
                                           DecodeCase{"Guo950", CodePage::Cp950, "\xB0\xEA", u"國"},
                                           DecodeCase{"Guo936", CodePage::Cp936, "\xB9\xFA", u"国"},
                                           DecodeCase{"Euro936", CodePage::Cp936, "\x80", u"€"}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace lumo
