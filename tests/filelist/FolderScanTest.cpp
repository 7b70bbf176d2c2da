#include "filelist/FolderScan.h"

#include "convert/Errors.h"
#include "support/TempDir.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo {
namespace {

using test::TempDir;

// A file list as the scans see it.
struct FakeList {
    std::vector<AnsiText> entries;
    int Find(const AnsiText& path) const {
        const auto it = std::find(entries.begin(), entries.end(), path);
        return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
    }
    void Append(const AnsiText& path) { entries.push_back(path); }
};

void MakeFolder(const std::string& path) {
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0) << path;
}
void MakeLink(const std::string& target, const std::string& link) {
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
}

// The names of folder in the order the file system lists them.
std::vector<std::string> ListingOrder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    while (const dirent* e = ::readdir(dir)) {
        names.emplace_back(e->d_name);
    }
    ::closedir(dir);
    return names;
}

// Keeps those of names that are in wanted, in the order of names, each prefixed.
std::vector<AnsiText> InOrder(const std::vector<std::string>& names, const std::vector<std::string>& wanted,
                              const std::string& prefix) {
    std::vector<AnsiText> out;
    for (const auto& name : names) {
        if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) {
            out.push_back(prefix + name);
        }
    }
    return out;
}

bool NoEvents() {
    return true;
}

// The folder t of a.TXT, b.log, c.exe, README, the hidden .e.txt and sub-folder s with f.txt.
class SampleFolder : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.TXT", "b.log", "c.exe", "README", ".e.txt"}) {
            dir.Write(name, "x");
        }
        MakeFolder(dir / "s");
        dir.Write("s/f.txt", "x");
    }
    TempDir dir;
    TypePatternList types;
    FakeList list;
    ListScanTarget<FakeList> target{list};
};

TEST_F(SampleFolder, SingleFolderScanTakesAcceptedPlainFilesInListingOrder) {
    ScanSingleFolder(dir.Path(), types, target);
    EXPECT_EQ(list.entries, InOrder(ListingOrder(dir.Path()), {"a.TXT", "b.log"}, dir.Path()));
}

TEST_F(SampleFolder, RecursiveScanTakesHiddenFilesAndThenTheSubFolder) {
    EXPECT_TRUE(IndexDisk(dir.Path(), types, target, NoEvents));
    std::vector<AnsiText> expected = InOrder(ListingOrder(dir.Path()), {"a.TXT", "b.log", ".e.txt"}, dir.Path());
    expected.push_back(dir / "s/f.txt");
    EXPECT_EQ(list.entries, expected);
}

TEST_F(SampleFolder, SecondScanAppendsNothing) {
    ScanSingleFolder(dir.Path(), types, target);
    ScanSingleFolder(dir.Path(), types, target);
    EXPECT_EQ(list.entries.size(), 2u);
    IndexDisk(dir.Path(), types, target, NoEvents);
    EXPECT_EQ(list.entries.size(), 4u);
    IndexDisk(dir.Path(), types, target, NoEvents);
    EXPECT_EQ(list.entries.size(), 4u);
}

TEST_F(SampleFolder, EmptyTypeListTakesNothing) {
    types.Assign({});
    ScanSingleFolder(dir.Path(), types, target);
    IndexDisk(dir.Path(), types, target, NoEvents);
    EXPECT_TRUE(list.entries.empty());
}

TEST_F(SampleFolder, StarTakesOnlyFilesWithoutExtension) {
    types.Assign({"*"});
    IndexDisk(dir.Path(), types, target, NoEvents);
    EXPECT_EQ(list.entries, (std::vector<AnsiText>{dir / "README"}));
}

TEST_F(SampleFolder, StarDotStarAndStarDotTakeNothing) {
    dir.Write("trailing.", "x");
    dir.Write("odd.*", "x");
    types.Assign({"*.*", "*."});
    ScanSingleFolder(dir.Path(), types, target);
    IndexDisk(dir.Path(), types, target, NoEvents);
    EXPECT_TRUE(list.entries.empty());
}

TEST_F(SampleFolder, PathsAlreadyListedAreNotAppendedAgain) {
    list.entries = {dir / "b.log"};
    ScanSingleFolder(dir.Path(), types, target);
    EXPECT_EQ(list.entries, (std::vector<AnsiText>{dir / "b.log", dir / "a.TXT"}));
}

TEST(FolderScan, HiddenSubFolderIsNotEnteredButHiddenFilesInsideOrdinaryOnesAreTaken) {
    TempDir dir;
    MakeFolder(dir / ".h");
    dir.Write(".h/x.txt", "x");
    MakeFolder(dir / "o");
    dir.Write("o/.g.txt", "x");
    MakeLink(".h", dir / "hiddenlink"); // an ordinary name leading to a hidden folder is entered
    TypePatternList types;
    FakeList list;
    ListScanTarget<FakeList> target(list);
    IndexDisk(dir.Path(), types, target, NoEvents);
    std::vector<AnsiText> got = list.entries;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<AnsiText>{dir / "hiddenlink/x.txt", dir / "o/.g.txt"}));
}

TEST(FolderScan, WalksDepthFirstFilesBeforeSubFolders) {
    TempDir dir;
    dir.Write("r.txt", "x");
    MakeFolder(dir / "s1");
    dir.Write("s1/a.txt", "x");
    MakeFolder(dir / "s1/x");
    dir.Write("s1/x/b.txt", "x");
    MakeFolder(dir / "s2");
    dir.Write("s2/c.txt", "x");
    TypePatternList types;
    FakeList list;
    ListScanTarget<FakeList> target(list);
    IndexDisk(dir.Path(), types, target, NoEvents);

    std::vector<AnsiText> expected{dir / "r.txt"};
    for (const AnsiText& sub : InOrder(ListingOrder(dir.Path()), {"s1", "s2"}, "")) {
        if (sub == "s1") {
            expected.push_back(dir / "s1/a.txt");
            expected.push_back(dir / "s1/x/b.txt");
        } else {
            expected.push_back(dir / "s2/c.txt");
        }
    }
    EXPECT_EQ(list.entries, expected);
}

TEST(FolderScan, RootFolderBuildsPathsWithOneSlash) {
    EXPECT_EQ(ScanFolderFor("/"), "/");
    EXPECT_EQ(ScanFolderFor("/home/u"), "/home/u/");
    EXPECT_EQ(ScanFolderFor("/home/u/"), "/home/u/");
    // A name ending in a byte that could be a second byte elsewhere still gets its "/".
    EXPECT_EQ(ScanFolderFor("/\xC4\x5C"), "/\xC4\x5C/");

    TypePatternList types;
    types.Assign({"*"});
    FakeList list;
    ListScanTarget<FakeList> target(list);
    ScanSingleFolder(ScanFolderFor("/"), types, target);
    for (const AnsiText& path : list.entries) {
        EXPECT_EQ(path.rfind('/'), 0u) << path;
    }
    const size_t first = list.entries.size();
    ScanSingleFolder(ScanFolderFor("/"), types, target);
    EXPECT_EQ(list.entries.size(), first);
}

TEST(FolderScan, IsExistingFolder) {
    TempDir dir;
    dir.Write("f", "x");
    MakeLink(dir.Path(), dir / "link");
    EXPECT_TRUE(IsExistingFolder(dir.Path()));
    EXPECT_TRUE(IsExistingFolder(dir / "link"));
    EXPECT_TRUE(IsExistingFolder("/"));
    EXPECT_FALSE(IsExistingFolder(dir / "f"));
    EXPECT_FALSE(IsExistingFolder(dir / "missing"));
    EXPECT_FALSE(IsExistingFolder(""));
}

// Links.

TEST(FolderScan, LinkLoopsEnd) {
    TempDir dir;
    MakeFolder(dir / "s");
    dir.Write("s/f.txt", "x");
    MakeLink("..", dir / "s/up");
    MakeLink(".", dir / "s/self");
    MakeLink(dir.Path(), dir / "s/absolute");
    TypePatternList types;
    FakeList list;
    ListScanTarget<FakeList> target(list);
    EXPECT_TRUE(IndexDisk(dir.Path(), types, target, NoEvents));
    EXPECT_EQ(list.entries, (std::vector<AnsiText>{dir / "s/f.txt"}));
}

TEST(FolderScan, MutualLinksBetweenSiblingsEnd) {
    TempDir dir;
    MakeFolder(dir / "a");
    MakeFolder(dir / "b");
    dir.Write("a/x.txt", "x");
    dir.Write("b/y.txt", "x");
    MakeLink("../b", dir / "a/tob");
    MakeLink("../a", dir / "b/toa");
    TypePatternList types;
    FakeList list;
    ListScanTarget<FakeList> target(list);
    EXPECT_TRUE(IndexDisk(dir.Path(), types, target, NoEvents));
    // Each folder is walked once, under whichever path reached it first.
    ASSERT_EQ(list.entries.size(), 2u);
}

TEST(FolderScan, FolderLinkLeadingOutOfTheTreeIsEntered) {
    TempDir outside;
    outside.Write("o.txt", "x");
    TempDir dir;
    MakeLink(outside.Path(), dir / "lnk");
    TypePatternList types;
    FakeList list;
    ListScanTarget<FakeList> target(list);
    IndexDisk(dir.Path(), types, target, NoEvents);
    EXPECT_EQ(list.entries, (std::vector<AnsiText>{dir / "lnk/o.txt"}));
}

TEST(FolderScan, FileLinksAreTakenOnceDanglingLinksAndFifosNever) {
    TempDir outside;
    outside.Write("far.txt", "x");
    TempDir dir;
    dir.Write("a.txt", "x");
    MakeLink("a.txt", dir / "same.txt");            // the same file under a second name
    MakeLink(outside / "far.txt", dir / "far.txt"); // a file elsewhere
    MakeLink("missing.txt", dir / "dangling.txt");
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0644), 0);
    TypePatternList types;
    for (const bool recursive : {false, true}) {
        FakeList list;
        ListScanTarget<FakeList> target(list);
        if (recursive) {
            IndexDisk(dir.Path(), types, target, NoEvents);
        } else {
            ScanSingleFolder(dir.Path(), types, target);
        }
        std::vector<AnsiText> got = list.entries;
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got.size(), 2u) << "recursive " << recursive;
        EXPECT_EQ(got[0], dir / "far.txt");
        EXPECT_TRUE(got[1] == dir / "a.txt" || got[1] == dir / "same.txt") << got[1];
        // A second scan takes neither name of a.txt again.
        if (recursive) {
            IndexDisk(dir.Path(), types, target, NoEvents);
        } else {
            ScanSingleFolder(dir.Path(), types, target);
        }
        EXPECT_EQ(list.entries.size(), 2u);
    }
}

TEST(FolderScan, FolderThatCannotBeListedContributesNothing) {
    TempDir dir;
    FakeList list;
    ListScanTarget<FakeList> target(list);
    TypePatternList types;
    ScanSingleFolder(dir / "missing/", types, target);
    EXPECT_TRUE(IndexDisk(dir / "missing/", types, target, NoEvents));
    EXPECT_TRUE(list.entries.empty());
}

TEST(FolderScan, DeepTreesDoNotExhaustTheStack) {
    TempDir dir;
    std::string path = dir.Path();
    for (int depth = 0; depth < 1000; ++depth) {
        path += "d/";
        MakeFolder(path);
    }
    dir.Write(path.substr(dir.Path().size()) + "deep.txt", "x");
    TypePatternList types;
    FakeList list;
    ListScanTarget<FakeList> target(list);
    IndexDisk(dir.Path(), types, target, NoEvents);
    EXPECT_EQ(list.entries, (std::vector<AnsiText>{path + "deep.txt"}));
}

// The recursive scan while events run: everything the events do is seen as it stands.

class ScanWithEvents : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"}) {
            dir.Write(name, "x");
        }
        MakeFolder(dir / "s");
        dir.Write("s/5.txt", "x");
    }
    TempDir dir;
    TypePatternList types;
    FakeList list;
    ListScanTarget<FakeList> target{list};
};

TEST_F(ScanWithEvents, HandlesEventsAfterEveryEntryAndStopsWhenAsked) {
    int calls = 0;
    EXPECT_FALSE(IndexDisk(dir.Path(), types, target, [&] { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);
    EXPECT_LE(list.entries.size(), 3u); // what was appended before the stop stays
    calls = 0;
    list.entries.clear();
    EXPECT_TRUE(IndexDisk(dir.Path(), types, target, [&] { return ++calls > 0; }));
    // ".", "..", four files and s in the folder; ".", ".." and one file in s.
    EXPECT_EQ(calls, 7 + 3);
    EXPECT_EQ(list.entries.size(), 5u);
}

TEST_F(ScanWithEvents, ListClearedMidScanGoesOnWithTheListAsItStands) {
    bool cleared = false;
    IndexDisk(dir.Path(), types, target, [&] {
        if (!cleared && !list.entries.empty()) {
            list.entries.clear();
            cleared = true;
        }
        return true;
    });
    ASSERT_TRUE(cleared);
    EXPECT_EQ(list.entries.size(), 4u); // the first file taken was removed; the rest came after
    EXPECT_EQ(list.entries.back(), dir / "s/5.txt");
}

TEST_F(ScanWithEvents, TypeListEmptiedMidScanStopsTakingFiles) {
    IndexDisk(dir.Path(), types, target, [&] {
        if (!list.entries.empty()) {
            types.Assign({});
        }
        return true;
    });
    EXPECT_EQ(list.entries.size(), 1u);
}

TEST_F(ScanWithEvents, NestedScanAppendsInTheMiddleAndTheOuterScanGoesOn) {
    TempDir other;
    other.Write("o.txt", "x");
    bool nested = false;
    IndexDisk(dir.Path(), types, target, [&] {
        if (!nested && !list.entries.empty()) {
            nested = true;
            // The same folder and another one, scanned from inside the scan.
            IndexDisk(dir.Path(), types, target, NoEvents);
            IndexDisk(other.Path(), types, target, NoEvents);
        }
        return true;
    });
    ASSERT_TRUE(nested);
    ASSERT_EQ(list.entries.size(), 6u);
    EXPECT_EQ(list.entries[5], other / "o.txt"); // the outer scan found everything else listed already
    std::vector<AnsiText> got(list.entries.begin(), list.entries.end() - 1);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got,
              (std::vector<AnsiText>{dir / "1.txt", dir / "2.txt", dir / "3.txt", dir / "4.txt", dir / "s/5.txt"}));
}

TEST_F(ScanWithEvents, SubFolderRemovedMidScanContributesNothing) {
    IndexDisk(dir.Path(), types, target, [&] {
        std::error_code ec;
        std::filesystem::remove_all(dir / "s", ec);
        return true;
    });
    EXPECT_EQ(std::count(list.entries.begin(), list.entries.end(), dir / "s/5.txt"), 0);
}

TEST_F(ScanWithEvents, ListFailureEndsTheScan) {
    struct FullList : ScanTarget {
        bool Contains(const AnsiText&) const override { return false; }
        void Append(const AnsiText&) override { throw ListError("Unable to insert a line"); }
    } full;
    EXPECT_THROW(IndexDisk(dir.Path(), types, full, NoEvents), ListError);
    EXPECT_THROW(ScanSingleFolder(dir.Path(), types, full), ListError);
}

TEST(PacedEvents, HandlesAtTheFirstEntryThenOncePerSlice) {
    int handled = 0;
    bool keepGoing = true;
    const PendingEvents everyEntry =
        PacedEvents([&] { ++handled; }, std::chrono::milliseconds(0), [&] { return keepGoing; });
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(everyEntry());
    }
    EXPECT_EQ(handled, 5);

    handled = 0;
    const PendingEvents slow = PacedEvents([&] { ++handled; }, std::chrono::hours(1), [&] { return keepGoing; });
    EXPECT_TRUE(slow());
    EXPECT_TRUE(slow());
    EXPECT_EQ(handled, 1); // the first entry handles events at once, later ones wait for the slice
    // A stop asked for between two handlings is seen at the very next entry.
    keepGoing = false;
    EXPECT_FALSE(slow());
    EXPECT_EQ(handled, 1);
}

} // namespace
} // namespace lumo
