// The change of form on UTF-8 file names: character for character, nothing else touched.
#include "convert/FormMapping.h"

#include <gtest/gtest.h>

#include <string>

namespace lumo {
namespace {

struct NameCase {
    const char* name;
    bool toTraditional;
    std::string input;
    std::string expected;
};

class MapFormUtf8Test : public ::testing::TestWithParam<NameCase> {};

TEST_P(MapFormUtf8Test, MapsCharacterForCharacter) {
    EXPECT_EQ(MapFormUtf8(GetParam().input, GetParam().toTraditional), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapFormUtf8Test,
    ::testing::Values(NameCase{"ToTraditional", true, "中国发展报告.txt", "中國發展報告.txt"},
                      NameCase{"TaiwanForms", true, "爲裏着.htm", "為裡著.htm"},
                      NameCase{"ToSimplified", false, "中國發展報告.txt", "中国发展报告.txt"},
                      NameCase{"AsciiUnchanged", true, "Read Me-1.TXT", "Read Me-1.TXT"},
                      // Characters outside code page 936 and bytes that are not UTF-8 stay as they are.
                      NameCase{"CharactersOutsideCodePage936Kept", true, "\xF0\x9F\x98\x80国\xE0\xB8\x81",
                               "\xF0\x9F\x98\x80國\xE0\xB8\x81"},
                      NameCase{"InvalidUtf8Kept", true, "\xB9\xFA国\xE5\x9B", "\xB9\xFA國\xE5\x9B"},
                      NameCase{"OverlongFormKept", false, "\xC0\xAF國", "\xC0\xAF国"}),
    [](const auto& info) { return info.param.name; });

TEST(MapFormUtf8Test, KeepsTheNumberOfCharacters) {
    const std::string name = "简体中文和繁體中文混合的文件名称，包括标点。";
    for (const bool toTraditional : {true, false}) {
        const std::string mapped = MapFormUtf8(name, toTraditional);
        auto count = [](const std::string& s) {
            std::size_t n = 0;
            for (const char c : s) {
                n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            }
            return n;
        };
        EXPECT_EQ(count(mapped), count(name));
    }
}

TEST(MapForm936Test, SameLengthAndOnlyCharactersChange) {
    // B9 FA = 国 becomes 87 F8 = 國; the stray lead byte B0 before "0" and the lone last byte stay.
    EXPECT_EQ(MapForm936(std::string("\xB9\xFA\xB0"
                                     "0\xB9",
                                     5),
                         true),
              std::string("\x87\xF8\xB0"
                          "0\xB9",
                          5));
}

} // namespace
} // namespace lumo
