#include "convert/FileConversion.h"

#include "convert/Conversions.h"
#include "convert/LineBreaks.h"
#include "support/TempDir.h"

#include "ConvertTestUtil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>

namespace lumo {
namespace {

using test::ReadFile;
using test::TempDir;

// Bytes where the piece boundaries matter: lead bytes, CR, LF, CR LF, LF CR and ASCII mixed.
std::string AwkwardText(unsigned seed, size_t size, bool withNul = false) {
    static const unsigned char pool[] = {'\r', '\n', 'a', ' ', 0x81, 0xA1, 0xB0, 0xB9, 0xFA, 0xEA, 0x40, 0x7E, 0xFE, 0xFF, 0x80};
    std::mt19937 random(seed);
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += static_cast<char>(pool[random() % sizeof pool]);
    }
    if (withNul) {
        text[size / 2] = '\0';
    }
    return text;
}

struct PieceCase {
    const char* name;
    size_t pieceSize;
};

class LineBreakNormalizerTest : public ::testing::TestWithParam<PieceCase> {};

// A CR at the end of one piece with the LF at the start of the next must still give one break, and
// a lead byte must still take its trail byte along across the boundary.
TEST_P(LineBreakNormalizerTest, PiecesGiveTheBytesOfTheWhole) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::string text = AwkwardText(seed, 997);
        LineBreakNormalizer normalizer;
        std::string out;
        for (size_t at = 0; at < text.size(); at += GetParam().pieceSize) {
            normalizer.Feed(std::string_view(text).substr(at, GetParam().pieceSize), out);
        }
        normalizer.Finish(out);
        ASSERT_EQ(test::Hex(out), test::Hex(NormalizeLineBreaks(text))) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LineBreakNormalizerTest,
                         ::testing::Values(PieceCase{"One", 1}, PieceCase{"Two", 2}, PieceCase{"Three", 3},
                                           PieceCase{"Seven", 7}, PieceCase{"Large", 4096}),
                         [](const auto& info) { return info.param.name; });

// The rule byte by byte, as plainly as it can be written: the normalizer skips from break to break
// and counts lead bytes backwards, so it is checked against this on texts where that matters.
std::string PlainLineBreakRule(std::string_view bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x81 && b <= 0xFE) {
            out += bytes.substr(i, 2);
            i += 2;
        } else if (b == '\r' || b == '\n') {
            out += "\r\n";
            i += (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        } else {
            out += bytes[i++];
        }
    }
    return out;
}

// Runs of 0 to 40 lead bytes (odd and even, longer than a machine word) before CR, LF and CR LF.
TEST(LineBreakNormalizerTest, LongRunsOfLeadBytesBeforeBreaksFollowTheRule) {
    // Each run stands after a byte that ends it (a letter, 0x80 or 0xFF, which are no lead bytes)
    // and a few lead bytes before that, so that a machine word can straddle the end of the run.
    for (const std::string leadByte : {"\xB0", "\x81", "\xFE"}) {
        for (const std::string stop : {"a", "\x80", "\xFF"}) {
            for (const char* brk : {"\n", "\r", "\r\n", "\n\r"}) {
                for (int run = 0; run <= 40; ++run) {
                    std::string text = leadByte + leadByte + leadByte + stop;
                    for (int k = 0; k < run; ++k) {
                        text += leadByte;
                    }
                    text += std::string(brk) + text + brk;
                    ASSERT_EQ(test::Hex(NormalizeLineBreaks(text)), test::Hex(PlainLineBreakRule(text)))
                        << "run " << run << " of " << test::Hex(leadByte) << " after " << test::Hex(stop);
                }
            }
        }
    }
    for (unsigned seed = 1; seed <= 50; ++seed) {
        const std::string text = AwkwardText(seed, 3000);
        ASSERT_EQ(test::Hex(NormalizeLineBreaks(text)), test::Hex(PlainLineBreakRule(text))) << "seed " << seed;
    }
}

TEST(LineBreakNormalizerTest, CrAtTheVeryEndIsABreak) {
    LineBreakNormalizer normalizer;
    std::string out;
    normalizer.Feed("a\r", out);
    normalizer.Finish(out);
    EXPECT_EQ(out, "a\r\n");
}

class FileConversionTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(FileConversionTest, StreamGivesTheBytesOfTheWholeTextConversion) {
    TempDir dir;
    const std::string content = AwkwardText(7, 5000) + test::Cp936(u"国语“你好”\n") + "\x81";
    const auto source = dir.Write("in.txt", content);
    for (const auto direction : test::kAllDirections) {
        const auto target = dir / "out.txt";
        {
            const int fd = ::open(source.c_str(), O_RDONLY);
            ASSERT_GE(fd, 0);
            SafeFileWriter writer(target);
            ASSERT_EQ(writer.Open(), WriteStatus::Written);
            EXPECT_EQ(ConvertFileContent(fd, direction, writer, GetParam().pieceSize), StreamResult::Converted);
            ::close(fd);
            ASSERT_EQ(writer.Commit(), WriteStatus::Written);
        }
        EXPECT_EQ(test::Hex(ReadFile(target)), test::Hex(ConvertText(direction, NormalizeLineBreaks(content))))
            << "direction " << DirectionCode(direction);
    }
}

TEST_P(FileConversionTest, NulAnywhereStopsTheStreamAndNothingIsWritten) {
    TempDir dir;
    const auto source = dir.Write("in.txt", AwkwardText(3, 3000, true));
    const auto target = dir.Write("out.txt", "old");
    {
        const int fd = ::open(source.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        SafeFileWriter writer(target);
        ASSERT_EQ(writer.Open(), WriteStatus::Written);
        EXPECT_EQ(ConvertFileContent(fd, ConversionDirection::Gb2312ToBig5, writer, GetParam().pieceSize),
                  StreamResult::HoldsNul);
        ::close(fd);
    }
    EXPECT_EQ(ReadFile(target), "old");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileConversionTest,
                         ::testing::Values(PieceCase{"One", 1}, PieceCase{"Three", 3}, PieceCase{"Large", 1 << 20}),
                         [](const auto& info) { return info.param.name; });

TEST(FileConversionTest, EmptyFileGivesEmptyContent) {
    TempDir dir;
    const auto source = dir.Write("in.txt", "");
    const auto target = dir / "out.txt";
    const int fd = ::open(source.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    SafeFileWriter writer(target);
    ASSERT_EQ(writer.Open(), WriteStatus::Written);
    EXPECT_EQ(ConvertFileContent(fd, ConversionDirection::Big5ToGb2312, writer), StreamResult::Converted);
    ::close(fd);
    ASSERT_EQ(writer.Commit(), WriteStatus::Written);
    EXPECT_EQ(ReadFile(target), "");
}

} // namespace
} // namespace lumo
