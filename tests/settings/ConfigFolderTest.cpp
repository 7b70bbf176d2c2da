#include "settings/ConfigFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lumo {
namespace {

using test::TempDir;

struct ChoiceCase {
    const char* name;
    bool exeWritable;
    bool exeExists;
    const char* xdg; // nullptr: unset; "@" stands for an absolute folder inside the test's scratch folder
    const char* home;
    const char* expected; // "exe", "xdg", "home" or "" (nothing)
};

class ConfigFolderChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ConfigFolderChoice, PicksTheFirstUsableFolder) {
    const ChoiceCase& c = GetParam();
    TempDir dir;
    std::string exe = dir / "bin";
    if (c.exeExists) {
        ASSERT_EQ(::mkdir(exe.c_str(), c.exeWritable ? 0755 : 0555), 0);
    }
    const std::string xdgValue = c.xdg == nullptr ? "" : (std::string(c.xdg) == "@" ? dir / "xdg" : c.xdg);
    const std::string homeValue = c.home == nullptr ? "" : (std::string(c.home) == "@" ? dir / "home" : c.home);
    const std::string chosen = ChooseConfigFolder(exe, c.xdg == nullptr ? nullptr : xdgValue.c_str(),
                                                  c.home == nullptr ? nullptr : homeValue.c_str());
    const std::string expected = std::string(c.expected) == "exe"    ? exe + "/"
                                 : std::string(c.expected) == "xdg"  ? xdgValue + "/lumo/"
                                 : std::string(c.expected) == "home" ? homeValue + "/.config/lumo/"
                                                                     : std::string();
    EXPECT_EQ(chosen, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ConfigFolderChoice,
                         testing::Values(ChoiceCase{"PortableCopy", true, true, "@", "@", "exe"},
                                         ChoiceCase{"ReadOnlyExecutableFolderUsesXdg", false, true, "@", "@", "xdg"},
                                         ChoiceCase{"MissingExecutableFolderUsesXdg", true, false, "@", "@", "xdg"},
                                         ChoiceCase{"NoXdgUsesHome", false, true, nullptr, "@", "home"},
                                         ChoiceCase{"EmptyXdgUsesHome", false, true, "", "@", "home"},
                                         ChoiceCase{"RelativeXdgIsIgnored", false, true, "relative/cfg", "@", "home"},
                                         ChoiceCase{"NothingUsable", false, true, nullptr, nullptr, ""}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(ConfigFolder, EndsInSlash) {
    const std::string folder = ConfigFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
}

TEST(MakeFolders, MakesMissingParentsAndAcceptsExistingFolders) {
    TempDir dir;
    const std::string folder = dir / "a/b/lumo/";
    EXPECT_TRUE(MakeFolders(folder));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_TRUE(MakeFolders(folder));
}

TEST(MakeFolders, FailsWhereAFileStandsInTheWay) {
    TempDir dir;
    dir.Write("file", "x");
    EXPECT_FALSE(MakeFolders(dir / "file/lumo/"));
    EXPECT_FALSE(MakeFolders(""));
}

} // namespace
} // namespace lumo
