// The table-driven conversions must give exactly the bytes of the stepwise reference conversions
// (decode, map, encode over the whole text), on every input: a fault in a table entry, in the
// handling of stray lead bytes or at a block or piece boundary shows up here.
#include "ConvertTestUtil.h"

#include "convert/Conversions.h"
#include "convert/FormMapping.h"
#include "convert/Stepwise.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

namespace lumo {
namespace {

using test::Hex;

class FastPathTest : public ::testing::TestWithParam<ConversionDirection> {
protected:
    static StepwiseConverter& Reference() {
        static StepwiseConverter reference;
        return reference;
    }

    void ExpectSame(const std::string& text) {
        ASSERT_EQ(Hex(ConvertText(GetParam(), text)), Hex(Reference().Convert(GetParam(), text)))
            << "input " << Hex(text);
    }
};

TEST_P(FastPathTest, EverySingleByte) {
    for (unsigned b = 1; b <= 0xFF; ++b) {
        ExpectSame(std::string(1, static_cast<char>(b)));
        ExpectSame(std::string(1, static_cast<char>(b)) + "A\r\n");
    }
}

TEST_P(FastPathTest, EveryDoubleByteCode) {
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x01; trail <= 0xFF; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            ExpectSame(pair);
            ExpectSame(pair + "\r\n");
        }
    }
}

TEST_P(FastPathTest, AllDoubleByteCodesInOneText) {
    std::string text;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x01; trail <= 0xFF; ++trail) {
            text += static_cast<char>(lead);
            text += static_cast<char>(trail);
        }
    }
    ExpectSame(text); // > 64 KB: crosses the conversion's block boundaries
}

TEST_P(FastPathTest, InvalidSequences) {
    const std::vector<std::string> cases = {
        "\x81",         "\xFE",         "\x81\x30",     "\x81\x7F",         "\xA2\xA0\xA4\x40",
        "\x81\x80x",    "\xA3\xC0",     "\xA3\xC0\xA4", "\xC8\x41\xFF\x80", "\xA4\xA4\xA4",
        "\xFF\xFF\x80", "\x80\x81\x80", "ab\xB0\r\n",   "\xB0\xEA\xB0",     "\xFE\xFF\xFE\x40"};
    for (const auto& text : cases) {
        ExpectSame(text);
    }
}

std::string RandomText(std::mt19937& random, std::size_t length) {
    // Mostly lead and trail bytes, with ASCII and line breaks among them, so that pairs, stray leads
    // and unassigned codes all come up often.
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> anyByte(1, 255);
    std::uniform_int_distribution<int> highByte(0x80, 0xFF);
    std::uniform_int_distribution<int> ascii(0x20, 0x7E);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        const int k = kind(random);
        text += static_cast<char>(k < 5 ? highByte(random) : k < 7 ? ascii(random) : k < 8 ? '\n' : anyByte(random));
    }
    return text;
}

TEST_P(FastPathTest, RandomByteStrings) {
    std::mt19937 random(20261215 + static_cast<int>(GetParam()));
    std::uniform_int_distribution<std::size_t> length(0, 48);
    for (int i = 0; i < 3000; ++i) {
        ExpectSame(RandomText(random, length(random)));
    }
}

TEST_P(FastPathTest, LongRandomText) {
    std::mt19937 random(7 + static_cast<int>(GetParam()));
    ExpectSame(RandomText(random, 200000));
}

// A text fed in pieces of any size gives the bytes of the whole text converted at once.
TEST_P(FastPathTest, PiecesGiveTheWholeText) {
    std::mt19937 random(99 + static_cast<int>(GetParam()));
    std::uniform_int_distribution<std::size_t> pieceLength(0, 9);
    for (int i = 0; i < 300; ++i) {
        const std::string text = RandomText(random, 200);
        const std::string whole = ConvertText(GetParam(), text);

        StreamConverter stream(GetParam());
        std::string streamed;
        std::string carried; // the same through UnfinishedTailLength and ConvertAppend
        std::string appended;
        for (std::size_t pos = 0; pos < text.size();) {
            const std::string piece = text.substr(pos, pieceLength(random));
            pos += piece.size();
            stream.Feed(piece, streamed);
            carried += piece;
            const std::size_t hold = UnfinishedTailLength(GetParam(), carried);
            ConvertAppend(GetParam(), std::string_view(carried).substr(0, carried.size() - hold), appended);
            carried.erase(0, carried.size() - hold);
        }
        stream.Finish(streamed);
        ConvertAppend(GetParam(), carried, appended);
        ASSERT_EQ(Hex(streamed), Hex(whole)) << Hex(text);
        ASSERT_EQ(Hex(appended), Hex(whole)) << Hex(text);
    }
}

TEST_P(FastPathTest, NulInAPieceEndsTheText) {
    StreamConverter stream(GetParam());
    std::string out;
    stream.Feed("ab\xB9", out);
    stream.Feed(std::string("\xFA"
                            "c\0\xB0\xEA",
                            5),
                out);
    EXPECT_TRUE(stream.Ended());
    stream.Feed("more", out);
    stream.Finish(out);
    EXPECT_EQ(Hex(out), Hex(ConvertText(GetParam(), "ab\xB9\xFA"
                                                    "c")));
}

INSTANTIATE_TEST_SUITE_P(Directions, FastPathTest, ::testing::ValuesIn(test::kAllDirections),
                         [](const auto& info) { return test::DirectionName(info.param); });

} // namespace
} // namespace lumo

namespace lumo {
namespace {

// The tables are built on first use; several threads asking at once must all get whole tables.
// (Under CTest this runs in a fresh process, so the first calls really race.)
TEST(SharedTablesTest, ThreadsConvertingAtOnceAgreeWithTheReference) {
    const std::string text = "\xB9\xFA\xB0\xEA\x87\xF8 ok\r\n\xA4\xA8\xA1\xA3\xC0";
    std::vector<std::string> results(12);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&, i] {
            results[i] = ConvertText(test::kAllDirections[i % 6], text) + "|" + MapFormUtf8("国", i % 2 == 0);
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    StepwiseConverter reference;
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(Hex(results[i]), Hex(reference.Convert(test::kAllDirections[i % 6], text) + "|" +
                                       (i % 2 == 0 ? "國" : "国")));
    }
}

} // namespace
} // namespace lumo
