// The six conversions on the cases that matter to users: the forms of 国/國 in their byte forms, text
// that must come through unchanged, bad input, characters a code page lacks, and where a text ends.
#include "ConvertTestUtil.h"

#include "convert/CodePages.h"
#include "convert/Conversions.h"

#include <gtest/gtest.h>

#include <string>

namespace lumo {
namespace {

using test::Cp936;
using test::Cp950;
using test::Hex;

using Conversion = AnsiText (*)(std::string_view);

struct ByteCase {
    const char* name;
    Conversion convert;
    std::string input;
    std::string expected;
};

class ConversionBytesTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(ConversionBytesTest, GivesTheExpectedBytes) {
    const auto& c = GetParam();
    EXPECT_EQ(Hex(c.convert(c.input)), Hex(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionBytesTest,
    ::testing::Values(
        // 國 in Big5 is B0 EA, in code page 936 87 F8; 国 in code page 936 is B9 FA.
        ByteCase{"GuoBig5ToGbkKeepsTraditional", Big5ToGbk, "\xB0\xEA", "\x87\xF8"},
        ByteCase{"GuoBig5ToGb2312Simplifies", Big5ToGb2312, "\xB0\xEA", "\xB9\xFA"},
        ByteCase{"GuoGb2312ToGbkMakesTraditional", Gb2312ToGbk, "\xB9\xFA", "\x87\xF8"},
        ByteCase{"GuoGb2312ToBig5", Gb2312ToBig5, "\xB9\xFA", "\xB0\xEA"},
        ByteCase{"GuoGbkToGb2312Simplifies", GbkToGb2312, "\x87\xF8", "\xB9\xFA"},
        ByteCase{"GuoGbkToBig5KeepsTraditional", GbkToBig5, "\x87\xF8", "\xB0\xEA"},
        // ā (A8 A1) has no place and no best fit in code page 950: "?" and the text goes on.
        ByteCase{"PinyinLetterGb2312ToBig5", Gb2312ToBig5, "x\xA8\xA1y\xB9\xFA", "x?y\xB0\xEA"},
        ByteCase{"PinyinLetterGbkToBig5", GbkToBig5, "x\xA8\xA1y", "x?y"},
        // The euro sign is a single byte (80) in code page 936 and A3 E1 in code page 950.
        ByteCase{"EuroGbkToBig5", GbkToBig5, "\x80", "\xA3\xE1"},
        ByteCase{"EuroBig5ToGbk", Big5ToGbk, "\xA3\xE1", "\x80"},
        // A stray lead byte must not swallow the line break, digit or letter after it.
        ByteCase{"StrayBig5LeadBeforeCrLf", Big5ToGbk, "\xA4\r\nA", "?\r\nA"},
        ByteCase{"StrayBig5LeadBeforeDigit", Big5ToGb2312,
                 "\xB0"
                 "0\xB0\xEA",
                 "?0\xB9\xFA"},
        ByteCase{"StrayGbkLeadBeforeCrLf", GbkToBig5, "\xB9\r\n", "?\r\n"},
        // 81 80 lies in code page 950's pair range but is no character: ICU would replace both bytes
        // at once. Only the lead byte is replaced; 80 is read again (U+0080, which 936 lacks).
        ByteCase{"UnassignedBig5PairRereadsSecondByte", Big5ToGbk, "\x81\x80x", "??x"},
        ByteCase{"Big5LeadAtEnd", Big5ToGbk, "ab\xA4", "ab?"},
        ByteCase{"GbkLeadAtEndToBig5", GbkToBig5, "ab\xB9", "ab?"},
        // The form mapping alone keeps bytes that are no character as they are.
        ByteCase{"MappingKeepsLeadAtEnd", Gb2312ToGbk, "ab\xB9", "ab\xB9"},
        ByteCase{"MappingKeepsStrayLead", GbkToGb2312,
                 "\xB9"
                 "0\x87\xF8",
                 "\xB9"
                 "0\xB9\xFA"}),
    [](const auto& info) { return info.param.name; });

struct AllDirectionsCase {
    const char* name;
    std::string input;
    std::string expected;
};

class AllDirectionsTest : public ::testing::TestWithParam<AllDirectionsCase> {};

TEST_P(AllDirectionsTest, EveryConversionGivesTheSame) {
    const auto& c = GetParam();
    for (const Conversion convert : {Big5ToGb2312, Big5ToGbk, Gb2312ToBig5, Gb2312ToGbk, GbkToGb2312, GbkToBig5}) {
        EXPECT_EQ(Hex(convert(c.input)), Hex(c.expected));
    }
    for (const auto direction : test::kAllDirections) {
        EXPECT_EQ(Hex(ConvertText(direction, c.input)), Hex(c.expected)) << test::DirectionName(direction);
    }
}

std::string PrintableAsciiWithCrLf() {
    std::string text;
    for (int c = 0x20; c <= 0x7E; ++c) {
        text += static_cast<char>(c);
        if (c % 16 == 0) {
            text += "\r\n";
        }
    }
    return text + "\r\n";
}

INSTANTIATE_TEST_SUITE_P(Cases, AllDirectionsTest,
                         ::testing::Values(AllDirectionsCase{"EmptyText", "", ""},
                                           AllDirectionsCase{"PrintableAsciiAndCrLfUnchanged", PrintableAsciiWithCrLf(),
                                                             PrintableAsciiWithCrLf()},
                                           AllDirectionsCase{"NulEndsText", std::string("a\r\n\0\xB0\xEA\xB9\xFA", 7),
                                                             "a\r\n"},
                                           AllDirectionsCase{"LeadingNulGivesEmpty", std::string("\0abc", 4), ""}),
                         [](const auto& info) { return info.param.name; });

TEST(ConvertTextTest, NoDirectionReturnsTextUpToNul) {
    EXPECT_EQ(ConvertText(ConversionDirection::None, std::string("\xB9\xFA"
                                                                 "a\0b",
                                                                 5)),
              "\xB9\xFA"
              "a");
}

// Taiwan's standard forms (TWVariants) come after the simplified-to-traditional step.
struct FormCase {
    const char* name;
    std::u16string simplifiedSide; // code page 936 input of the to-traditional directions
    std::u16string traditional;    // what they give
};

class TraditionalFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(TraditionalFormTest, Gb2312ToGbkAndBig5GiveTaiwanForms) {
    const auto& c = GetParam();
    EXPECT_EQ(Hex(Gb2312ToGbk(Cp936(c.simplifiedSide))), Hex(Cp936(c.traditional)));
    EXPECT_EQ(Hex(Gb2312ToBig5(Cp936(c.simplifiedSide))), Hex(Cp950(c.traditional)));
}

INSTANTIATE_TEST_SUITE_P(Cases, TraditionalFormTest,
                         ::testing::Values(FormCase{"WeiVariant", u"爲", u"為"}, FormCase{"LiVariant", u"裏", u"裡"},
                                           FormCase{"ZhuoVariant", u"着", u"著"},
                                           // 里 → 裏 (STCharacters) → 裡 (TWVariants)
                                           FormCase{"LiThroughBothDictionaries", u"里", u"裡"},
                                           FormCase{"MixedSentence", u"中国人民\r\n发展", u"中國人民\r\n發展"}),
                         [](const auto& info) { return info.param.name; });

TEST(SimplifiedFormTest, GbkAndBig5ToGb2312Simplify) {
    EXPECT_EQ(Hex(GbkToGb2312(Cp936(u"爲裏國語發展, ok"))), Hex(Cp936(u"为里国语发展, ok")));
    EXPECT_EQ(Hex(Big5ToGb2312(Cp950(u"為國語發展"))), Hex(Cp936(u"为国语发展")));
}

// Big5↔GBK change the code page only: every character that both code pages hold comes out as itself.
TEST(CodePageHopTest, Big5AndGbkNeverChangeForm) {
    CodePageConverter cp936(CodePage::Cp936);
    CodePageConverter cp950(CodePage::Cp950);
    int checked = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            for (const bool fromBig5 : {true, false}) {
                CodePageConverter& source = fromBig5 ? cp950 : cp936;
                CodePageConverter& target = fromBig5 ? cp936 : cp950;
                if (!source.IsCharacter(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))) {
                    continue;
                }
                const std::u16string c = source.Decode(pair);
                ASSERT_EQ(c.size(), 1u);
                if (c[0] >= 0xE000 && c[0] <= 0xF8FF) {
                    continue; // user-defined characters have no form
                }
                const std::string expected = target.EncodeExact(c[0]);
                if (expected.empty()) {
                    continue;
                }
                ASSERT_EQ(Hex(fromBig5 ? Big5ToGbk(pair) : GbkToBig5(pair)), Hex(expected))
                    << (fromBig5 ? "Big5 " : "GBK ") << Hex(pair);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 25000); // both directions, nearly all of Big5
}

// GB2312↔GBK change the form only: each character becomes a two-byte character of code page 936, and
// every byte that is not part of a character stays where it was.
TEST(FormOnlyTest, Gb2312AndGbkNeverChangeCodePage) {
    CodePageConverter cp936(CodePage::Cp936);
    for (const Conversion convert : {Gb2312ToGbk, GbkToGb2312}) {
        int changed = 0;
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (!cp936.IsCharacter(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))) {
                    continue;
                }
                const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
                const std::string out = convert(pair);
                ASSERT_EQ(out.size(), 2u) << Hex(pair);
                ASSERT_TRUE(cp936.IsCharacter(static_cast<unsigned char>(out[0]), static_cast<unsigned char>(out[1])))
                    << Hex(pair) << " -> " << Hex(out);
                changed += out != pair;
            }
        }
        EXPECT_GT(changed, 1000);
    }
}

} // namespace
} // namespace lumo
