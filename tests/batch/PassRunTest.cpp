// Whole runs with every option on: the passes, the line-break rule and the conversion together,
// checked byte for byte.
#include "FakeHost.h"
#include "batch/ConvertFileList.h"
#include "batch/VectorFileList.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>

namespace lumo {
namespace {

using test::ReadFile;
using test::TempDir;

// The same page in the three encodings, LF breaks, no break after the last line.
std::string Page(const std::string& charset, const std::string& body) {
    return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset +
           "\">\n</head>\n<body>" + body + "</body>";
}
std::string CrLfPage(const std::string& charset, const std::string& body) {
    return "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset +
           "\">\r\n</head>\r\n<body>" + body + "</body>";
}

// “你好”‘国’ in GB2312; 「你好」『國』 in code page 936 and in Big5.
const std::string kGbBody = "\xA1\xB0\xC4\xE3\xBA\xC3\xA1\xB1\xA1\xAE\xB9\xFA\xA1\xAF";
const std::string kGbkBody = "\xA1\xB8\xC4\xE3\xBA\xC3\xA1\xB9\xA1\xBA\x87\xF8\xA1\xBB";
const std::string kBig5Body = "\xA1\x75\xA7\x41\xA6\x6E\xA1\x76\xA1\x79\xB0\xEA\xA1\x7A";

struct RunCase {
    const char* name;
    int direction;
    std::string before;
    std::string after;
    friend void PrintTo(const RunCase& row, std::ostream* os) { *os << row.name; }
};

class PassRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(PassRunTest, AllOptionsOn) {
    const auto& row = GetParam();
    TempDir dir;
    const auto path = dir.Write("page.htm", row.before);
    VectorFileList files({path});
    test::FakeHost host;
    ConversionOptions options;
    options.AlterTag = OptionState::On;
    options.DoubleQuotation = OptionState::On;
    options.Quotation = OptionState::Indeterminate;
    options.FileName = OptionState::On;
    ConvertFileList(files, DirectionFromCode(row.direction), options, host);
    EXPECT_EQ(ReadFile(path), row.after);
    EXPECT_EQ(files.Paths(), std::vector<AnsiText>{path});
}

INSTANTIATE_TEST_SUITE_P(
    Directions, PassRunTest,
    ::testing::Values(
        // GB2312 → Big5: the marks become corner brackets in code page 936 first, so Big5 gets
        // A1 75 and A1 76 around 你好; the tag says big5. The passes end every line with CR LF.
        RunCase{"Gb2312ToBig5", 3, Page("gb2312", kGbBody), CrLfPage("big5", kBig5Body) + "\r\n"},
        // GB2312 → GBK: marks exchanged, the tag stays (it is rewritten only between GB2312 and Big5).
        RunCase{"Gb2312ToGbk", 4, Page("gb2312", kGbBody), CrLfPage("gb2312", kGbkBody) + "\r\n"},
        // Big5 → GB2312: the corner brackets come out in code page 936 and are then exchanged.
        RunCase{"Big5ToGb2312", 1, Page("Big5", kBig5Body), CrLfPage("GB2312", kGbBody) + "\r\n"},
        RunCase{"GbkToGb2312", 5, Page("gbk", kGbkBody), CrLfPage("gbk", kGbBody) + "\r\n"},
        // Big5 ↔ GBK: no pass acts, so no break is added after the last line.
        RunCase{"Big5ToGbk", 2, Page("big5", kBig5Body), CrLfPage("big5", kGbkBody)},
        RunCase{"GbkToBig5", 6, Page("gbk", kGbkBody), CrLfPage("gbk", kBig5Body)}),
    [](const auto& info) { return info.param.name; });

// A read-only file whose name changes: the exchange before the conversion could not have rewritten
// it, so its marks reach the conversion as they are; the new file's passes act as on any file.
TEST(PassRunTest, ReadOnlyFileUnderNewNameGetsNoExchangeBeforeConversion) {
    TempDir dir;
    const std::string content = Page("gb2312", kGbBody);
    const auto path = dir.Write("\xE5\x9B\xBD.htm", content); // 国.htm
    ::chmod(path.c_str(), 0444);
    VectorFileList files({path});
    test::FakeHost host;
    ConversionOptions options;
    options.AlterTag = OptionState::On;
    options.DoubleQuotation = OptionState::On;
    options.Quotation = OptionState::On;
    options.FileName = OptionState::On;
    ConvertFileList(files, ConversionDirection::Gb2312ToBig5, options, host);
    const auto newPath = dir / "\xE5\x9C\x8B.htm"; // 國.htm
    EXPECT_EQ(files.Paths(), std::vector<AnsiText>{newPath});
    EXPECT_EQ(ReadFile(path), content) << "the read-only file stays as it was";
    // “你好”‘國’ in Big5 keep their quotation marks; the tag is rewritten.
    EXPECT_EQ(ReadFile(newPath), CrLfPage("big5", "\xA1\xA7\xA7\x41\xA6\x6E\xA1\xA8\xA1\xA5\xB0\xEA\xA1\xA6") + "\r\n");
}

} // namespace
} // namespace lumo
