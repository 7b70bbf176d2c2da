#include "convert/LineBreaks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lumo {
namespace {

struct LineBreakCase {
    const char* name;
    std::string input;
    std::string expected;
    friend void PrintTo(const LineBreakCase& row, std::ostream* os) { *os << row.name; }
};

class LineBreaksTest : public ::testing::TestWithParam<LineBreakCase> {};

TEST_P(LineBreaksTest, MakesEveryBreakCrLf) {
    EXPECT_EQ(NormalizeLineBreaks(GetParam().input), GetParam().expected);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Rules, LineBreaksTest,
    ::testing::Values(LineBreakCase{"Empty", "", ""}, LineBreakCase{"NoBreak", "abc", "abc"},
                      LineBreakCase{"CrLfStays", "a\r\nb\r\n", "a\r\nb\r\n"}, LineBreakCase{"LoneLf", "a\nb", "a\r\nb"},
                      LineBreakCase{"LoneCr", "a\rb", "a\r\nb"},
                      LineBreakCase{"LfCrIsTwoBreaks", "a\n\rb", "a\r\n\r\nb"},
                      LineBreakCase{"CrCrLfIsTwoBreaks", "a\r\r\nb", "a\r\n\r\nb"},
                      LineBreakCase{"OnlyBreaks", "\n\n\r", "\r\n\r\n\r\n"},
                      LineBreakCase{"FinalBreakNotAddedNorRemoved", "one\ntwo", "one\r\ntwo"},
                      // The byte after a lead byte belongs to the character, even when it is LF or CR.
                      LineBreakCase{"LeadByteTakesLfAlong",
                                    "\xB9\x0A"
                                    "x\n",
                                    "\xB9\x0A"
                                    "x\r\n"},
                      LineBreakCase{"LeadByteTakesCrAlong", "\xB9\x0D\x0A", "\xB9\x0D\x0D\x0A"},
                      LineBreakCase{"LowestLeadByte", "\x81\x0Ax", "\x81\x0Ax"},
                      LineBreakCase{"HighestLeadByte", "\xFE\x0Dx", "\xFE\x0Dx"},
                      LineBreakCase{"TrailByteInLeadRangeIsNotALead", "\xB9\xFA\n", "\xB9\xFA\r\n"},
                      LineBreakCase{"Byte80IsNoLead", "\x80\n", "\x80\r\n"},
                      LineBreakCase{"ByteFFIsNoLead", "\xFF\r", "\xFF\r\n"},
                      LineBreakCase{"LeadByteAtEndKept", "a\xB9", "a\xB9"},
                      LineBreakCase{"NulIsAnOrdinaryByte", "a\0\nb"s, "a\0\r\nb"s}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo
