// lumoconv run as a program: its options, exit status, output and the files it leaves.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace lumo {
namespace {

using test::ReadFile;
using test::TempDir;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs lumoconv with args (a shell word list) in dir, standard input from /dev/null; environment
// holds NAME=value words to set for it.
Result RunLumoconv(const TempDir& dir, const std::string& args, const std::string& environment = "") {
    const std::string command = "cd '" + dir.Path() + "' && " + environment + " '" LUMOCONV_PATH "' " + args + " </dev/null >'" +
                                dir.Path() + ".out' 2>'" + dir.Path() + ".err'";
    const int raw = std::system(command.c_str());
    Result result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadFile(dir.Path() + ".out");
    result.err = ReadFile(dir.Path() + ".err");
    return result;
}

struct CliCase {
    const char* name;
    std::string args;        // the file a.txt is made in the folder first
    int status;              // expected exit status
    std::string before;      // a.txt before
    std::string after;       // a.txt after
    std::string outContains; // expected in standard output ("" for nothing)
    bool errEmpty;           // standard error stays empty
    friend void PrintTo(const CliCase& row, std::ostream* os) { *os << row.name; }
};

class LumoconvTest : public ::testing::TestWithParam<CliCase> {};

TEST_P(LumoconvTest, ExitStatusOutputAndFile) {
    const auto& row = GetParam();
    TempDir dir;
    dir.Write("a.txt", row.before);
    const auto result = RunLumoconv(dir, row.args);
    EXPECT_EQ(result.status, row.status) << result.err;
    EXPECT_EQ(ReadFile(dir / "a.txt"), row.after);
    if (row.outContains.empty()) {
        EXPECT_EQ(result.out, "");
    } else {
        EXPECT_NE(result.out.find(row.outContains), std::string::npos) << result.out;
    }
    EXPECT_EQ(result.err.empty(), row.errEmpty) << result.err;
}

const std::string kGb = "\xB9\xFA\n\xB9\xFA";     // 国 LF 国, GB2312
const std::string kBig5 = "\xB0\xEA\r\n\xB0\xEA"; // 國 CR LF 國, Big5
const std::string kReport1 = "编码转换完成！共转换1个文件。\n";

INSTANTIATE_TEST_SUITE_P(
    Cli, LumoconvTest,
    ::testing::Values(CliCase{"ConvertsWithYes", "-y -d 3 a.txt", 0, kGb, kBig5, kReport1, true},
                      CliCase{"AttachedDirection", "-yd3 a.txt", 0, kGb, kBig5, kReport1, true},
                      CliCase{"LongOptions", "--direction=1 --yes a.txt", 0, kBig5, "\xB9\xFA\r\n\xB9\xFA", kReport1,
                              true},
                      CliCase{"OptionsAfterFiles", "a.txt --direction 3 -y", 0, kGb, kBig5, kReport1, true},
                      CliCase{"RepeatedFileNamedInReport", "-y -d 3 a.txt a.txt", 0, kGb, kBig5,
                              "编码转换完成！共转换1个文件。\n已跳过", true},
                      CliCase{"RefusesWithoutTerminal", "-d 3 a.txt", 2, kGb, kGb, "", false},
                      CliCase{"MissingFileFails", "-y -d 3 a.txt missing.txt", 1, kGb, kBig5, "", false},
                      CliCase{"NoDirection", "-y a.txt", 2, kGb, kGb, "", false},
                      CliCase{"DirectionOutOfRange", "-y -d 7 a.txt", 2, kGb, kGb, "", false},
                      CliCase{"DirectionNotANumber", "-y -d 3x a.txt", 2, kGb, kGb, "", false},
                      CliCase{"NoFiles", "-y -d 3", 2, kGb, kGb, "", false},
                      CliCase{"UnknownOption", "-y -d 3 --bogus a.txt", 2, kGb, kGb, "", false},
                      CliCase{"Help", "--help", 0, kGb, kGb, "6  GBK → Big5", true},
                      CliCase{"Version", "--version", 0, kGb, kGb, "lumoconv 2.0\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LumoconvFileNameTest, FileNameOptionRenamesTheFile) {
    TempDir dir;
    dir.Write("国.txt", kGb);
    const auto result = RunLumoconv(dir, "-y -d 3 --file-name 国.txt");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadFile(dir / "國.txt"), kBig5);
    EXPECT_EQ(ReadFile(dir / "国.txt"), "<missing>");
}

TEST(LumoconvFailureTest, FailureGoesToStandardErrorWithThePath) {
    TempDir dir;
    const auto result = RunLumoconv(dir, "-y -d 3 missing.txt");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "lumoconv: Cannot open file missing.txt\n");
    EXPECT_EQ(result.out, "");
}

// Without its dictionaries the conversion cannot run; the file must not be written.
TEST(LumoconvFailureTest, MissingDictionariesFailAndLeaveTheFile) {
    TempDir dir;
    dir.Write("a.txt", kGb);
    const auto result = RunLumoconv(dir, "-y -d 3 a.txt", "LUMO_OPENCC_DIR=/nonexistent");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(ReadFile(dir / "a.txt"), kGb);
    EXPECT_EQ(result.err.rfind("lumoconv: ", 0), 0u) << result.err;
    EXPECT_EQ(result.out, "");
}

} // namespace
} // namespace lumo
