/*
 * Pins the behaviour of the SysUtils helpers. TryStrToInt reads decimal or hexadecimal text into
 * 32 bits and returns nullopt for anything else. StrToIntDef falls back to a default, while
 * StrToInt raises EConvertError. The case functions change only ASCII letters, and ExtractFileExt
 * takes the extension of the last path name.
 */
#include "toolkit/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

struct IntCase {
    std::string text;
    std::optional<std::int32_t> expected;
};

class TryStrToIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(TryStrToIntTest, ConvertsOrRejects)
{
    const IntCase& c = GetParam();
    EXPECT_EQ(tk::TryStrToInt(c.text), c.expected) << "text: \"" << c.text << "\"";
}

// Leading spaces and a sign are allowed, and hexadecimal may start with '$', 'x' or "0x" in either
// case. Hexadecimal is taken as 32 unsigned bits, so "$FFFFFFFF" gives -1 and "$80000000" gives
// INT32_MIN, while decimal must fit the signed range. Leading zeros never cause overflow: the
// 20-digit "…12" gives 12.
INSTANTIATE_TEST_SUITE_P(Numbers, TryStrToIntTest, testing::Values(
    IntCase{"0", 0},
    IntCase{"255", 255},
    IntCase{"-1", -1},
    IntCase{"+7", 7},
    IntCase{"007", 7},
    IntCase{"   42", 42},
    IntCase{"$FF", 255},
    IntCase{"$ff", 255},
    IntCase{"x10", 16},
    IntCase{"X10", 16},
    IntCase{"0x10", 16},
    IntCase{"0X1f", 31},
    IntCase{"-$10", -16},
    IntCase{"$FFFFFFFF", -1},
    IntCase{"$80000000", INT32_MIN},
    IntCase{"2147483647", INT32_MAX},
    IntCase{"-2147483648", INT32_MIN},
    IntCase{"00000000000000000012", 12}));

// These must all fail: trailing spaces, a leading tab, a space after '-', a sign after '$', a
// fraction, and a digit outside its base. So must decimal one past either end of the signed range,
// and hexadecimal needing more than eight digits.
INSTANTIATE_TEST_SUITE_P(Malformed, TryStrToIntTest, testing::Values(
    IntCase{"", std::nullopt},
    IntCase{"   ", std::nullopt},
    IntCase{"-", std::nullopt},
    IntCase{"$", std::nullopt},
    IntCase{"0x", std::nullopt},
    IntCase{"white", std::nullopt},
    IntCase{"12 ", std::nullopt},
    IntCase{"1=2", std::nullopt},
    IntCase{"12abc", std::nullopt},
    IntCase{"\t12", std::nullopt},
    IntCase{"- 5", std::nullopt},
    IntCase{"$-5", std::nullopt},
    IntCase{"$G", std::nullopt},
    IntCase{"1.5", std::nullopt},
    IntCase{"2147483648", std::nullopt},
    IntCase{"-2147483649", std::nullopt},
    IntCase{"$100000000", std::nullopt},
    IntCase{"99999999999999999999999", std::nullopt}));

TEST(StrToIntDef, GivesTheDefaultOnlyForMalformedText)
{
    // The default comes back only when the text cannot be read, so a valid "0" still gives 0.
    EXPECT_EQ(tk::StrToIntDef("white", 0xFFFFFF), 0xFFFFFF);
    EXPECT_EQ(tk::StrToIntDef("", -3), -3);
    EXPECT_EQ(tk::StrToIntDef("0", 0xFFFFFF), 0);
}

TEST(StrToInt, RaisesTheConversionErrorUsersSee)
{
    EXPECT_EQ(tk::StrToInt("$10"), 16);
    try {
        tk::StrToInt("12a");
        FAIL() << "no error raised";
    } catch (const tk::EConvertError& e) {
        // The message quotes the rejected text in single quotes, and it is the wording users see.
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
    }
}

TEST(TextCase, ChangesOnlyAsciiLetters)
{
    // The two-byte UTF-8 letters pass through unchanged, so SameText also treats their two cases
    // as different.
    EXPECT_EQ(tk::UpperCase("gap Gap-1 \xC3\xA9"), "GAP GAP-1 \xC3\xA9");
    EXPECT_EQ(tk::LowerCase("ZEPHYL \xC3\x89"), "zephyl \xC3\x89");
    EXPECT_TRUE(tk::SameText("bg", "BG"));
    EXPECT_FALSE(tk::SameText(" BG", "BG"));
    EXPECT_FALSE(tk::SameText("BGSEL", "BG"));
    EXPECT_FALSE(tk::SameText("\xC3\xA9", "\xC3\x89"));
}

struct ExtCase {
    std::string path;
    std::string ext;
};

class ExtractFileExtTest : public testing::TestWithParam<ExtCase> {};

TEST_P(ExtractFileExtTest, TakesTheLastDotOfTheLastName)
{
    EXPECT_EQ(tk::ExtractFileExt(GetParam().path), GetParam().ext) << GetParam().path;
}

// '\\', '/' and ':' each end a name, as "C:.~info" and "C:name" show. A trailing separator leaves
// an empty last name and so no extension. A lone trailing dot gives ".".
INSTANTIATE_TEST_SUITE_P(Paths, ExtractFileExtTest, testing::Values(
    ExtCase{"readme.txt", ".txt"},
    ExtCase{"archive.tar.gz", ".gz"},
    ExtCase{"Makefile", ""},
    ExtCase{"Old.exe\\", ""},
    ExtCase{"C:\\Dir.d\\file", ""},
    ExtCase{"/home/u/dir.d/file", ""},
    ExtCase{"C:.~info", ".~info"},
    ExtCase{"C:name", ""},
    ExtCase{"name.", "."},
    ExtCase{"", ""}));

}  // namespace
