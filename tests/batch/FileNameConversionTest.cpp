#include "batch/FileNameConversion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lumo {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    friend void PrintTo(const Utf8Case& row, std::ostream* os) { *os << row.name; }
};

class IsValidUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

// Whether a name is UTF-8 decides between a change of form and a full byte conversion.
TEST_P(IsValidUtf8Test, TellsUtf8FromLegacyBytes) {
    EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Names, IsValidUtf8Test,
    ::testing::Values(Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "plain.txt", true},
                      Utf8Case{"Chinese", "国國.txt", true}, Utf8Case{"FourByte", "\xF0\x9F\x98\x80", true},
                      Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", true},
                      Utf8Case{"GbBytes", "\xB9\xFA.txt", false}, Utf8Case{"Big5Bytes", "\xB0\xEA.txt", false},
                      // GB2312 bytes that happen to start like a UTF-8 lead byte.
                      Utf8Case{"GbLeadLikeUtf8", "\xD6\xD0\xCE\xC4", false}, Utf8Case{"Truncated", "\xE5\x9B", false},
                      Utf8Case{"OverlongSlash", "\xC0\xAF", false},
                      Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", false},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", false}, Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", false},
                      Utf8Case{"StrayContinuation", "a\x80", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo
