#include "batch/ConvertFileList.h"

#include "FakeHost.h"
#include "convert/Errors.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lumo {
namespace {

using test::Box;
using test::Cursor;
using test::FakeFileList;
using test::FakeHost;
using test::FileSizeLimit;
using test::HostCall;
using test::EntriesIn;
using test::ReadFile;
using test::TempDir;
using namespace std::string_literals;

// 国 as GB2312 (code page 936), 國 as Big5 (code page 950) and as GBK (code page 936).
const std::string kGuoGb = "\xB9\xFA";
const std::string kGuoBig5 = "\xB0\xEA";
const std::string kGuoGbk = "\x87\xF8";

const char* const kConfirmText = "为防止可能的意外，在转换文件编码之前请务必对您的原文件进行备份！\n"
                                 "\n"
                                 "如果您还没有对原文件进行备份，请点击“取消”按钮，\n"
                                 "先对原文件进行备份后，再使用本软件进行处理。";

HostCall Confirmation() {
    return Box(kConfirmText, "确定要进行编码转换吗？", MessageButtons::OkCancel, MessageIcon::Information, 2);
}

HostCall Report(const std::string& text) {
    return Box(text, "Lumo", MessageButtons::Ok, MessageIcon::Information, 1);
}

std::string ReportText(int converted) {
    return "编码转换完成！共转换" + std::to_string(converted) + "个文件。";
}

ConversionOptions FileNameOn() {
    ConversionOptions options;
    options.FileName = OptionState::On;
    return options;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Runs f and gives the message of the E it throws; "<no failure>" when it throws nothing.
template <class E> std::string FailureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "<no failure>";
}

// --- Start of a run ---------------------------------------------------------------------------

struct StartCase {
    const char* name;
    ConversionDirection direction;
    int files;
    DialogResult answer;
    std::vector<HostCall> expectedCalls;
    bool converts;
    friend void PrintTo(const StartCase& row, std::ostream* os) { *os << row.name; }
};

class RunStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(RunStartTest, ShowsTheMessagesInOrderAndTouchesFilesOnlyAfterOk) {
    const auto& row = GetParam();
    TempDir dir;
    std::vector<AnsiText> paths;
    for (int i = 0; i < row.files; ++i) {
        paths.push_back(dir.Write(std::to_string(i) + ".txt", kGuoGb + "\n"));
    }
    FakeFileList files(paths);
    FakeHost host;
    host.QueueAnswer(row.answer);

    ConvertFileList(files, row.direction, ConversionOptions{}, host);

    EXPECT_EQ(host.calls, row.expectedCalls);
    for (const auto& path : paths) {
        EXPECT_EQ(ReadFile(path), row.converts ? kGuoBig5 + "\r\n" : kGuoGb + "\n") << path;
    }
    EXPECT_EQ(files.Paths(), paths);
}

const HostCall kNoDirection = Report("请选择要进行的编码转换方式！");

INSTANTIATE_TEST_SUITE_P(
    Messages, RunStartTest,
    ::testing::Values(
        StartCase{"NoDirectionEmptyList", ConversionDirection::None, 0, DialogResult::Ok, {kNoDirection}, false},
        StartCase{"NoDirectionWithFiles", ConversionDirection::None, 2, DialogResult::Ok, {kNoDirection}, false},
        StartCase{"EmptyListIsSilent", ConversionDirection::Gb2312ToBig5, 0, DialogResult::Ok, {}, false},
        StartCase{"CancelChangesNothing",
                  ConversionDirection::Gb2312ToBig5,
                  2,
                  DialogResult::Cancel,
                  {Confirmation()},
                  false},
        StartCase{"OkConvertsAndReports",
                  ConversionDirection::Gb2312ToBig5,
                  2,
                  DialogResult::Ok,
                  {Confirmation(), Cursor(true), Report(ReportText(2)), Cursor(false)},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Failures stop the run ----------------------------------------------------------------------

TEST(ConvertFileListTest, ThirdOfFiveCannotBeOpened) {
    TempDir dir;
    std::vector<AnsiText> paths;
    for (int i = 1; i <= 5; ++i) {
        paths.push_back(dir.Write("国" + std::to_string(i) + ".txt", kGuoGb + "\n"));
    }
    ::unlink(paths[2].c_str());
    FakeFileList files(paths);
    FakeHost host;

    EXPECT_EQ(FailureOf<FileOpenError>(
                  [&] { ConvertFileList(files, ConversionDirection::Gb2312ToBig5, FileNameOn(), host); }),
              "Cannot open file " + paths[2]);

    EXPECT_EQ(host.calls, (std::vector<HostCall>{Confirmation(), Cursor(true), Cursor(false)}))
        << "no report, and the cursor is off before the failure goes on";
    for (int i = 1; i <= 2; ++i) {
        const auto newPath = dir / ("國" + std::to_string(i) + ".txt");
        EXPECT_EQ(ReadFile(newPath), kGuoBig5 + "\r\n");
        EXPECT_FALSE(Exists(paths[i - 1]));
        EXPECT_EQ(files.Entry(i - 1), newPath);
    }
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(files.Entry(i), paths[i]);
    }
    for (int i = 3; i < 5; ++i) {
        EXPECT_EQ(ReadFile(paths[i]), kGuoGb + "\n");
        EXPECT_FALSE(Exists(dir / ("國" + std::to_string(i + 1) + ".txt")));
    }
}

struct ReadOnlyCase {
    const char* name;
    const char* fileName;
    OptionState fileNameOption;
    friend void PrintTo(const ReadOnlyCase& row, std::ostream* os) { *os << row.name; }
};

class ReadOnlyFileTest : public ::testing::TestWithParam<ReadOnlyCase> {};

// Root may write any file; Lumo still refuses a file that has no write bit at all.
TEST_P(ReadOnlyFileTest, StopsWithCannotCreateAndKeepsTheFile) {
    TempDir dir;
    const auto path = dir.Write(GetParam().fileName, "plain\n" + kGuoGb);
    ::chmod(path.c_str(), 0444);
    const auto after = dir.Write("after.txt", kGuoGb);
    FakeFileList files({path, after});
    FakeHost host;
    ConversionOptions options;
    options.FileName = GetParam().fileNameOption;

    EXPECT_EQ(
        FailureOf<FileCreateError>([&] { ConvertFileList(files, ConversionDirection::Gb2312ToBig5, options, host); }),
        "Cannot create file " + path);

    EXPECT_EQ(ReadFile(path), "plain\n" + kGuoGb);
    EXPECT_EQ(ReadFile(after), kGuoGb);
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
    EXPECT_EQ(host.calls, (std::vector<HostCall>{Confirmation(), Cursor(true), Cursor(false)}));
}

INSTANTIATE_TEST_SUITE_P(ReadOnly, ReadOnlyFileTest,
                         ::testing::Values(ReadOnlyCase{"FileNameOff", "国.txt", OptionState::Off},
                                           ReadOnlyCase{"NameConvertsToItself", "plain.txt", OptionState::On}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DiskFullCase {
    const char* name;
    const char* fileName;
    OptionState fileNameOption;
    friend void PrintTo(const DiskFullCase& row, std::ostream* os) { *os << row.name; }
};

class DiskFullTest : public ::testing::TestWithParam<DiskFullCase> {};

TEST_P(DiskFullTest, LeavesTheOldFileWholeAndStops) {
    TempDir dir;
    std::string content;
    for (int i = 0; i < 8000; ++i) {
        content += "line " + std::to_string(i) + " " + kGuoGb + "\n";
    }
    const auto path = dir.Write(GetParam().fileName, content);
    FakeFileList files({path});
    FakeHost host;
    ConversionOptions options;
    options.FileName = GetParam().fileNameOption;

    std::string failure;
    {
        FileSizeLimit limit(4096);
        failure = FailureOf<StreamWriteError>(
            [&] { ConvertFileList(files, ConversionDirection::Gb2312ToBig5, options, host); });
    }

    EXPECT_EQ(failure, "Stream write error");
    EXPECT_EQ(ReadFile(path), content);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "neither a temporary file nor a file under the new name stays";
    EXPECT_EQ(files.Entry(0), path);
    EXPECT_EQ(host.calls, (std::vector<HostCall>{Confirmation(), Cursor(true), Cursor(false)}));
}

INSTANTIATE_TEST_SUITE_P(DiskFull, DiskFullTest,
                         ::testing::Values(DiskFullCase{"InPlace", "a.txt", OptionState::Off},
                                           DiskFullCase{"UnderNewName", "国.txt", OptionState::On}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The file's text --------------------------------------------------------------------------

class EveryDirectionTest : public ::testing::TestWithParam<int> {};

TEST_P(EveryDirectionTest, AsciiGetsCrLfWithoutFinalBreakAndEmptyFileStaysEmpty) {
    TempDir dir;
    const auto ascii = dir.Write("ascii.txt", "one\ntwo\r\nthree");
    const auto empty = dir.Write("empty.txt", "");
    FakeFileList files({ascii, empty});
    FakeHost host;

    ConvertFileList(files, DirectionFromCode(GetParam()), ConversionOptions{}, host);

    EXPECT_EQ(ReadFile(ascii), "one\r\ntwo\r\nthree");
    EXPECT_EQ(ReadFile(empty), "");
    ASSERT_EQ(host.calls.size(), 4u);
    EXPECT_EQ(host.calls[2], Report(ReportText(2)));
}

INSTANTIATE_TEST_SUITE_P(Directions, EveryDirectionTest, ::testing::Range(1, 7),
                         [](const auto& info) { return "Direction" + std::to_string(info.param); });

// A file that holds a NUL (UTF-16, binary) would lose everything after it.
TEST(ConvertFileListTest, FileWithNulIsPassedOverUntouchedAndNamedInTheReport) {
    TempDir dir;
    const auto first = dir.Write("first.txt", kGuoGb);
    const std::string utf16 = "\xFF\xFE\xFD\x56\x0A\x00"s;
    const auto binary = dir.Write("国.txt", utf16);
    const auto last = dir.Write("last.txt", kGuoGb);
    FakeFileList files({first, binary, last});
    FakeHost host;

    ConvertFileList(files, ConversionDirection::Gb2312ToBig5, FileNameOn(), host);

    EXPECT_EQ(ReadFile(binary), utf16);
    EXPECT_FALSE(Exists(dir / "國.txt"));
    EXPECT_EQ(files.Entry(1), binary);
    EXPECT_EQ(ReadFile(first), kGuoBig5);
    EXPECT_EQ(ReadFile(last), kGuoBig5);
    EXPECT_EQ(host.calls[2], Report(ReportText(2) + "\n已跳过（含有 NUL 字节，可能不是文本文件）：" + binary));
}

struct RepeatCase {
    const char* name;
    OptionState fileNameOption;
    // Makes the second entry for the file at first (which may not exist yet in the folder).
    std::function<std::string(const TempDir&, const std::string& first)> secondEntry;
    friend void PrintTo(const RepeatCase& row, std::ostream* os) { *os << row.name; }
};

class RepeatedFileTest : public ::testing::TestWithParam<RepeatCase> {};

// Converting a file twice takes converted text for source text and garbles it.
TEST_P(RepeatedFileTest, IsConvertedOnce) {
    TempDir dir;
    const auto path = dir.Write("国.txt", kGuoGb + "\n");
    const auto second = GetParam().secondEntry(dir, path);
    FakeFileList files({path, second});
    FakeHost host;
    ConversionOptions options;
    options.FileName = GetParam().fileNameOption;

    ConvertFileList(files, ConversionDirection::Gb2312ToBig5, options, host);

    const auto converted = files.Entry(0);
    EXPECT_EQ(ReadFile(converted), kGuoBig5 + "\r\n");
    EXPECT_EQ(files.Entry(1), second);
    EXPECT_EQ(host.calls[2], Report(ReportText(1) + "\n已跳过（本次已处理过这个文件）：" + second));
}

INSTANTIATE_TEST_SUITE_P(Repeats, RepeatedFileTest,
                         ::testing::Values(RepeatCase{"SamePath", OptionState::Off,
                                                      [](const TempDir&, const std::string& p) { return p; }},
                                           RepeatCase{"SamePathRenamedOnTheWay", OptionState::On,
                                                      [](const TempDir&, const std::string& p) { return p; }},
                                           RepeatCase{"SymbolicLink", OptionState::Off,
                                                      [](const TempDir& dir, const std::string& p) {
                                                          const auto link = dir / "link.txt";
                                                          EXPECT_EQ(::symlink(p.c_str(), link.c_str()), 0);
                                                          return link;
                                                      }},
                                           RepeatCase{"HardLink", OptionState::Off,
                                                      [](const TempDir& dir, const std::string& p) {
                                                          const auto link = dir / "link.txt";
                                                          EXPECT_EQ(::link(p.c_str(), link.c_str()), 0);
                                                          return link;
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- File names -------------------------------------------------------------------------------

struct NameCase {
    const char* name;
    int direction;
    std::string oldName;
    std::string content;
    std::string newName;
    std::string newContent;
    friend void PrintTo(const NameCase& row, std::ostream* os) { *os << row.name; }
};

class FileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameTest, ConvertsNameAndContent) {
    const auto& row = GetParam();
    TempDir dir;
    const auto path = dir.Write(row.oldName, row.content);
    const auto other = dir.Write("other.txt", "x");
    FakeFileList files({other, path});
    FakeHost host;

    ConvertFileList(files, DirectionFromCode(row.direction), FileNameOn(), host);

    const auto newPath = dir / row.newName;
    EXPECT_EQ(ReadFile(newPath), row.newContent);
    EXPECT_EQ(Exists(path), row.newName == row.oldName);
    EXPECT_EQ(files.Paths(), (std::vector<AnsiText>{other, newPath})) << "the entry keeps its place";
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
    EXPECT_EQ(host.calls[2], Report(ReportText(2)));
}

INSTANTIATE_TEST_SUITE_P(Names, FileNameTest,
                         ::testing::Values(
                             // A UTF-8 name (the desktop's) changes its characters' form only and stays UTF-8.
                             NameCase{"Utf8ToTraditionalForBig5", 3, "国.txt", kGuoGb, "國.txt", kGuoBig5},
                             NameCase{"Utf8ToTraditionalForGbk", 4, "国.txt", kGuoGb, "國.txt", kGuoGbk},
                             NameCase{"Utf8ToSimplifiedFromBig5", 1, "國.txt", kGuoBig5, "国.txt", kGuoGb},
                             NameCase{"Utf8ToSimplifiedFromGbk", 5, "國.txt", kGuoGbk, "国.txt", kGuoGb},
                             NameCase{"Utf8KeepsFormBig5ToGbk", 2, "国.txt", kGuoBig5, "国.txt", kGuoGbk},
                             NameCase{"Utf8KeepsFormGbkToBig5", 6, "国.txt", kGuoGbk, "国.txt", kGuoBig5},
                             // Any other name is a legacy byte name in the source code page and is converted whole.
                             NameCase{"LegacyGbNameToBig5", 3, kGuoGb + ".txt", kGuoGb, kGuoBig5 + ".txt", kGuoBig5},
                             NameCase{"LegacyGbNameToGbk", 4, kGuoGb + ".txt", kGuoGb, kGuoGbk + ".txt", kGuoGbk},
                             NameCase{"LegacyBig5NameToGb", 1, kGuoBig5 + ".txt", kGuoBig5, kGuoGb + ".txt", kGuoGb},
                             NameCase{"AsciiNameUnchanged", 3, "plain.txt", kGuoGb, "plain.txt", kGuoBig5},
                             NameCase{"NameWithQuestionMarkKept", 3, "a?" + kGuoGb + ".txt", "",
                                      "a?" + kGuoBig5 + ".txt", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertFileListTest, IndeterminateFileNameWorksAsOnAndFoldersKeepTheirNames) {
    TempDir dir;
    std::filesystem::create_directory(dir / "国");
    const auto path = dir.Write("国/国.txt", kGuoGb);
    FakeFileList files({path});
    FakeHost host;
    ConversionOptions options;
    options.FileName = OptionState::Indeterminate;

    ConvertFileList(files, ConversionDirection::Gb2312ToBig5, options, host);

    EXPECT_EQ(files.Entry(0), dir / "国/國.txt");
    EXPECT_EQ(ReadFile(dir / "国/國.txt"), kGuoBig5);
    EXPECT_FALSE(Exists(path));
}

// Both forms of a name can exist side by side; the other file must not be overwritten.
TEST(ConvertFileListTest, NewNameOfAnotherFileKeepsTheOldName) {
    TempDir dir;
    const auto path = dir.Write("国.txt", kGuoGb);
    const auto other = dir.Write("國.txt", "somebody else's file");
    FakeFileList files({path});
    FakeHost host;

    ConvertFileList(files, ConversionDirection::Gb2312ToBig5, FileNameOn(), host);

    EXPECT_EQ(ReadFile(other), "somebody else's file");
    EXPECT_EQ(ReadFile(path), kGuoBig5);
    EXPECT_EQ(files.Entry(0), path);
    EXPECT_EQ(host.calls[2],
              Report(ReportText(1) + "\n已按原文件名转换（新文件名 " + other + " 已被另一个文件占用）：" + path));
}

// 髮 and 發 both simplify to 发. Converted files reach the disk together, so the second file must
// see the first one's new name as taken even before it exists, or it would overwrite it.
TEST(ConvertFileListTest, TwoNamesConvertingToOneNameKeepBothFiles) {
    TempDir dir;
    const auto hair = dir.Write("髮.txt", "hair");
    const auto send = dir.Write("發.txt", "send");
    FakeFileList files({hair, send});
    FakeHost host;

    ConvertFileList(files, ConversionDirection::GbkToGb2312, FileNameOn(), host);

    EXPECT_EQ(ReadFile(dir / "发.txt"), "hair");
    EXPECT_EQ(ReadFile(send), "send");
    EXPECT_FALSE(Exists(hair));
    EXPECT_EQ(files.Entry(0), dir / "发.txt");
    EXPECT_EQ(files.Entry(1), send);
}

// ā (A8 A1) has no place in Big5: its "?" would lose the name for good.
TEST(ConvertFileListTest, NameThatWouldGainAQuestionMarkIsRefused) {
    TempDir dir;
    const auto path = dir.Write("\xA8\xA1.txt", kGuoGb);
    FakeFileList files({path});
    FakeHost host;

    EXPECT_EQ(FailureOf<FileCreateError>(
                  [&] { ConvertFileList(files, ConversionDirection::Gb2312ToBig5, FileNameOn(), host); }),
              "Cannot create file " + dir / "?.txt");

    EXPECT_EQ(ReadFile(path), kGuoGb);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    EXPECT_EQ(files.Entry(0), path);
    EXPECT_EQ(host.calls.back(), Cursor(false));
}

struct ModeCase {
    const char* name;
    unsigned mode;
    bool oldFileStays;
    friend void PrintTo(const ModeCase& row, std::ostream* os) { *os << row.name; }
};

class RenamedFileModeTest : public ::testing::TestWithParam<ModeCase> {};

// The renamed file keeps the old one's permission bits: a private file does not become readable to
// all. A file the user marked read-only is not removed: the converted copy appears beside it.
TEST_P(RenamedFileModeTest, KeepsPermissionBits) {
    TempDir dir;
    const auto path = dir.Write("国.txt", kGuoGb);
    ::chmod(path.c_str(), GetParam().mode);
    FakeFileList files({path});
    FakeHost host;

    ConvertFileList(files, ConversionDirection::Gb2312ToBig5, FileNameOn(), host);

    const auto newPath = dir / "國.txt";
    EXPECT_EQ(ReadFile(newPath), kGuoBig5);
    EXPECT_EQ(ModeOf(newPath), GetParam().mode);
    EXPECT_EQ(Exists(path), GetParam().oldFileStays);
    if (GetParam().oldFileStays) {
        EXPECT_EQ(ReadFile(path), kGuoGb);
    }
    EXPECT_EQ(files.Entry(0), newPath);
    EXPECT_EQ(host.calls, (std::vector<HostCall>{Confirmation(), Cursor(true), Report(ReportText(1)), Cursor(false)}));
}

INSTANTIATE_TEST_SUITE_P(Modes, RenamedFileModeTest,
                         ::testing::Values(ModeCase{"Private", 0600, false}, ModeCase{"Executable", 0755, false},
                                           ModeCase{"ReadOnly", 0444, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo
