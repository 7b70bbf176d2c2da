#include "settings/Settings.h"

#include "convert/Errors.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumo {

// Printed by gtest when a comparison fails.
void PrintTo(const StoredSettings& s, std::ostream* os) {
    *os << "{page " << s.activePageIndex << ", alterTag " << s.alterTag << ", doubleQuotation " << s.doubleQuotation
        << ", quotation " << s.quotation << ", fileName " << static_cast<int>(s.fileName) << ", direction "
        << DirectionCode(s.direction) << "}";
}

bool operator==(const StoredSettings& a, const StoredSettings& b) {
    return a.activePageIndex == b.activePageIndex && a.alterTag == b.alterTag &&
           a.doubleQuotation == b.doubleQuotation && a.quotation == b.quotation && a.fileName == b.fileName &&
           a.direction == b.direction;
}

namespace {

using test::FileSizeLimit;
using test::ReadFile;
using test::TempDir;

// ---- Settings path ------------------------------------------------------------------------------

struct PathCase {
    const char* name;
    const char* executable;
    const char* expected;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPathTest, NamedAfterExecutable) {
    EXPECT_EQ(SettingsPath("/home/u/.config/lumo/", GetParam().executable), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Executables, SettingsPathTest,
    ::testing::Values(PathCase{"NoExtension", "/usr/bin/lumo", "/home/u/.config/lumo/lumo.INI"},
                      PathCase{"ExtensionReplaced", "/opt/Conv.exe", "/home/u/.config/lumo/Conv.INI"},
                      PathCase{"OnlyLastExtension", "/opt/lumo.2.bin", "/home/u/.config/lumo/lumo.2.INI"},
                      PathCase{"DotInFolderIsNoExtension", "/opt/lumo.d/lumo", "/home/u/.config/lumo/lumo.INI"},
                      PathCase{"TrailingDot", "/opt/lumo.", "/home/u/.config/lumo/lumo.INI"},
                      PathCase{"BareName", "lumo", "/home/u/.config/lumo/lumo.INI"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Reading ------------------------------------------------------------------------------------

StoredSettings With(void (*change)(StoredSettings&)) {
    StoredSettings s;
    change(s);
    return s;
}

struct ReadCase {
    const char* name;
    std::string file; // content of the settings file; "<none>" for no file
    StoredSettings expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadSettingsTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadSettingsTest, AppliesEachKeyOnItsOwn) {
    TempDir dir;
    const std::string path = dir / "lumo.INI";
    if (GetParam().file != "<none>") {
        dir.Write("lumo.INI", GetParam().file);
    }
    EXPECT_EQ(ReadSettings(IniFile(path)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadSettingsTest,
    ::testing::Values(
        ReadCase{"NoFileGivesAboutPageAndDefaults", "<none>",
                 StoredSettings{4, true, true, false, OptionState::Indeterminate, ConversionDirection::None}},
        ReadCase{"EmptyFile", "", StoredSettings{}},
        ReadCase{"OtherSectionOnly", "[Other]\r\nRb=3\r\nActivePageIndex=1\r\n", StoredSettings{}},
        ReadCase{"AllKeys",
                 "[Option]\r\nActivePageIndex=0\r\nRb=3\r\nChkAlterTag=0\r\nChkDoubleQuotation=0\r\n"
                 "ChkQuotation=1\r\nChkFileName=1\r\n",
                 StoredSettings{0, false, false, true, OptionState::On, ConversionDirection::Gb2312ToBig5}},
        ReadCase{"RbZeroSelectsNone", "[Option]\r\nRb=0\r\n", StoredSettings{}},
        ReadCase{"RbSevenSelectsNone", "[Option]\r\nRb=7\r\n", StoredSettings{}},
        ReadCase{"RbWordSelectsNone", "[Option]\r\nRb=big5\r\n", StoredSettings{}},
        ReadCase{"RbSix", "[Option]\r\nRb=6\r\n",
                 With([](StoredSettings& s) { s.direction = ConversionDirection::GbkToBig5; })},
        ReadCase{"PageNineShowsNone", "[Option]\r\nActivePageIndex=9\r\n",
                 With([](StoredSettings& s) { s.activePageIndex = -1; })},
        ReadCase{"PageMinusOneShowsNone", "[Option]\r\nActivePageIndex=-1\r\n",
                 With([](StoredSettings& s) { s.activePageIndex = -1; })},
        ReadCase{"PageFiveShowsNone", "[Option]\r\nActivePageIndex=5\r\n",
                 With([](StoredSettings& s) { s.activePageIndex = -1; })},
        ReadCase{"PageHexZeroX", "[Option]\r\nActivePageIndex=0x2\r\n",
                 With([](StoredSettings& s) { s.activePageIndex = 2; })},
        ReadCase{"PageHexDollar", "[Option]\r\nActivePageIndex=$2\r\n",
                 With([](StoredSettings& s) { s.activePageIndex = 2; })},
        ReadCase{"PageWordGivesAboutPage", "[Option]\r\nActivePageIndex=help\r\n", StoredSettings{}},
        ReadCase{"AlterTagTwoIsOn", "[Option]\r\nChkAlterTag=2\r\n", StoredSettings{}},
        ReadCase{"AlterTagYesGivesDefaultOn", "[Option]\r\nChkAlterTag=yes\r\n", StoredSettings{}},
        ReadCase{"AlterTagZeroIsOff", "[Option]\r\nChkAlterTag=0\r\n",
                 With([](StoredSettings& s) { s.alterTag = false; })},
        ReadCase{"EmptyQuotationGivesDefaultOff", "[Option]\r\nChkQuotation=\r\n", StoredSettings{}},
        ReadCase{"QuotationMinusOneIsOn", "[Option]\r\nChkQuotation=-1\r\n",
                 With([](StoredSettings& s) { s.quotation = true; })},
        ReadCase{"KeyNamesInOtherCase", "[option]\r\nchkquotation=1\r\nCHKALTERTAG=0\r\nrB=4\r\n",
                 With([](StoredSettings& s) {
                     s.quotation = true;
                     s.alterTag = false;
                     s.direction = ConversionDirection::Gb2312ToGbk;
                 })},
        ReadCase{"QuotedValues", "[Option]\r\nActivePageIndex=\"1\"\r\nRb='5'\r\nChkDoubleQuotation=\"0\"\r\n",
                 With([](StoredSettings& s) {
                     s.activePageIndex = 1;
                     s.direction = ConversionDirection::GbkToGb2312;
                     s.doubleQuotation = false;
                 })},
        // Only the first 2047 characters count: 2047 zeros, the "3" after them is never read.
        ReadCase{"ValueLongerThan2047Characters",
                 "[Option]\r\nActivePageIndex=" + std::string(kMaxIniValueBytes, '0') + "3\r\n",
                 With([](StoredSettings& s) { s.activePageIndex = 0; })},
        ReadCase{"FileNameOff", "[Option]\r\nChkFileName=0\r\n",
                 With([](StoredSettings& s) { s.fileName = OptionState::Off; })},
        ReadCase{"FileNameOn", "[Option]\r\nChkFileName=1\r\n",
                 With([](StoredSettings& s) { s.fileName = OptionState::On; })},
        ReadCase{"FileNameOtherNumberIsOn", "[Option]\r\nChkFileName=5\r\n",
                 With([](StoredSettings& s) { s.fileName = OptionState::On; })},
        ReadCase{"FileNameNegativeIsOn", "[Option]\r\nChkFileName=-2\r\n",
                 With([](StoredSettings& s) { s.fileName = OptionState::On; })},
        ReadCase{"FileNameWordGivesIndeterminate", "[Option]\r\nChkFileName=off\r\n", StoredSettings{}},
        ReadCase{"BadValueSpoilsOnlyItsKey", "[Option]\r\nActivePageIndex=zz\r\nChkAlterTag=0\r\nRb=1 \r\n",
                 With([](StoredSettings& s) {
                     s.alterTag = false;
                     s.direction = ConversionDirection::Big5ToGb2312;
                 })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadSettingsTest, UnreadableFileGivesDefaults) {
    TempDir dir;
    ::mkdir((dir / "lumo.INI").c_str(), 0755); // a folder where the file should be
    EXPECT_EQ(ReadSettings(IniFile(dir / "lumo.INI")), StoredSettings{});
}

// ---- Writing ------------------------------------------------------------------------------------

TEST(WriteSettingsTest, NewFileHoldsTheSixKeysInOrder) {
    TempDir dir;
    IniFile ini(dir / "lumo.INI");
    StoredSettings values;
    values.activePageIndex = 0;
    values.direction = ConversionDirection::Gb2312ToBig5;
    WriteSettings(ini, values);
    EXPECT_EQ(ReadFile(dir / "lumo.INI"), "[Option]\r\nActivePageIndex=0\r\nRb=3\r\nChkAlterTag=1\r\n"
                                          "ChkDoubleQuotation=1\r\nChkQuotation=0\r\nChkFileName=2\r\n");
}

TEST(WriteSettingsTest, NoDirectionWritesNoRb) {
    TempDir dir;
    IniFile ini(dir / "lumo.INI");
    WriteSettings(ini, StoredSettings{});
    EXPECT_EQ(ReadFile(dir / "lumo.INI"), "[Option]\r\nActivePageIndex=4\r\nChkAlterTag=1\r\n"
                                          "ChkDoubleQuotation=1\r\nChkQuotation=0\r\nChkFileName=2\r\n");
}

TEST(WriteSettingsTest, RoundTripsEveryValue) {
    TempDir dir;
    IniFile ini(dir / "lumo.INI");
    const StoredSettings values{-1, false, true, true, OptionState::Off, ConversionDirection::Big5ToGbk};
    WriteSettings(ini, values);
    EXPECT_EQ(ReadSettings(ini), values);
}

struct KeepCase {
    const char* name;
    std::string before;
    std::string after;
};

void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteSettingsKeepsTest : public ::testing::TestWithParam<KeepCase> {};

// The close writes page 1, no direction, ChkAlterTag off, ChkDoubleQuotation on, ChkQuotation on,
// ChkFileName on.
TEST_P(WriteSettingsKeepsTest, OtherLinesStayByteForByte) {
    TempDir dir;
    const auto path = dir.Write("lumo.INI", GetParam().before);
    IniFile ini(path);
    WriteSettings(ini, StoredSettings{1, false, true, true, OptionState::On, ConversionDirection::None});
    EXPECT_EQ(ReadFile(path), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WriteSettingsKeepsTest,
    ::testing::Values(KeepCase{"RbWordKeptWhenNoneSelected",
                               "[Option]\r\nActivePageIndex=4\r\nRb=big5\r\nChkAlterTag=1\r\nChkDoubleQuotation=1\r\n"
                               "ChkQuotation=0\r\nChkFileName=2\r\n",
                               "[Option]\r\nActivePageIndex=1\r\nRb=big5\r\nChkAlterTag=0\r\nChkDoubleQuotation=1\r\n"
                               "ChkQuotation=1\r\nChkFileName=1\r\n"},
                      KeepCase{"OtherSectionsAndKeys",
                               "; written by hand\n[Window]\nLeft = 10\nTop='20'\n\n[option]\nrb=7\nExtra = keep me \n"
                               "chkquotation = \"0\"\n\n[Tail]\r\nZ=1",
                               "; written by hand\n[Window]\nLeft = 10\nTop='20'\n\n[option]\nrb=7\nExtra = keep me \n"
                               "chkquotation = 1\nActivePageIndex=1\r\nChkAlterTag=0\r\nChkDoubleQuotation=1\r\n"
                               "ChkFileName=1\r\n\n[Tail]\r\nZ=1"},
                      KeepCase{"SectionAddedAfterOthers", "[Window]\r\nLeft=10",
                               "[Window]\r\nLeft=10\r\n[Option]\r\nActivePageIndex=1\r\nChkAlterTag=0\r\n"
                               "ChkDoubleQuotation=1\r\nChkQuotation=1\r\nChkFileName=1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriteSettingsTest, ReadOnlyFileFailsAtFirstKeyAndStaysUnchanged) {
    TempDir dir;
    const std::string content = "[Option]\r\nActivePageIndex=2\r\n";
    const auto path = dir.Write("lumo.INI", content);
    ::chmod(path.c_str(), 0444);
    IniFile ini(path);
    try {
        WriteSettings(ini, StoredSettings{});
        FAIL() << "a read-only settings file must not be written";
    } catch (const SettingsWriteError& e) {
        EXPECT_STREQ(e.what(), ("Unable to write to " + path).c_str());
    }
    EXPECT_EQ(ReadFile(path), content);
}

// The disk fills after the second key: the first two keys are in the file, the others are not, and
// the failure names the settings file.
TEST(WriteSettingsTest, FailurePartWayKeepsKeysBeforeItAndWritesNoneAfter) {
    TempDir dir;
    IniFile ini(dir / "lumo.INI");
    StoredSettings values;
    values.activePageIndex = 0;
    values.direction = ConversionDirection::Gb2312ToBig5;
    const std::string twoKeys = "[Option]\r\nActivePageIndex=0\r\nRb=3\r\n";
    std::string message;
    {
        FileSizeLimit limit(twoKeys.size() + 4);
        try {
            WriteSettings(ini, values);
        } catch (const SettingsWriteError& e) {
            message = e.what();
        }
    }
    EXPECT_EQ(message, "Unable to write to " + dir / "lumo.INI");
    EXPECT_EQ(ReadFile(dir / "lumo.INI"), twoKeys);
}

} // namespace
} // namespace lumo
