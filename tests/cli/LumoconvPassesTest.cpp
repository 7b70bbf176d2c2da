// lumoconv's pass options reach the file passes: run as a program on a small web page.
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

// Runs lumoconv with args in dir; returns its exit status.
int RunLumoconvIn(const TempDir& dir, const std::string& args) {
    const std::string command =
        "cd '" + dir.Path() + "' && '" LUMOCONV_PATH "' " + args + " </dev/null >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string Page(const std::string& charset, const std::string& body, const char* br) {
    return std::string("<html>") + br + "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset +
           "\">" + br + body;
}

const std::string kGbBody = "\xA1\xB0\xC4\xE3\xBA\xC3\xA1\xB1\xA1\xAE\xC4\xE3\xA1\xAF";       // “你好”‘你’
const std::string kBig5Plain = "\xA1\xA7\xA7\x41\xA6\x6E\xA1\xA8\xA1\xA5\xA7\x41\xA1\xA6";    // the same in Big5
const std::string kBig5Brackets = "\xA1\x75\xA7\x41\xA6\x6E\xA1\x76\xA1\x79\xA7\x41\xA1\x7A"; // 「你好」『你』

struct PassOptionCase {
    const char* name;
    std::string args;
    std::string before;
    std::string after;
    friend void PrintTo(const PassOptionCase& row, std::ostream* os) { *os << row.name; }
};

class LumoconvPassesTest : public ::testing::TestWithParam<PassOptionCase> {};

TEST_P(LumoconvPassesTest, OptionsDriveThePasses) {
    const auto& row = GetParam();
    TempDir dir;
    dir.Write("page.htm", row.before);
    EXPECT_EQ(RunLumoconvIn(dir, row.args + " page.htm"), 0);
    EXPECT_EQ(ReadFile(dir / "page.htm"), row.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, LumoconvPassesTest,
    ::testing::Values(
        PassOptionCase{"NoPassOptions", "-y -d 3", Page("gb2312", kGbBody, "\n"), Page("gb2312", kBig5Plain, "\r\n")},
        PassOptionCase{"AlterTagOnly", "-y -d 3 --alter-tag", Page("gb2312", kGbBody, "\n"),
                       Page("big5", kBig5Plain, "\r\n") + "\r\n"},
        PassOptionCase{"DoubleQuotationOnly", "-y -d 3 --double-quotation", Page("gb2312", kGbBody, "\n"),
                       Page("gb2312", "\xA1\x75\xA7\x41\xA6\x6E\xA1\x76\xA1\xA5\xA7\x41\xA1\xA6", "\r\n") + "\r\n"},
        PassOptionCase{"QuotationOnly", "-y -d 3 --quotation", Page("gb2312", kGbBody, "\n"),
                       Page("gb2312", "\xA1\xA7\xA7\x41\xA6\x6E\xA1\xA8\xA1\x79\xA7\x41\xA1\x7A", "\r\n") + "\r\n"},
        PassOptionCase{"AllToBig5", "-y -d 3 --alter-tag --double-quotation --quotation", Page("gb2312", kGbBody, "\n"),
                       Page("big5", kBig5Brackets, "\r\n") + "\r\n"},
        PassOptionCase{"AllToGb2312", "-y -d 1 --alter-tag --double-quotation --quotation",
                       Page("big5", kBig5Brackets, "\n"), Page("GB2312", kGbBody, "\r\n") + "\r\n"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace lumo
