#include "batch/PassPoints.h"

#include "convert/CharsetTag.h"
#include "convert/Conversions.h"
#include "convert/LineBreaks.h"
#include "convert/QuoteExchange.h"
#include "convert/SafeWrite.h"
#include "support/Marks.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace lumo {
namespace {

using namespace test; // TempDir, ReadFile and the marks

const std::string kFanBig5 = "\xC1\x63";       // 繁 in Big5
const std::string kTi936 = "\xF3\x77";         // 體 in code page 936
const std::string kTuBig5 = "\xA4\x67";        // 土 in Big5, second byte "g"

ConversionOptions AllOn(OptionState state = OptionState::On) {
    ConversionOptions options;
    options.AlterTag = state;
    options.DoubleQuotation = state;
    options.Quotation = state;
    options.FileName = OptionState::Off;
    return options;
}

struct PassFile {
    const char* name;
    std::string content;
};

void PrintTo(const PassFile& file, std::ostream* out) {
    *out << file.name;
}

// Files that make every pass act and every line rule show.
const PassFile kPassFiles[] = {
    {"Empty", ""},
    {"SingleCrLf", "\r\n"},
    {"MarksWithLfNoFinalBreak",
     kLdq + kNiHao + kRdq + kLsq + "a" + kRsq + "\n" + kLcb + kNiHao + kRcb + kLwb + kRwb + "\n" + kDaiAo},
    {"BreakMix", "a\r\rb\n\rc\r\r\n" + kLdq + "\r" + kLcb + "\n\n"},
    {"LeadByteBeforeBreaks", "\xA1\r" + kLdq + "\xA1\n\xB5\r\n" + kLcb},
    {"PageGb2312", "<html>\n<head>\n<title>" + kLdq + kNiHao + kRdq +
                       "</title>\n"
                       "<META http-equiv=Content-Type content=\"text/html;  charset=gb2312\">\n</head>\n<body>\n" +
                       kLsq + kNiHao + kRsq + "\n</body>\n</html>\n"},
    {"PageBig5", "<html><head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Big5\">\r\n" + kLcb +
                     "x" + kRcb + kLwb + kRwb +
                     "\r\n</HEAD>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                     "charset=big5\">\r\n"},
    {"TagLineWithFanInBig5", "<html>\n<title>" + kFanBig5 + kTuBig5 +
                                 "B2312</title><meta http-equiv=\"Content-Type\" "
                                 "content=\"text/html; charset=gb2312\">" +
                                 kFanBig5 + "\n<body bgcolor=white>\n" + kLcb + kFanBig5 + kRcb},
    {"TagLineWithTiIn936", "<html>\r<title>" + kTi936 +
                               "\xB0\x62IG5</title><META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; "
                               "charset=BIG5\">" +
                               kTi936 + kLcb + "\r<BODY>\r" + kLcb + kTi936 + kRcb + "\r"},
    {"PageInBig5", // 「你好」『國』 and 繁 in Big5, for the directions from Big5
     "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\">" + kFanBig5 +
         "\n</head>\n<body>\xA1\x75\xA7\x41\xA6\x6E\xA1\x76\xA1\x79\xB0\xEA\xA1\x7A</body>"},
    {"PageInGbk", // 「你好」『國』 and 體 in code page 936, traditional forms
     "<html>\r\n<head>\r<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">" + kTi936 +
         "\n</head>\n<body>" + kLcb + kNiHao + kRcb + kLwb + "\x87\xF8" + kRwb + "</body>\n\n"},
    {"TagOnFirstLine", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">" + kLdq},
};

// The passes as they would run on disk, one after the other, around a step that turns the bytes
// the run read into the text it writes.
template <typename Middle>
std::string PassByPassOnDisk(const TempDir& dir, const std::string& content, ConversionDirection direction,
                             const ConversionOptions& options, Middle middle) {
    const auto path = dir.Write("disk.htm", content);
    ExchangeQuotesBeforeConversion(path, direction, options);
    const std::string text = middle(ReadFile(path));
    EXPECT_EQ(WriteFileSafely(path, text), WriteStatus::Written);
    RewriteCharsetTagAfterConversion(path, direction, options);
    ExchangeQuotesAfterConversion(path, direction, options);
    return ReadFile(path);
}

// The same with the pass points on the text in memory and one write.
template <typename Middle>
std::string InMemory(const TempDir& dir, const std::string& content, ConversionDirection direction,
                     const ConversionOptions& options, Middle middle) {
    const auto path = dir.Write("memory.htm", content);
    std::string bytes = ReadFile(path);
    PreConversionPasses(path, bytes, direction, options);
    std::string text = middle(bytes);
    PostConversionPasses(path, text, direction, options);
    EXPECT_EQ(WriteFileSafely(path, text), WriteStatus::Written);
    return ReadFile(path);
}

class PassPointsTest : public ::testing::TestWithParam<PassFile> {};

// With the content written back unchanged between the pass points, each pass point alone must
// give the bytes of its passes on disk.
TEST_P(PassPointsTest, SameBytesAsPassesOnDisk) {
    const auto& file = GetParam();
    TempDir dir;
    const auto keep = [](std::string text) { return text; };
    for (int code = 1; code <= 6; ++code) {
        for (const auto state : {OptionState::On, OptionState::Indeterminate}) {
            const auto direction = DirectionFromCode(code);
            const auto onDisk = PassByPassOnDisk(dir, file.content, direction, AllOn(state), keep);
            const auto inMemory = InMemory(dir, file.content, direction, AllOn(state), keep);
            EXPECT_EQ(inMemory, onDisk) << "direction " << code << ", option state " << static_cast<int>(state);
        }
    }
}

// The whole sequence of a file's conversion: the passes on the text in memory around the line-break
// rule and the conversion, against each pass reading and rewriting the file on disk in turn.
TEST_P(PassPointsTest, ConversionBetweenPassPointsGivesSameBytesAsPassesOnDisk) {
    const auto& file = GetParam();
    TempDir dir;
    for (int code = 1; code <= 6; ++code) {
        const auto direction = DirectionFromCode(code);
        const auto convert = [direction](const std::string& bytes) {
            return ConvertText(direction, NormalizeLineBreaks(bytes));
        };
        const auto onDisk = PassByPassOnDisk(dir, file.content, direction, AllOn(), convert);
        const auto inMemory = InMemory(dir, file.content, direction, AllOn(), convert);
        EXPECT_EQ(inMemory, onDisk) << "direction " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PassPointsTest, ::testing::ValuesIn(kPassFiles),
                         [](const auto& info) { return info.param.name; });

TEST(PreConversionPassesTest, ReadOnlyFileKeepsItsBytes) {
    TempDir dir;
    const std::string content = kLdq + "x\n";
    const auto path = dir.Write("ro.txt", content);
    ::chmod(path.c_str(), 0444);
    std::string bytes = content;
    PreConversionPasses(path, bytes, ConversionDirection::Gb2312ToBig5, AllOn());
    EXPECT_EQ(bytes, content);
}

TEST(PreConversionPassesTest, WritableFileIsExchanged) {
    TempDir dir;
    const std::string content = kLdq + "x\n";
    const auto path = dir.Write("rw.txt", content);
    std::string bytes = content;
    PreConversionPasses(path, bytes, ConversionDirection::Gb2312ToBig5, AllOn());
    EXPECT_EQ(bytes, kLcb + "x\r\n");
    EXPECT_EQ(ReadFile(path), content) << "the pass point works in memory only";
}

TEST(PassPointsTest, OptionsOffLeaveBytesAsTheyAre) {
    TempDir dir;
    const std::string content = "<html>\n<meta http-equiv=\"Content-Type\" content=\"charset=gb2312\">\n" + kLdq;
    const auto path = dir.Write("page.htm", content);
    for (int code = 1; code <= 6; ++code) {
        std::string bytes = content;
        PreConversionPasses(path, bytes, DirectionFromCode(code), ConversionOptions{});
        PostConversionPasses(path, bytes, DirectionFromCode(code), ConversionOptions{});
        EXPECT_EQ(bytes, content) << code;
    }
}

TEST(PassPointsTest, TextWithNulIsLeftAsItIs) {
    TempDir dir;
    const std::string content("<html>\n\xA1\xB8\0\n", 10);
    const auto path = dir.Write("nul.htm", content);
    for (int code = 1; code <= 6; ++code) {
        std::string bytes = content;
        PreConversionPasses(path, bytes, DirectionFromCode(code), AllOn());
        PostConversionPasses(path, bytes, DirectionFromCode(code), AllOn());
        EXPECT_EQ(bytes, content) << code;
    }
}

} // namespace
} // namespace lumo
