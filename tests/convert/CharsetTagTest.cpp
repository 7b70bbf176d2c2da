#include "convert/CharsetTag.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace lumo {
namespace {

using test::ReadFile;
using test::TempDir;

using Lines = std::vector<std::string>;

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

struct CollapseCase {
    const char* name;
    std::string text;
    std::string expected;
};

class CollapseSpacesTest : public ::testing::TestWithParam<CollapseCase> {};

TEST_P(CollapseSpacesTest, RunsOfSpacesBecomeOne) {
    EXPECT_EQ(CollapseSpaces(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CollapseSpacesTest,
    ::testing::Values(CollapseCase{"Empty", "", ""}, CollapseCase{"SingleSpaceStays", "a b", "a b"},
                      CollapseCase{"TwoSpaces", "a  b", "a b"},
                      CollapseCase{"OddAndEvenRuns", "   a    b     ", " a b "},
                      CollapseCase{"TabsStay", "a\t\t b", "a\t\t b"},
                      CollapseCase{"SpacesAroundTwoByteCharacters", "\xC4\xE3  \xBA\xC3", "\xC4\xE3 \xBA\xC3"}),
    [](const auto& info) { return info.param.name; });

TEST(TagComparisonCopyTest, UpperCasesSingleByteLettersOnly) {
    // 繁 in Big5 is C1 63: its second byte is "c" and must not become "C".
    EXPECT_EQ(TagComparisonCopy("<meta  \xC1\x63 x>"), "<META \xC1\x63 X>");
    EXPECT_EQ(TagComparisonCopy("ab\xA1"), "AB\xA1");
}

// Tag lines of the kinds pages use.
const std::string kTagA = R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312">)";
const std::string kTagABig5 = R"(<meta http-equiv="Content-Type" content="text/html; charset=big5">)";
// What mode 2 makes of kTagABig5: its replacement is upper case.
const std::string kTagAUpperGb2312 = R"(<meta http-equiv="Content-Type" content="text/html; charset=GB2312">)";
const std::string kTagAGbk = R"(<meta http-equiv="Content-Type" content="text/html; charset=gbk">)";

struct TagCase {
    const char* name;
    int mode;
    Lines lines;
    Lines expected;
};

class RewriteCharsetTagInLinesTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(RewriteCharsetTagInLinesTest, RewritesOnlyTheCharset) {
    const auto& c = GetParam();
    Lines lines = c.lines;
    EXPECT_TRUE(RewriteCharsetTagInLines(lines, c.mode));
    EXPECT_EQ(lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RewriteCharsetTagInLinesTest,
    ::testing::Values(
        TagCase{"MixedCaseTagBTwoSpacesMode1",
                1,
                {"<html>", "<META http-equiv=Content-Type content=\"text/html;  charset=gb2312\">"},
                {"<html>", "<META http-equiv=Content-Type content=\"text/html;  charset=big5\">"}},
        TagCase{"UpperCaseTagWithBig5Mode2",
                2,
                {"<HTML>", "<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"TEXT/HTML; CHARSET=Big5\">"},
                {"<HTML>", "<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"TEXT/HTML; CHARSET=GB2312\">"}},
        TagCase{"CommonQuotedFormWithSpaceRuns",
                1,
                {"<html><head>", R"(  <meta   http-equiv="Content-Type"  content="text/html; charset=GB2312"> )"},
                {"<html><head>", R"(  <meta   http-equiv="Content-Type"  content="text/html; charset=big5"> )"}},
        TagCase{"TagOnFirstLineNotLookedAt", 1, {kTagA}, {kTagA}},
        TagCase{"OtherCharsetStays", 1, {"<head>", kTagAGbk}, {"<head>", kTagAGbk}},
        TagCase{"Mode1LeavesBig5", 1, {"<head>", kTagABig5}, {"<head>", kTagABig5}},
        TagCase{"Mode2LeavesGb2312", 2, {"<head>", kTagA}, {"<head>", kTagA}},
        TagCase{"MarkupAfterTagKeepsItsBytes",
                1,
                {"<head>", kTagA + "<Script>Var s = 'GB2312';</SCRIPT>"},
                {"<head>", kTagABig5 + "<Script>Var s = 'GB2312';</SCRIPT>"}},
        TagCase{"Gb2312EarlierInTitleIsTheOneReplaced",
                1,
                {"<head>", "<title>GB2312 page</title>" + kTagA},
                {"<head>", "<title>big5 page</title>" + kTagA}},
        TagCase{"TwoTagLines", 1, {"<head>", kTagA, kTagA, "</head>"}, {"<head>", kTagABig5, kTagABig5, "</head>"}},
        TagCase{"EndOfHeadInAnyCaseEndsScan", 1, {"<head>", "</Head>", kTagA}, {"<head>", "</Head>", kTagA}},
        TagCase{"BodyTagEndsScan", 1, {"<head>", "<body>", kTagA}, {"<head>", "<body>", kTagA}},
        TagCase{"BodyWithAttributesDoesNotEndScan",
                1,
                {"<head>", "<body bgcolor=white>", kTagA},
                {"<head>", "<body bgcolor=white>", kTagABig5}},
        TagCase{"TagAndEndOfHeadOnOneLine",
                1,
                {"<html>", kTagA + "</head>", kTagA},
                {"<html>", kTagABig5 + "</head>", kTagA}},
        TagCase{
            "EndOfHeadOnFirstLineDoesNotEndScan", 1, {"<head></head>", "", kTagA}, {"<head></head>", "", kTagABig5}},
        TagCase{"ShortCharsetTagIsNoTagLine",
                1,
                {"<head>", R"(<meta charset="gb2312">)"},
                {"<head>", R"(<meta charset="gb2312">)"}},
        TagCase{"ContentBeforeHttpEquivIsNoTagLine",
                1,
                {"<head>", R"(<meta content="text/html; charset=gb2312" http-equiv="Content-Type">)"},
                {"<head>", R"(<meta content="text/html; charset=gb2312" http-equiv="Content-Type">)"}},
        // 繁 in Big5 (C1 63) and 體 in code page 936 (F3 77) have lower-case letters as second bytes.
        TagCase{"FanInBig5KeptMode1",
                1,
                {"<head>", "<title>\xC1\x63</title>" + kTagA + "\xC1\x63"},
                {"<head>", "<title>\xC1\x63</title>" + kTagABig5 + "\xC1\x63"}},
        TagCase{"TiIn936KeptMode2",
                2,
                {"<head>", "<title>\xF3\x77</title>" + kTagABig5 + "\xF3\x77"},
                {"<head>", "<title>\xF3\x77</title>" + kTagAUpperGb2312 + "\xF3\x77"}},
        // 土 in Big5 is A4 67: its "g" followed by "B2312" is no GB2312, so the tag's charset is
        // the first occurrence.
        TagCase{"SecondByteTakesNoPartInMatchMode1",
                1,
                {"<head>", "<title>\xA4\x67"
                           "B2312</title>" +
                               kTagA},
                {"<head>", "<title>\xA4\x67"
                           "B2312</title>" +
                               kTagABig5}},
        // 癰 in code page 936 is B0 62: its "b" followed by "IG5" is no BIG5.
        TagCase{"SecondByteTakesNoPartInMatchMode2",
                2,
                {"<head>", "<title>\xB0\x62"
                           "IG5</title>" +
                               kTagABig5},
                {"<head>", "<title>\xB0\x62"
                           "IG5</title>" +
                               kTagAUpperGb2312}},
        TagCase{"NoLines", 1, {}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(RewriteCharsetTagInLinesTest, OtherModesChangeNothing) {
    for (const int mode : {0, 3, -1}) {
        Lines lines{"<head>", kTagA, kTagABig5};
        EXPECT_FALSE(RewriteCharsetTagInLines(lines, mode));
        EXPECT_EQ(lines, (Lines{"<head>", kTagA, kTagABig5}));
    }
}

TEST(RewriteCharsetTagTest, RewritesFileWithCrLf) {
    TempDir dir;
    const auto path = dir.Write("a.htm", "<html>\n" + kTagA + "\n</html>");
    EXPECT_TRUE(RewriteCharsetTag(path, 1));
    EXPECT_EQ(ReadFile(path), "<html>\r\n" + kTagABig5 + "\r\n</html>\r\n");
}

TEST(RewriteCharsetTagTest, TagOnFirstLineGetsOnlyCrLf) {
    TempDir dir;
    const auto path = dir.Write("one-line.htm", "<html><head>" + kTagA + "</head></html>");
    EXPECT_TRUE(RewriteCharsetTag(path, 1));
    EXPECT_EQ(ReadFile(path), "<html><head>" + kTagA + "</head></html>\r\n");
}

TEST(RewriteCharsetTagTest, EmptyFileStaysEmpty) {
    TempDir dir;
    const auto path = dir.Write("empty.htm", "");
    EXPECT_TRUE(RewriteCharsetTag(path, 2));
    EXPECT_EQ(ReadFile(path), "");
}

TEST(RewriteCharsetTagTest, ModesZeroAndThreeDoNotTouchTheFile) {
    TempDir dir;
    const std::string content = "<html>\n" + kTagA + "\n";
    const auto path = dir.Write("a.htm", content);
    const auto inode = InodeOf(path);
    EXPECT_FALSE(RewriteCharsetTag(path, 0));
    EXPECT_FALSE(RewriteCharsetTag(path, 3));
    EXPECT_EQ(ReadFile(path), content);
    EXPECT_EQ(InodeOf(path), inode);
}

TEST(RewriteCharsetTagTest, FileWithNulIsLeftUntouched) {
    TempDir dir;
    const std::string content = "<html>\n" + kTagA + "\n" + std::string("\0x\n", 3);
    const auto path = dir.Write("nul.htm", content);
    EXPECT_FALSE(RewriteCharsetTag(path, 1));
    EXPECT_EQ(ReadFile(path), content);
}

TEST(RewriteCharsetTagTest, ReadOnlyFileIsLeftUntouchedAlsoForRoot) {
    TempDir dir;
    const std::string content = "<html>\n" + kTagA + "\n";
    const auto path = dir.Write("ro.htm", content);
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(RewriteCharsetTag(path, 1));
    EXPECT_EQ(ReadFile(path), content);
}

struct AfterCase {
    const char* name;
    int direction;
    OptionState alterTag;
    std::string expectedTagLine; // "" means: the file is not touched
};

class RewriteCharsetTagAfterConversionTest : public ::testing::TestWithParam<AfterCase> {};

TEST_P(RewriteCharsetTagAfterConversionTest, ActsOnlyForDirectionsOneAndThree) {
    const auto& c = GetParam();
    TempDir dir;
    // One tag line of each charset, so that either mode shows.
    const std::string content = "<html>\n" + kTagA + "\n" + kTagABig5 + "\n";
    const auto path = dir.Write("a.htm", content);
    const auto inode = InodeOf(path);
    ConversionOptions options;
    options.AlterTag = c.alterTag;
    options.DoubleQuotation = OptionState::On;
    options.Quotation = OptionState::On;
    RewriteCharsetTagAfterConversion(path, DirectionFromCode(c.direction), options);
    if (c.expectedTagLine.empty()) {
        EXPECT_EQ(ReadFile(path), content);
        EXPECT_EQ(InodeOf(path), inode) << "the file must not be rewritten";
    } else {
        EXPECT_EQ(ReadFile(path), c.expectedTagLine);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, RewriteCharsetTagAfterConversionTest,
    ::testing::Values(
        AfterCase{"Dir1Mode2", 1, OptionState::On, "<html>\r\n" + kTagA + "\r\n" + kTagAUpperGb2312 + "\r\n"},
        AfterCase{"Dir3Mode1", 3, OptionState::On, "<html>\r\n" + kTagABig5 + "\r\n" + kTagABig5 + "\r\n"},
        AfterCase{"Dir3Indeterminate", 3, OptionState::Indeterminate,
                  "<html>\r\n" + kTagABig5 + "\r\n" + kTagABig5 + "\r\n"},
        AfterCase{"Dir1Off", 1, OptionState::Off, ""}, AfterCase{"Dir3Off", 3, OptionState::Off, ""},
        AfterCase{"Dir2", 2, OptionState::On, ""}, AfterCase{"Dir4", 4, OptionState::On, ""},
        AfterCase{"Dir5", 5, OptionState::On, ""}, AfterCase{"Dir6", 6, OptionState::On, ""}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace lumo
