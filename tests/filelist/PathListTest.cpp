#include "filelist/PathList.h"
#include "convert/Errors.h"
#include "filelist/NonTextFileName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {
namespace {

// A list of the entries "0".."n-1" with the given indexes selected.
PathList MakeList(int n, const std::vector<int>& selected) {
    PathList list;
    for (int i = 0; i < n; ++i) {
        list.Append(std::to_string(i));
    }
    for (const int i : selected) {
        list.SetSelected(i, true);
    }
    return list;
}

std::string Texts(const PathList& list) {
    std::string out;
    for (int i = 0; i < list.Count(); ++i) {
        out += list.Entry(i);
    }
    return out;
}

std::vector<int> SelectedIndexes(const PathList& list) {
    std::vector<int> out;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Selected(i)) {
            out.push_back(i);
        }
    }
    return out;
}

struct MoveCase {
    const char* name;
    int count;
    std::vector<int> selected;
    bool up;
    int times;
    const char* order;              // entry texts after the moves
    std::vector<int> selectedAfter; // indexes selected after the moves
};

class PathListMove : public testing::TestWithParam<MoveCase> {};

TEST_P(PathListMove, RunsMoveAsBlocks) {
    const MoveCase& c = GetParam();
    PathList list = MakeList(c.count, c.selected);
    for (int t = 0; t < c.times; ++t) {
        c.up ? list.MoveSelectedUp() : list.MoveSelectedDown();
    }
    EXPECT_EQ(Texts(list), c.order);
    EXPECT_EQ(SelectedIndexes(list), c.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, PathListMove,
                         testing::Values(MoveCase{"TwoAndThreeUpOnce", 5, {2, 3}, true, 1, "02314", {1, 2}},
                                         MoveCase{"TwoAndThreeUpTwice", 5, {2, 3}, true, 2, "23014", {0, 1}},
                                         MoveCase{"TwoAndThreeUpThreeTimesStops", 5, {2, 3}, true, 3, "23014", {0, 1}},
                                         MoveCase{"ZeroAndTwoUpLeavesTopRun", 5, {0, 2}, true, 1, "02134", {0, 1}},
                                         MoveCase{"LastDownDoesNothing", 5, {4}, false, 1, "01234", {4}},
                                         MoveCase{"ThreeDown", 5, {3}, false, 1, "01243", {4}},
                                         MoveCase{"TwoRunsDown", 6, {0, 1, 3}, false, 1, "201435", {1, 2, 4}},
                                         MoveCase{"NothingSelectedUp", 3, {}, true, 1, "012", {}},
                                         MoveCase{"EmptyListDown", 0, {}, false, 1, "", {}}),
                         [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(PathList, FindIsByteForByteAndGivesTheFirstOfDuplicates) {
    PathList list;
    list.Append("/a/a.txt");
    list.Append("/a/b.txt");
    list.Append("/a/a.txt");
    EXPECT_EQ(list.Find("/a/a.txt"), 0);
    EXPECT_EQ(list.Find("/a/b.txt"), 1);
    // Letter case, blanks and dot segments all make a different path.
    EXPECT_EQ(list.Find("/a/A.TXT"), -1);
    EXPECT_EQ(list.Find("/a/a.txt "), -1);
    EXPECT_EQ(list.Find("/a/./a.txt"), -1);
    // Bytes that are not UTF-8 are kept and matched as they are.
    list.Append(std::string("/a/\xB4\xF3\x00x", 7));
    EXPECT_EQ(list.Find(std::string("/a/\xB4\xF3\x00x", 7)), 3);
    EXPECT_EQ(list.Find("/a/\xB4\xF3"), -1);
}

// The index must follow every edit, or Find answers from an old state.
TEST(PathList, FindFollowsEdits) {
    PathList list = MakeList(5, {});
    list.Delete(1);
    EXPECT_EQ(list.Find("1"), -1);
    EXPECT_EQ(list.Find("4"), 3);
    list.Replace(0, "x");
    EXPECT_EQ(list.Find("0"), -1);
    EXPECT_EQ(list.Find("x"), 0);
    list.SetSelected(3, true);
    list.MoveSelectedUp();
    EXPECT_EQ(list.Find("4"), 2);
    EXPECT_EQ(list.Find("3"), 3);
    list.Append("3");
    EXPECT_EQ(list.Find("3"), 3);
    list.Clear();
    EXPECT_EQ(list.Find("x"), -1);
    list.Append("x");
    EXPECT_EQ(list.Find("x"), 0);
}

TEST(PathList, ReplaceKeepsThePlaceAndClearsTheSelection) {
    PathList list = MakeList(3, {1});
    list.Replace(1, "new");
    EXPECT_EQ(Texts(list), "0new2");
    EXPECT_FALSE(list.Selected(1));
}

TEST(PathList, DeleteSelectedRemovesOnlyTheSelected) {
    PathList list = MakeList(6, {0, 2, 3, 5});
    list.DeleteSelected();
    EXPECT_EQ(Texts(list), "14");
    EXPECT_TRUE(SelectedIndexes(list).empty());
}

TEST(PathList, DeleteMovesTheLowerEntriesUp) {
    PathList list = MakeList(3, {2});
    list.Delete(0);
    EXPECT_EQ(Texts(list), "12");
    EXPECT_TRUE(list.Selected(1));
}

struct IndexCase {
    const char* name;
    int index;
    const char* message;
};

class PathListIndexError : public testing::TestWithParam<IndexCase> {};

TEST_P(PathListIndexError, EveryIndexedOperationFails) {
    const IndexCase& c = GetParam();
    PathList list = MakeList(2, {});
    const auto expectError = [&](auto&& operation) {
        try {
            operation();
            ADD_FAILURE() << "no error for index " << c.index;
        } catch (const ListError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    };
    expectError([&] { (void)list.Entry(c.index); });
    expectError([&] { (void)list.Selected(c.index); });
    expectError([&] { list.SetSelected(c.index, true); });
    expectError([&] { list.Replace(c.index, "x"); });
    expectError([&] { list.Delete(c.index); });
    EXPECT_EQ(Texts(list), "01");
}

INSTANTIATE_TEST_SUITE_P(Table, PathListIndexError,
                         testing::Values(IndexCase{"MinusOne", -1, "List index out of bounds (-1)"},
                                         IndexCase{"Count", 2, "List index out of bounds (2)"},
                                         IndexCase{"Far", 1000, "List index out of bounds (1000)"}),
                         [](const testing::TestParamInfo<IndexCase>& info) { return info.param.name; });

TEST(PathList, AppendBeyondCapacityFailsAndKeepsTheEarlierEntries) {
    PathList list(2);
    list.Append("a");
    list.Append("b");
    try {
        list.Append("c");
        ADD_FAILURE() << "third append accepted";
    } catch (const ListError& e) {
        EXPECT_STREQ(e.what(), "Unable to insert a line");
    }
    EXPECT_EQ(Texts(list), "ab");
    EXPECT_EQ(list.Find("c"), -1);
}

TEST(PathList, CurrentIndexFollowsDeletes) {
    PathList list = MakeList(4, {});
    EXPECT_EQ(list.CurrentIndex(), -1);
    list.SetCurrentIndex(3);
    list.Delete(3);
    EXPECT_EQ(list.CurrentIndex(), 2);
    list.Delete(0);
    EXPECT_EQ(list.CurrentIndex(), 1);
    list.Clear();
    EXPECT_EQ(list.CurrentIndex(), -1);
    list.SetCurrentIndex(0);
    EXPECT_EQ(list.CurrentIndex(), -1);
}

struct NameCase {
    const char* name;
    std::string path;
    bool nonText;
};

class NonTextName : public testing::TestWithParam<NameCase> {};

TEST_P(NonTextName, Suffixes) {
    EXPECT_EQ(IsNonTextFileName(GetParam().path), GetParam().nonText);
}

INSTANTIATE_TEST_SUITE_P(Table, NonTextName,
                         testing::Values(NameCase{"Exe", "/x/Setup.EXE", true}, NameCase{"Jpg", "/x/Photo.JPG", true},
                                         NameCase{"Txt", "/x/readme.txt", false},
                                         NameCase{"NoDotNeeded", "/notes/mydoc", true},
                                         NameCase{"Docx", "/a/report.docx", false}, NameCase{"Swf", "/a/b.SwF", true},
                                         NameCase{"Dll", "/a/b.dll", true}, NameCase{"Pif", "/a/b.pif", true},
                                         NameCase{"Gif", "/a/b.gif", true}, NameCase{"Bmp", "/a/b.bmp", true},
                                         NameCase{"Xls", "/a/b.xls", true}, NameCase{"Avi", "/a/b.avi", true},
                                         NameCase{"Rar", "/a/b.rar", true}, NameCase{"Zip", "/a/b.zip", true},
                                         NameCase{"Lnk", "/a/b.lnk", true}, NameCase{"Flv", "/a/b.flv", true},
                                         NameCase{"Ppt", "/a/b.ppt", true}, NameCase{"Folder", "/x/src", false},
                                         NameCase{"Html", "/x/index.html", false}, NameCase{"Short", "ex", false},
                                         NameCase{"Utf8NameWithSuffix",
                                                  "/x/\xE4\xB8\xAD"
                                                  "doc",
                                                  true},
                                         // Legacy code-page name: 0xB4 is a lead byte, so "d" is the tail of a
                                         // double-byte character and the name does not end with "doc".
                                         NameCase{"SuffixStartsOnTrailByte",
                                                  "/x/\xB4"
                                                  "doc",
                                                  false},
                                         NameCase{"LegacyNameWithSuffix", "/x/\xB4\xF3.doc", true}),
                         [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

} // namespace
} // namespace lumo
