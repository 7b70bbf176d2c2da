#include "filelist/TypePatternList.h"

#include "convert/Errors.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lumo {
namespace {

using test::ReadFile;
using test::TempDir;

std::vector<AnsiText> PatternsOf(const TypePatternList& types) {
    return types.Patterns();
}

TEST(TypePatternList, StartsWithTheTenDefaultsInOrder) {
    const std::vector<AnsiText> expected{"*.txt", "*.log", "*.htm", "*.html", "*.ini",
                                         "*.asp", "*.php", "*.jsp", "*.aspx", "*.cpp"};
    EXPECT_EQ(PatternsOf(TypePatternList()), expected);
}

TEST(TypePatternList, FindIgnoresLetterCaseAndReturnsTheFirstMatch) {
    TypePatternList types;
    types.Assign({"*.a", "*.TXT", "*.txt"});
    EXPECT_EQ(types.Find("*.txt"), 1);
    EXPECT_EQ(types.Find("*.Txt"), 1);
    EXPECT_EQ(types.Find("*.tx"), -1);
    EXPECT_EQ(types.Find(""), -1);
}

TEST(TypePatternList, AddLowersCapitalsAndAppendsOnlyWhenAbsent) {
    TypePatternList types;
    EXPECT_FALSE(types.Add("*.TXT")); // "*.txt" is there
    EXPECT_EQ(types.Count(), 10);
    EXPECT_TRUE(types.Add("*.MarkDown"));
    EXPECT_EQ(types.Entry(10), "*.markdown");
    // Only A-Z are lowered; the bytes of a double-byte character stay as they are.
    EXPECT_TRUE(types.Add("*.\xC4\xE3Z"));
    EXPECT_EQ(types.Entry(11), "*.\xC4\xE3z");
    // No check of the text: the untouched "*." and an empty text are added like any other.
    EXPECT_TRUE(types.Add("*."));
    EXPECT_TRUE(types.Add(""));
    EXPECT_EQ(types.Entry(13), "");
    EXPECT_FALSE(types.Add(""));
}

TEST(TypePatternList, DeleteRemovesOnlyAnExistingEntry) {
    TypePatternList types;
    types.Assign({"*.a", "*.b", "*.c"});
    types.Delete(-1); // no current pattern
    types.Delete(3);
    EXPECT_EQ(types.Count(), 3);
    types.Delete(1);
    EXPECT_EQ(PatternsOf(types), (std::vector<AnsiText>{"*.a", "*.c"}));
}

TEST(SameTextIgnoringCase, ComparesSecondBytesOfDoubleByteCharactersExactly) {
    EXPECT_TRUE(SameTextIgnoringCase("*.TXT", "*.txt"));
    EXPECT_FALSE(SameTextIgnoringCase("*.txt", "*.txt "));
    // 0x81 0x41 and 0x81 0x61 are two different characters of code page 936.
    EXPECT_FALSE(SameTextIgnoringCase("*.\x81\x41", "*.\x81\x61"));
    EXPECT_TRUE(SameTextIgnoringCase("*.\x81\x41X", "*.\x81\x41x"));
    // UTF-8 text folds its ASCII letters anywhere.
    EXPECT_TRUE(SameTextIgnoringCase("*.\xE6\x96\x87"
                                     "A",
                                     "*.\xE6\x96\x87"
                                     "a"));
}

struct ExtensionCase {
    const char* name;
    std::string fileName;
    std::string extension;
};

class FileExtensionTest : public testing::TestWithParam<ExtensionCase> {};

TEST_P(FileExtensionTest, IsFromTheLastRealDot) {
    EXPECT_EQ(FileExtension(GetParam().fileName), GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FileExtensionTest,
    testing::Values(ExtensionCase{"LastDotCounts", "Report.Final.TXT", ".TXT"},
                    ExtensionCase{"HiddenNameIsAllExtension", ".htaccess", ".htaccess"},
                    ExtensionCase{"NoDot", "README", ""}, ExtensionCase{"TrailingDot", "notes.", "."},
                    ExtensionCase{"SlashAfterDot", "a.b/c", ""}, ExtensionCase{"DotAfterSlash", "a/b.c", ".c"},
                    // UTF-8 "文.txt": read as double-byte text, the 0x87 of 文 would swallow the dot.
                    ExtensionCase{"Utf8NameBeforeDot", "\xE6\x96\x87.txt", ".txt"},
                    ExtensionCase{"LegacyNameBeforeDot", "\xC4\xE3.txt", ".txt"},
                    // A legacy name whose 0x81 begins a character: the byte after it is no dot.
                    ExtensionCase{"LegacySecondByteIsNoDot", "ab\x81.txt", ""},
                    ExtensionCase{"LegacySecondByteIsNoDotButLaterDotIs", "a\x81.b.gz", ".gz"}),
    [](const testing::TestParamInfo<ExtensionCase>& info) { return std::string(info.param.name); });

struct AcceptCase {
    const char* name;
    std::vector<AnsiText> patterns;
    std::string fileName;
    bool accepted;
};

class AcceptTest : public testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptTest, LooksUpStarAndTheExtension) {
    TypePatternList types;
    types.Assign(GetParam().patterns);
    EXPECT_EQ(types.IsAcceptedTextFile(GetParam().fileName), GetParam().accepted);
}

const std::vector<AnsiText> Defaults = DefaultTypePatterns();

INSTANTIATE_TEST_SUITE_P(Rows, AcceptTest,
                         testing::Values(AcceptCase{"CapitalExtension", Defaults, "a.TXT", true},
                                         AcceptCase{"Log", Defaults, "b.log", true},
                                         AcceptCase{"Exe", Defaults, "c.exe", false},
                                         AcceptCase{"NoExtensionWithoutStar", Defaults, "README", false},
                                         AcceptCase{"HiddenTextFile", Defaults, ".e.txt", true},
                                         AcceptCase{"OnlyLastExtensionCounts", Defaults, "archive.txt.gz", false},
                                         AcceptCase{"GzPattern", {"*.gz"}, "archive.tar.gz", true},
                                         AcceptCase{"StarTakesNoExtension", {"*"}, "README", true},
                                         AcceptCase{"StarTakesNoOtherFile", {"*"}, "a.txt", false},
                                         AcceptCase{"StarDotStarTakesNothingOrdinary", {"*.*"}, "a.txt", false},
                                         AcceptCase{"StarDotStarIsNoLiteralExtension", {"*.*"}, "odd.*", false},
                                         AcceptCase{"StarDotTakesNoNameWithoutExtension", {"*."}, "README", false},
                                         AcceptCase{"StarDotTakesNoTrailingDot", {"*."}, "notes.", false},
                                         AcceptCase{"EmptyList", {}, "a.txt", false},
                                         AcceptCase{"EmptyListNoExtension", {}, "README", false},
                                         AcceptCase{"EmptyPatternTakesNothing", {""}, "README", false},
                                         AcceptCase{"PatternWithoutStar", {".txt"}, "a.txt", false},
                                         AcceptCase{"Utf8Name", Defaults, "\xE6\x96\x87.txt", true}),
                         [](const testing::TestParamInfo<AcceptCase>& info) { return std::string(info.param.name); });

// The type list file.

TEST(TypeListFile, MissingFileKeepsTheDefaultsAndSavesTenLinesOf72Bytes) {
    TempDir dir;
    TypePatternList types;
    LoadTypeList(types, dir.Path());
    EXPECT_EQ(PatternsOf(types), DefaultTypePatterns());
    SaveTypeList(types, dir.Path());
    const std::string saved = ReadFile(dir / "vexa_ext.txt");
    EXPECT_EQ(saved, "*.txt\r\n*.log\r\n*.htm\r\n*.html\r\n*.ini\r\n*.asp\r\n*.php\r\n*.jsp\r\n*.aspx\r\n*.cpp\r\n");
    EXPECT_EQ(saved.size(), 72u);
}

struct RoundTripCase {
    const char* name;
    std::string file;
    std::vector<AnsiText> patterns;
    std::string saved;
};

class TypeListRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(TypeListRoundTrip, ReadsEveryLineAndWritesCrLf) {
    const RoundTripCase& c = GetParam();
    TempDir dir;
    dir.Write("vexa_ext.txt", c.file);
    TypePatternList types;
    LoadTypeList(types, dir.Path());
    EXPECT_EQ(PatternsOf(types), c.patterns);
    SaveTypeList(types, dir.Path());
    EXPECT_EQ(ReadFile(dir / "vexa_ext.txt"), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TypeListRoundTrip,
    testing::Values(RoundTripCase{"LoneLfNoFinalBreak", "*.txt\n*.md", {"*.txt", "*.md"}, "*.txt\r\n*.md\r\n"},
                    RoundTripCase{"EmptyFile", "", {}, ""},
                    RoundTripCase{"EmptyMiddleLine", "*.a\r\n\r\n*.b\r\n", {"*.a", "", "*.b"}, "*.a\r\n\r\n*.b\r\n"},
                    RoundTripCase{"LoneCr", "*.a\r*.b\r", {"*.a", "*.b"}, "*.a\r\n*.b\r\n"},
                    RoundTripCase{"TwoBreaksAtTheEndGiveOneEmptyEntry", "*.a\n\n", {"*.a", ""}, "*.a\r\n\r\n"},
                    RoundTripCase{
                        "NulEndsTheText", std::string("*.a\r\n*.b\0*.c\r\n", 13), {"*.a", "*.b"}, "*.a\r\n*.b\r\n"},
                    RoundTripCase{"NothingTrimmed", " *.a \t\r\n*.B\r\n", {" *.a \t", "*.B"}, " *.a \t\r\n*.B\r\n"}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(TypeListFile, UnreadableFileIsIgnoredSilently) {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "vexa_ext.txt").c_str(), 0755), 0); // a folder cannot be read as a file
    TypePatternList types;
    types.Assign({"*.x"});
    LoadTypeList(types, dir.Path());
    EXPECT_EQ(PatternsOf(types), (std::vector<AnsiText>{"*.x"}));
}

TEST(TypeListFile, SaveMakesTheConfigurationFolder) {
    TempDir dir;
    const std::string folder = dir / "config/lumo/";
    TypePatternList types;
    types.Assign({"*.x"});
    SaveTypeList(types, folder);
    EXPECT_EQ(ReadFile(folder + "vexa_ext.txt"), "*.x\r\n");
}

TEST(TypeListFile, ReadOnlyFileIsRefusedWithItsPathAndLeftAlone) {
    TempDir dir;
    const std::string path = dir.Write("vexa_ext.txt", "*.old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    TypePatternList types;
    try {
        SaveTypeList(types, dir.Path());
        FAIL() << "a read-only type list file was overwritten";
    } catch (const FileCreateError& e) {
        EXPECT_STREQ(e.what(), ("Cannot create file " + path).c_str());
    }
    EXPECT_EQ(ReadFile(path), "*.old\r\n");
}

TEST(TypeListFile, FolderThatCannotTakeTheFileIsRefused) {
    TempDir dir;
    dir.Write("notafolder", "x");
    const std::string folder = dir / "notafolder/";
    EXPECT_THROW(
        {
            try {
                SaveTypeList(TypePatternList(), folder);
            } catch (const FileCreateError& e) {
                EXPECT_STREQ(e.what(), ("Cannot create file " + folder + "vexa_ext.txt").c_str());
                throw;
            }
        },
        FileCreateError);
}

} // namespace
} // namespace lumo
