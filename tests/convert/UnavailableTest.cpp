// Without OpenCC's dictionaries the conversions that change form fail with a message naming what is
// missing, instead of returning a text. This runs as its own program: the tables are built once per
// process, so the missing dictionaries must be seen before anything builds them: these tests run in
// this order (the last one builds the tables) and nothing else runs in this program.
#include "support/TempDir.h"

#include "convert/Conversions.h"
#include "convert/Errors.h"
#include "convert/FormMapping.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// OpenCC keeps a small buffer when it rejects a file that is no dictionary, which the first test
// does on purpose. Read by LeakSanitizer in the sanitizer build; unused otherwise.
extern "C" const char* __lsan_default_suppressions() { return "leak:opencc::MarisaDict::NewFromFile\n"; }

namespace lumo {
namespace {

TEST(ConversionUnavailableTest, UnreadableDictionaryFileFails) {
    // A file that is not a dictionary at all.
    test::TempDir dir;
    dir.Write("STCharacters.ocd2", "not a dictionary");
    ASSERT_EQ(setenv("LUMO_OPENCC_DIR", dir.Path().c_str(), 1), 0);
    try {
        MapFormUtf8("国", true);
        ADD_FAILURE() << "no failure";
    } catch (const ConversionUnavailableError& e) {
        EXPECT_NE(std::string(e.what()).find("STCharacters.ocd2"), std::string::npos) << e.what();
    }
    unsetenv("LUMO_OPENCC_DIR");
}

TEST(ConversionUnavailableTest, MissingDictionariesFailAndLaterCallsRetry) {
    test::TempDir emptyDir;
    ASSERT_EQ(setenv("LUMO_OPENCC_DIR", emptyDir.Path().c_str(), 1), 0);

    for (const auto direction : {ConversionDirection::Big5ToGb2312, ConversionDirection::Gb2312ToBig5,
                                 ConversionDirection::Gb2312ToGbk, ConversionDirection::GbkToGb2312}) {
        try {
            ConvertText(direction, "\xB9\xFA");
            ADD_FAILURE() << "no failure for direction " << DirectionCode(direction);
        } catch (const ConversionUnavailableError& e) {
            EXPECT_NE(std::string(e.what()).find(emptyDir.Path()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Characters.ocd2"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(MapFormUtf8("国", true), ConversionUnavailableError);
    // The code-page hop needs no dictionary.
    EXPECT_EQ(ConvertText(ConversionDirection::Big5ToGbk, "\xB0\xEA"), "\x87\xF8");

    // Once the dictionaries are there, the next call builds the tables.
    ASSERT_EQ(unsetenv("LUMO_OPENCC_DIR"), 0);
    EXPECT_EQ(Gb2312ToGbk("\xB9\xFA"), "\x87\xF8");
    EXPECT_EQ(MapFormUtf8("国", true), "國");
}

} // namespace
} // namespace lumo
