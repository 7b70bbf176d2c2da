#include "settings/IniFile.h"

#include "convert/Errors.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>

namespace lumo {
namespace {

using test::ReadFile;
using test::TempDir;

// ---- Integers -----------------------------------------------------------------------------------

struct IntegerCase {
    const char* name;
    const char* value;
    std::optional<std::int32_t> expected;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseIniIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIniIntegerTest, ReadsWholeValueOrNothing) {
    EXPECT_EQ(ParseIniInteger(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParseIniIntegerTest,
    ::testing::Values(
        IntegerCase{"PlusSign", "+5", 5}, IntegerCase{"MinusSign", "-5", -5}, IntegerCase{"LeadingZeros", "007", 7},
        IntegerCase{"Zero", "0", 0}, IntegerCase{"Largest", "2147483647", INT_MAX},
        IntegerCase{"OneTooLarge", "2147483648", std::nullopt}, IntegerCase{"Smallest", "-2147483648", INT_MIN},
        IntegerCase{"OneTooSmall", "-2147483649", std::nullopt},
        IntegerCase{"FarTooLarge", "99999999999999999999999", std::nullopt},
        IntegerCase{"HexAllBitsIsMinusOne", "0xFFFFFFFF", -1},
        IntegerCase{"HexHighBitIsNegative", "0x80000000", INT_MIN}, IntegerCase{"DollarHex", "$7fffffff", INT_MAX},
        IntegerCase{"DollarTwo", "$2", 2}, IntegerCase{"LowerX", "x10", 16}, IntegerCase{"UpperX", "X10", 16},
        IntegerCase{"ZeroUpperX", "0X10", 16}, IntegerCase{"ZeroLowerX", "0x2", 2},
        IntegerCase{"HexLeadingZerosStillFit", "0x000000001", 1},
        IntegerCase{"HexBeyond32Bits", "0x100000000", std::nullopt},
        IntegerCase{"MinusBeforeHex", "-0x1", std::nullopt}, IntegerCase{"PlusBeforeHex", "+$1", std::nullopt},
        IntegerCase{"HexPrefixAlone", "0x", std::nullopt}, IntegerCase{"DollarAlone", "$", std::nullopt},
        IntegerCase{"NotHexDigit", "0x1G", std::nullopt}, IntegerCase{"SignAlone", "-", std::nullopt},
        IntegerCase{"Empty", "", std::nullopt}, IntegerCase{"InnerBlank", "1 2", std::nullopt},
        IntegerCase{"OuterBlanksAreNotPartOfANumber", " 7 ", std::nullopt},
        IntegerCase{"TrailingLetters", "12a", std::nullopt}, IntegerCase{"Word", "yes", std::nullopt},
        IntegerCase{"DecimalPoint", "1.0", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The same numbers as they come from a file: blanks around the value and quotes around it go first.
class IniReadIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniReadIntegerTest, ValueInFileOrDefault) {
    TempDir dir;
    IniFile ini(dir.Write("a.INI", std::string("[S]\r\nK=") + GetParam().value + "\r\n"));
    EXPECT_EQ(ini.ReadInteger("S", "K", 42), GetParam().expected.value_or(42));
}

INSTANTIATE_TEST_SUITE_P(
    Values, IniReadIntegerTest,
    ::testing::Values(IntegerCase{"BlanksAround", " 7 ", 7}, IntegerCase{"TabsAround", "\t7\t", 7},
                      IntegerCase{"DoubleQuoted", "\"7\"", 7}, IntegerCase{"SingleQuotedHex", "'$10'", 16},
                      IntegerCase{"BlanksInsideQuotesStay", "\" 7 \"", std::nullopt},
                      IntegerCase{"Empty", "", std::nullopt}, IntegerCase{"InnerBlank", "1 2", std::nullopt},
                      IntegerCase{"OutOfRange", "2147483648", std::nullopt}, IntegerCase{"AllBits", "0xFFFFFFFF", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Reading ------------------------------------------------------------------------------------

struct FindCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

class FindIniValueTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindIniValueTest, FindsValue) {
    const auto& c = GetParam();
    EXPECT_EQ(FindIniValue(c.text, c.section, c.key), c.expected);
}

const std::string kLongDigits = std::string(kMaxIniValueBytes, '0') + "3";

INSTANTIATE_TEST_SUITE_P(
    Texts, FindIniValueTest,
    ::testing::Values(
        FindCase{"Plain", "[Option]\r\nRb=3\r\n", "Option", "Rb", "3"},
        FindCase{"KeyInOtherCase", "[Option]\r\nchkquotation=1\r\n", "Option", "ChkQuotation", "1"},
        FindCase{"SectionInOtherCase", "[OPTION]\r\nRb=3\r\n", "Option", "Rb", "3"},
        FindCase{"BlanksAroundNamesAndValue", "  [ Option ]  \r\n \t Rb \t= \t3 \t\r\n", "Option", "Rb", "3"},
        FindCase{"DoubleQuotesDropped", "[S]\r\nK=\"a b\"\r\n", "S", "K", "a b"},
        FindCase{"SingleQuotesDropped", "[S]\r\nK='a b'\r\n", "S", "K", "a b"},
        FindCase{"UnmatchedQuotesKept", "[S]\r\nK='a b\"\r\n", "S", "K", "'a b\""},
        FindCase{"LoneQuoteKept", "[S]\r\nK=\"\r\n", "S", "K", "\""},
        FindCase{"QuotesInsideKept", "[S]\r\nK=a\"b\"\r\n", "S", "K", "a\"b\""},
        FindCase{"EmptyValueIsAbsent", "[S]\r\nK=\r\n", "S", "K", std::nullopt},
        FindCase{"BlankValueIsAbsent", "[S]\r\nK=   \r\n", "S", "K", std::nullopt},
        FindCase{"EmptyQuotesAreAbsent", "[S]\r\nK=''\r\n", "S", "K", std::nullopt},
        FindCase{"FirstLineOfKeyWins", "[S]\r\nK=1\r\nk=2\r\n", "S", "K", "1"},
        FindCase{"ValueMayHoldEquals", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
        FindCase{"MissingKey", "[S]\r\nOther=1\r\n", "S", "K", std::nullopt},
        FindCase{"MissingSection", "[T]\r\nK=1\r\n", "S", "K", std::nullopt},
        FindCase{"KeyOfAnotherSection", "[S]\r\nA=1\r\n[T]\r\nK=1\r\n", "S", "K", std::nullopt},
        FindCase{"KeyBeforeAnySection", "K=1\r\n[S]\r\n", "S", "K", std::nullopt},
        FindCase{"KeyInRepeatedSection", "[S]\r\nA=1\r\n[T]\r\n[s]\r\nK=2\r\n", "S", "K", "2"},
        FindCase{"LineWithoutEqualsIsNoKey", "[S]\r\nK\r\nK=5\r\n", "S", "K", "5"},
        FindCase{"LfBreaks", "[S]\nA=1\nK=2\n", "S", "K", "2"}, FindCase{"CrBreaks", "[S]\rA=1\rK=2\r", "S", "K", "2"},
        FindCase{"LastLineWithoutBreak", "[S]\r\nK=2", "S", "K", "2"},
        FindCase{"EmptyText", "", "S", "K", std::nullopt},
        // "]" and "a" may be second bytes of a double-byte character; they end or match nothing.
        FindCase{"DoubleByteSectionNameHoldingBracket", "[\xB1]x]\r\nK=1\r\n", "\xB1]x", "K", "1"},
        FindCase{"DoubleByteSecondByteKeepsItsCase", "[S]\r\n\xC4\x61=1\r\n", "S", "\xC4\x41", std::nullopt},
        FindCase{"ValueCutAt2047Bytes", "[S]\r\nK=" + kLongDigits + "\r\n", "S", "K",
                 std::string(kMaxIniValueBytes, '0')},
        FindCase{"QuotesDroppedBeforeTheCut", "[S]\r\nK=\"" + std::string(3000, 'x') + "\"\r\n", "S", "K",
                 std::string(kMaxIniValueBytes, 'x')},
        FindCase{"ValueOf2047BytesWhole", "[S]\r\nK=" + std::string(kMaxIniValueBytes, '7') + "\r\n", "S", "K",
                 std::string(kMaxIniValueBytes, '7')}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Writing ------------------------------------------------------------------------------------

struct SetCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    const char* value;
    std::string expected;
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.name;
}

class SetIniValueTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetIniValueTest, ChangesOnlyItsLine) {
    const auto& c = GetParam();
    const auto written = SetIniValue(c.text, c.section, c.key, c.value);
    EXPECT_EQ(written, c.expected);
    EXPECT_EQ(FindIniValue(written, c.section, c.key), std::optional<std::string>(c.value))
        << "what was written must read back";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SetIniValueTest,
    ::testing::Values(
        SetCase{"EmptyTextGetsSectionAndKey", "", "Option", "Rb", "3", "[Option]\r\nRb=3\r\n"},
        SetCase{"ReplacesValueKeepingKeyAsWritten", "[option]\r\n  rb =  7 \r\n", "Option", "Rb", "3",
                "[option]\r\n  rb =  3\r\n"},
        SetCase{"ReplacesQuotedValue", "[Option]\r\nRb='7'\r\n", "Option", "Rb", "3", "[Option]\r\nRb=3\r\n"},
        SetCase{"ReplacesEmptyValue", "[Option]\r\nChkQuotation=\r\n", "Option", "ChkQuotation", "0",
                "[Option]\r\nChkQuotation=0\r\n"},
        SetCase{"KeepsOwnLineBreaks", "[Option]\nA=1\rRb=2\nB=3", "Option", "Rb", "5", "[Option]\nA=1\rRb=5\nB=3"},
        SetCase{"AddsKeyAfterLastKeyOfSection", "[Option]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n", "Option", "Rb", "3",
                "[Option]\r\nA=1\r\nRb=3\r\n\r\n[Other]\r\nB=2\r\n"},
        SetCase{"AddsKeyRightAfterHeaderOfKeylessSection", "[Option]\r\n; note\r\n[Other]\r\n", "Option", "Rb", "3",
                "[Option]\r\nRb=3\r\n; note\r\n[Other]\r\n"},
        SetCase{"AddsKeyToFirstOfRepeatedSections", "[Option]\nA=1\n[X]\n[Option]\nB=2\n", "Option", "Rb", "3",
                "[Option]\nA=1\nRb=3\r\n[X]\n[Option]\nB=2\n"},
        SetCase{"ReplacesKeyInSecondOfRepeatedSections", "[Option]\nA=1\n[Option]\nRb=2\n", "Option", "Rb", "3",
                "[Option]\nA=1\n[Option]\nRb=3\n"},
        SetCase{"LeavesSameKeyOfOtherSection", "[Other]\r\nRb=9\r\n", "Option", "Rb", "3",
                "[Other]\r\nRb=9\r\n[Option]\r\nRb=3\r\n"},
        SetCase{"AddsSectionAfterLastLineWithoutBreak", "[Other]\nB=2", "Option", "Rb", "3",
                "[Other]\nB=2\r\n[Option]\r\nRb=3\r\n"},
        SetCase{"AddsKeyAfterHeaderWithoutBreak", "[Option]", "Option", "Rb", "3", "[Option]\r\nRb=3\r\n"},
        SetCase{"KeepsTextBeforeFirstSection", "; Lumo\r\nstray=1\r\n", "Option", "Rb", "-1",
                "; Lumo\r\nstray=1\r\n[Option]\r\nRb=-1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- On disk ------------------------------------------------------------------------------------

TEST(IniFileTest, MissingFileReadsAbsentAndIsNotCreatedByReading) {
    TempDir dir;
    const IniFile ini(dir / "none.INI");
    EXPECT_EQ(ini.ReadString("Option", "Rb"), std::nullopt);
    EXPECT_EQ(ini.ReadInteger("Option", "Rb", 7), 7);
    EXPECT_TRUE(ini.ReadBool("Option", "ChkAlterTag", true));
    EXPECT_EQ(ReadFile(dir / "none.INI"), "<missing>");
}

struct BoolCase {
    const char* name;
    const char* value;
    bool defaultValue;
    bool expected;
};

void PrintTo(const BoolCase& c, std::ostream* os) {
    *os << c.name;
}

class IniReadBoolTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(IniReadBoolTest, AnyNumberButZeroIsOn) {
    TempDir dir;
    const IniFile ini(dir.Write("a.INI", std::string("[S]\r\nK=") + GetParam().value + "\r\n"));
    EXPECT_EQ(ini.ReadBool("S", "K", GetParam().defaultValue), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, IniReadBoolTest,
                         ::testing::Values(BoolCase{"One", "1", false, true}, BoolCase{"Zero", "0", true, false},
                                           BoolCase{"Two", "2", false, true}, BoolCase{"MinusOne", "-1", false, true},
                                           BoolCase{"HexZero", "$0", true, false},
                                           BoolCase{"YesGivesDefaultOn", "yes", true, true},
                                           BoolCase{"TrueGivesDefaultOff", "true", false, false},
                                           BoolCase{"EmptyGivesDefaultOff", "", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFileTest, WritesPlainDecimalAndBooleans) {
    TempDir dir;
    IniFile ini(dir / "a.INI");
    ini.WriteInteger("Option", "ActivePageIndex", -1);
    ini.WriteInteger("Option", "Big", INT_MIN);
    ini.WriteBool("Option", "On", true);
    ini.WriteBool("Option", "Off", false);
    EXPECT_EQ(ReadFile(dir / "a.INI"), "[Option]\r\nActivePageIndex=-1\r\nBig=-2147483648\r\nOn=1\r\nOff=0\r\n");
    EXPECT_EQ(ini.ReadInteger("Option", "Big", 0), INT_MIN);
}

TEST(IniFileTest, FirstWriteMakesMissingConfigurationFolders) {
    TempDir dir;
    const std::string path = dir / "config/lumo/lumo.INI";
    IniFile ini(path);
    ini.WriteInteger("Option", "Rb", 2);
    EXPECT_EQ(ReadFile(path), "[Option]\r\nRb=2\r\n");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "config/lumo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "a configuration folder is the user's own";
}

TEST(IniFileTest, EveryWriteReachesTheFileAtOnce) {
    TempDir dir;
    const auto path = dir.Write("a.INI", "[Option]\r\nRb=1\r\n");
    IniFile ini(path);
    ini.WriteInteger("Option", "Rb", 5);
    EXPECT_EQ(ReadFile(path), "[Option]\r\nRb=5\r\n");
    // Another copy of the program changes the file in between: its change is kept.
    dir.Write("a.INI", "[Option]\r\nRb=5\r\nOther=9\r\n");
    ini.WriteInteger("Option", "ChkFileName", 1);
    EXPECT_EQ(ReadFile(path), "[Option]\r\nRb=5\r\nOther=9\r\nChkFileName=1\r\n");
}

TEST(IniFileTest, ReadOnlyFileFailsWithPathAndStaysUnchanged) {
    TempDir dir;
    const std::string content = "[Option]\r\nRb=1\r\n";
    const auto path = dir.Write("a.INI", content);
    ::chmod(path.c_str(), 0444);
    IniFile ini(path);
    try {
        ini.WriteInteger("Option", "Rb", 5);
        FAIL() << "a read-only settings file must not be written";
    } catch (const SettingsWriteError& e) {
        EXPECT_STREQ(e.what(), ("Unable to write to " + path).c_str());
    }
    EXPECT_EQ(ReadFile(path), content);
    EXPECT_EQ(ini.ReadInteger("Option", "Rb", 0), 1);
}

TEST(IniFileTest, FolderThatCannotBeMadeFailsWithPath) {
    TempDir dir;
    dir.Write("file", "not a folder");
    const std::string path = dir / "file/lumo.INI";
    IniFile ini(path);
    try {
        ini.WriteBool("Option", "ChkQuotation", true);
        FAIL() << "the settings file cannot be made below a file";
    } catch (const SettingsWriteError& e) {
        EXPECT_STREQ(e.what(), ("Unable to write to " + path).c_str());
    }
}

} // namespace
} // namespace lumo
