#include "convert/Lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {
namespace {

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, SplitsAtEveryKindOfBreak) {
    const auto& c = GetParam();
    const auto views = SplitLines(c.text);
    const std::vector<std::string> got(views.begin(), views.end());
    EXPECT_EQ(got, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, SplitLinesTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"SingleCrLf", "\r\n", {""}},
                      SplitCase{"NoFinalBreak", "a\nb", {"a", "b"}}, SplitCase{"FinalBreakAddsNoLine", "a\r\n", {"a"}},
                      SplitCase{"LoneCr", "a\rb\r", {"a", "b"}}, SplitCase{"LfCrEndsTwoLines", "a\n\rb", {"a", "", "b"}},
                      SplitCase{"CrCrLfEndsTwoLines", "a\r\r\nb", {"a", "", "b"}},
                      SplitCase{"TwoBreaksAtEndGiveOneEmptyLine", "a\n\n", {"a", ""}},
                      SplitCase{"EmptyMiddleLine", "a\r\n\r\nb\r\n", {"a", "", "b"}},
                      SplitCase{"NulEndsText", std::string("a\nb\0c\nd", 7), {"a", "b"}},
                      // A trail byte equal to CR or LF cannot occur in code page 936 or 950, so
                      // the split need not know about two-byte characters.
                      SplitCase{"TwoByteCharactersKept", "\xB9\xFA\r\n\xB0\xEA", {"\xB9\xFA", "\xB0\xEA"}}),
    [](const auto& info) { return info.param.name; });

TEST(JoinLinesCrLfTest, EveryLineEndsWithCrLf) {
    EXPECT_EQ(JoinLinesCrLf(std::vector<std::string>{"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinLinesCrLf(std::vector<std::string>{}), "");
}

} // namespace
} // namespace lumo
