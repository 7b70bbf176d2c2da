#include "convert/QuoteExchange.h"

#include "support/Marks.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace lumo {
namespace {

using namespace test; // TempDir, ReadFile and the marks


ino_t InodeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

struct LineCase {
    const char* name;
    std::string line;
    std::string search;
    std::string replacement;
    std::string expected;
};

class ReplaceInLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReplaceInLineTest, ReplacesWholeCharactersOnly) {
    const auto& c = GetParam();
    EXPECT_EQ(ReplaceInLine(c.line, c.search, c.replacement), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReplaceInLineTest,
    ::testing::Values(LineCase{"DaiAoSideBySideIsNoMark", kDaiAo, kLdq, kLcb, kDaiAo},
                      LineCase{"DaiAoThenRealMark", kDaiAo + kLdq, kLdq, kLcb, kDaiAo + kLcb},
                      LineCase{"MarkAtStartAndEnd", kLdq + "ab" + kLdq, kLdq, kLcb, kLcb + "ab" + kLcb},
                      LineCase{"TwoMarksSideBySide", kLdq + kLdq, kLdq, kLcb, kLcb + kLcb},
                      LineCase{"MarksAroundChinese", kLdq + kNiHao + kRdq, kLdq, kLcb, kLcb + kNiHao + kRdq},
                      LineCase{"OnlyMark", kLdq, kLdq, kLcb, kLcb},
                      LineCase{"LetterCaseCounts", "Big5 BIG5 big5", "BIG5", "GB2312", "Big5 GB2312 big5"},
                      LineCase{"MatchesDoNotOverlap", "aaa", "aa", "b", "ba"},
                      LineCase{"ReplacementNotSearchedAgain", "aXa", "a", "aa", "aaXaa"},
                      LineCase{"EmptySearchMatchesNothing", "abc", "", "x", "abc"},
                      LineCase{"EmptyLine", "", kLdq, kLcb, ""},
                      // Characters are counted from the start of the line, not from the end of the last match:
                      // after "x" A1 the next "x" is the second byte of A1 78.
                      LineCase{"CharactersCountFromLineStart", "x\xA1x\xA1", "x\xA1", "y", "yx\xA1"},
                      // A lead byte at the very end of a line stands alone and does not hide anything.
                      LineCase{"StrayLeadByteAtEnd", "a\xA1", "a", "b", "b\xA1"}),
    [](const auto& info) { return info.param.name; });

struct FileCase {
    const char* name;
    std::string content;
    std::string expected;
};

class ReplaceInFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ReplaceInFileTest, RewritesLinesWithCrLf) {
    const auto& c = GetParam();
    TempDir dir;
    const auto path = dir.Write("page.txt", c.content);
    EXPECT_TRUE(ReplaceInFile(path, kLdq, kLcb));
    EXPECT_EQ(ReadFile(path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplaceInFileTest,
    ::testing::Values(FileCase{"LfWithoutFinalBreakGetsCrLfAfterEveryLine", "ab\ncd", "ab\r\ncd\r\n"},
                      FileCase{"EmptyFileStaysEmpty", "", ""}, FileCase{"SingleCrLf", "\r\n", "\r\n"},
                      FileCase{"LoneCrAndLfCrAndCrCrLf", "a\rb\n\rc\r\r\nd", "a\r\nb\r\n\r\nc\r\n\r\nd\r\n"},
                      FileCase{"EmptyLinesAtEndStay", "a\n\n\n", "a\r\n\r\n\r\n"},
                      FileCase{"MarksOnSeveralLines", kLdq + "a\n" + kLdq + kLdq + "\r\nb" + kLdq,
                               kLcb + "a\r\n" + kLcb + kLcb + "\r\nb" + kLcb + "\r\n"},
                      FileCase{"DaiAoStays", kDaiAo + "\n", kDaiAo + "\r\n"},
                      // A line is read from its own start: a lead byte before a line break does
                      // not take the first byte of the next line.
                      FileCase{"LeadByteBeforeBreak", "a\xB5\n" + kLdq, "a\xB5\r\n" + kLcb + "\r\n"},
                      FileCase{"ByteOrderMarkKept", "\xEF\xBB\xBFx\n", "\xEF\xBB\xBFx\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST(ReplaceInFileTest, FileWithNulIsLeftUntouched) {
    TempDir dir;
    // A UTF-16 file: writing its lines back would cut it at the first NUL.
    const std::string utf16("\xFF\xFE"
                            "a\0\n\0",
                            6);
    const auto path = dir.Write("utf16.txt", utf16);
    const auto inode = InodeOf(path);
    EXPECT_FALSE(ReplaceInFile(path, "a", "b"));
    EXPECT_EQ(ReadFile(path), utf16);
    EXPECT_EQ(InodeOf(path), inode) << "the file must not be rewritten";
}

TEST(ReplaceInFileTest, ReadOnlyFileIsLeftUntouchedAlsoForRoot) {
    TempDir dir;
    const auto path = dir.Write("ro.txt", kLdq + "\n");
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(ReplaceInFile(path, kLdq, kLcb));
    EXPECT_EQ(ReadFile(path), kLdq + "\n");
}

TEST(ReplaceInFileTest, MissingFileIsNotMade) {
    TempDir dir;
    EXPECT_FALSE(ReplaceInFile(dir / "missing.txt", kLdq, kLcb));
    EXPECT_EQ(ReadFile(dir / "missing.txt"), "<missing>");
}

TEST(ReplaceInFileTest, FolderIsRefused) {
    TempDir dir;
    EXPECT_FALSE(ReplaceInFile(dir.Path(), kLdq, kLcb));
}

TEST(ReplaceInFileTest, KeepsPermissionBits) {
    TempDir dir;
    const auto path = dir.Write("script.sh", "echo " + kLdq + "\n");
    ::chmod(path.c_str(), 0750);
    EXPECT_TRUE(ReplaceInFile(path, kLdq, kLcb));
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
}

// A file holding every mark, 怠澳 and a two-byte character before each mark, with LF breaks so
// that any rewrite shows (it would make them CR LF).
std::string AllMarks() {
    return kLdq + kNiHao + kRdq + kLsq + kNiHao + kRsq + "\n" + kLcb + kNiHao + kRcb + kLwb + kNiHao + kRwb + "\n" +
           kDaiAo;
}

enum class Exchange { Before, After };

struct ExchangeCase {
    const char* name;
    Exchange exchange;
    int direction;
    OptionState doubleQuotation;
    OptionState quotation;
    std::string expected; // "" means: the file is not touched
};

class ExchangeQuotesTest : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(ExchangeQuotesTest, ActsOnlyForItsDirectionsAndOptions) {
    const auto& c = GetParam();
    TempDir dir;
    const auto path = dir.Write("page.htm", AllMarks());
    const auto inode = InodeOf(path);
    ConversionOptions options;
    options.DoubleQuotation = c.doubleQuotation;
    options.Quotation = c.quotation;
    if (c.exchange == Exchange::Before) {
        ExchangeQuotesBeforeConversion(path, DirectionFromCode(c.direction), options);
    } else {
        ExchangeQuotesAfterConversion(path, DirectionFromCode(c.direction), options);
    }
    if (c.expected.empty()) {
        EXPECT_EQ(ReadFile(path), AllMarks());
        EXPECT_EQ(InodeOf(path), inode) << "the file must not be rewritten";
    } else {
        EXPECT_EQ(ReadFile(path), c.expected);
    }
}

constexpr auto kOff = OptionState::Off;
constexpr auto kOn = OptionState::On;
constexpr auto kMixed = OptionState::Indeterminate;

const std::string kLine3 = kDaiAo + "\r\n";
const std::string kMarksLine2 = kLcb + kNiHao + kRcb + kLwb + kNiHao + kRwb + "\r\n";
const std::string kQuotesLine1 = kLdq + kNiHao + kRdq + kLsq + kNiHao + kRsq + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ExchangeQuotesTest,
    ::testing::Values(ExchangeCase{"BeforeDir3Both", Exchange::Before, 3, kOn, kOn,
                                   kLcb + kNiHao + kRcb + kLwb + kNiHao + kRwb + "\r\n" + kMarksLine2 + kLine3},
                      ExchangeCase{"BeforeDir3DoubleOnly", Exchange::Before, 3, kOn, kOff,
                                   kLcb + kNiHao + kRcb + kLsq + kNiHao + kRsq + "\r\n" + kMarksLine2 + kLine3},
                      ExchangeCase{"BeforeDir4QuotationOnly", Exchange::Before, 4, kOff, kOn,
                                   kLdq + kNiHao + kRdq + kLwb + kNiHao + kRwb + "\r\n" + kMarksLine2 + kLine3},
                      ExchangeCase{"BeforeDir4IndeterminateIsOn", Exchange::Before, 4, kMixed, kMixed,
                                   kLcb + kNiHao + kRcb + kLwb + kNiHao + kRwb + "\r\n" + kMarksLine2 + kLine3},
                      ExchangeCase{"BeforeDir3OptionsOff", Exchange::Before, 3, kOff, kOff, ""},
                      ExchangeCase{"BeforeDir1", Exchange::Before, 1, kOn, kOn, ""},
                      ExchangeCase{"BeforeDir5", Exchange::Before, 5, kOn, kOn, ""},
                      ExchangeCase{"BeforeDir2", Exchange::Before, 2, kOn, kOn, ""},
                      ExchangeCase{"BeforeDir6", Exchange::Before, 6, kOn, kOn, ""},
                      ExchangeCase{"AfterDir1Both", Exchange::After, 1, kOn, kOn,
                                   kQuotesLine1 + kLdq + kNiHao + kRdq + kLsq + kNiHao + kRsq + "\r\n" + kLine3},
                      ExchangeCase{"AfterDir5QuotationOnly", Exchange::After, 5, kOff, kOn,
                                   kQuotesLine1 + kLcb + kNiHao + kRcb + kLsq + kNiHao + kRsq + "\r\n" + kLine3},
                      ExchangeCase{"AfterDir1DoubleIndeterminate", Exchange::After, 1, kMixed, kOff,
                                   kQuotesLine1 + kLdq + kNiHao + kRdq + kLwb + kNiHao + kRwb + "\r\n" + kLine3},
                      ExchangeCase{"AfterDir3", Exchange::After, 3, kOn, kOn, ""},
                      ExchangeCase{"AfterDir4", Exchange::After, 4, kOn, kOn, ""},
                      ExchangeCase{"AfterDir2", Exchange::After, 2, kOn, kOn, ""},
                      ExchangeCase{"AfterDir6", Exchange::After, 6, kOn, kOn, ""},
                      ExchangeCase{"AfterDir5OptionsOff", Exchange::After, 5, kOff, kOff, ""}),
    [](const auto& info) { return info.param.name; });

// The exchange reads and writes the file once; its bytes must be those of one ReplaceInFile per
// row, each on what the one before wrote.
class ExchangeMatchesRowByRowTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ExchangeMatchesRowByRowTest, SameBytesAsOneCallPerRow) {
    const auto& c = GetParam();
    TempDir dir;
    ConversionOptions options;
    options.DoubleQuotation = OptionState::On;
    options.Quotation = OptionState::On;
    for (const auto direction : {ConversionDirection::Gb2312ToBig5, ConversionDirection::GbkToGb2312}) {
        const auto once = dir.Write("once.txt", c.content);
        const auto rowByRow = dir.Write("rows.txt", c.content);
        if (direction == ConversionDirection::Gb2312ToBig5) {
            ExchangeQuotesBeforeConversion(once, direction, options);
            for (const auto& [search, by] : {std::pair{kLdq, kLcb}, {kRdq, kRcb}, {kLsq, kLwb}, {kRsq, kRwb}}) {
                ReplaceInFile(rowByRow, search, by);
            }
        } else {
            ExchangeQuotesAfterConversion(once, direction, options);
            for (const auto& [search, by] : {std::pair{kLcb, kLdq}, {kRcb, kRdq}, {kLwb, kLsq}, {kRwb, kRsq}}) {
                ReplaceInFile(rowByRow, search, by);
            }
        }
        EXPECT_EQ(ReadFile(once), ReadFile(rowByRow)) << DirectionCode(direction);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ExchangeMatchesRowByRowTest,
                         ::testing::Values(FileCase{"AllMarks", AllMarks(), ""}, FileCase{"Empty", "", ""},
                                           FileCase{"BreakMix", "\r\r\n\n\r" + kLdq + "\r" + kLcb, ""},
                                           FileCase{"LeadBytesBeforeBreaks", "\xA1\r\xA1\n\xA1", ""}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace lumo
