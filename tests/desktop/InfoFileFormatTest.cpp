/*
 * Checks the info-file helpers against tables of inputs and expected outputs. The tables cover
 * where an info file lies for a given path, how a flag value is read and what it falls back to,
 * and how item lists are written to and read from comma text. Each group is a parameterised test
 * with its cases listed right after it, so a new case needs only a new table row. The round-trip
 * table ties the writer and the reader together, and the last test shows the one direction in
 * which they do not undo each other.
 */
#include "desktop/info/InfoFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

struct NameCase {
    std::string path;
    std::string info;
};

class InfoFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(InfoFileNameTest, LiesBesideTheThingItDescribes)
{
    EXPECT_EQ(InfoFileName(GetParam().path), GetParam().info);
}

// One trailing separator is dropped before ".~info" is appended: "Games\\\\" keeps its second
// backslash, and the root "C:\\" becomes "C:.~info". Forward slashes are handled the same way.
INSTANTIATE_TEST_SUITE_P(Cases, InfoFileNameTest, testing::Values(
    NameCase{"C:\\Docs\\letter.txt", "C:\\Docs\\letter.txt.~info"},
    NameCase{"C:\\Games\\", "C:\\Games.~info"},
    NameCase{"C:\\", "C:.~info"},
    NameCase{"letter.txt", "letter.txt.~info"},
    NameCase{"Games\\", "Games.~info"},
    NameCase{"Games\\\\", "Games\\.~info"},
    NameCase{"/home/ann/Games/", "/home/ann/Games.~info"}));

struct FlagCase {
    std::string value;
    std::optional<bool> set;
};

class ParseInfoFlagTest : public testing::TestWithParam<FlagCase> {};

TEST_P(ParseInfoFlagTest, LooksAtTheLowestEightBits)
{
    EXPECT_EQ(ParseInfoFlag(GetParam().value), GetParam().set) << "\"" << GetParam().value << "\"";
}

// Only the low byte counts: 257 is 0x101, low byte 1, so true; 256 and -256 have low byte 0, so
// false; -1 has low byte 0xFF. A "$", "x" or "0x" prefix reads hex ("$1FF" ends in 0xFF). Leading
// blanks are allowed; trailing blanks, words, decimals and the empty string give no value.
INSTANTIATE_TEST_SUITE_P(Cases, ParseInfoFlagTest, testing::Values(
    FlagCase{"1", true},
    FlagCase{"0", false},
    FlagCase{"-1", true},
    FlagCase{"+0", false},
    FlagCase{"256", false},
    FlagCase{"257", true},
    FlagCase{"-256", false},
    FlagCase{"$100", false},
    FlagCase{"$1FF", true},
    FlagCase{"x01", true},
    FlagCase{"0x00", false},
    FlagCase{"  1", true},
    FlagCase{"1 ", std::nullopt},
    FlagCase{"YES", std::nullopt},
    FlagCase{"true", std::nullopt},
    FlagCase{"", std::nullopt},
    FlagCase{"1.0", std::nullopt}));

struct FlagDefaultCase {
    Items lines;
    std::string key;
    bool whenMissing;
    bool expected;
};

class InfoFlagTest : public testing::TestWithParam<FlagDefaultCase> {};

TEST_P(InfoFlagTest, FallsBackOnlyWhenMissingOrMalformed)
{
    const FlagDefaultCase& c = GetParam();
    EXPECT_EQ(InfoFlag(tk::TStringList(c.lines), c.key, c.whenMissing), c.expected);
}

// A missing key or a value ParseInfoFlag rejects gives the default, and keys match in any letter
// case. The last case shows that the first line with the key decides: "1=1" is rejected, so the
// default false wins over the later "SCRIPT=1".
INSTANTIATE_TEST_SUITE_P(Cases, InfoFlagTest, testing::Values(
    FlagDefaultCase{{}, "DELETABLE", true, true},
    FlagDefaultCase{{"DELETABLE=0"}, "DELETABLE", true, false},
    FlagDefaultCase{{"deletable=256"}, "DELETABLE", true, false},
    FlagDefaultCase{{"DELETABLE=no"}, "DELETABLE", true, true},
    FlagDefaultCase{{"DELETABLE="}, "DELETABLE", true, true},
    FlagDefaultCase{{"SCRIPT=1"}, "SCRIPT", false, true},
    FlagDefaultCase{{"SCRIPT=yes"}, "SCRIPT", false, false},
    FlagDefaultCase{{"SCRIPT=1=1", "SCRIPT=1"}, "SCRIPT", false, false}));

struct WriteCase {
    Items items;
    std::string text;
};

// Shows a case as items -> text, so a failing row can be read in the output.
void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.items) << " -> " << c.text;
}

class ToCommaTextTest : public testing::TestWithParam<WriteCase> {};

TEST_P(ToCommaTextTest, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(ToCommaText(GetParam().items), GetParam().text);
}

// An item is quoted when it holds a blank, a comma, a quote or a control character, and inner
// quotes are doubled. An empty item is quoted only when it is the sole item, since ",a," already
// shows its empties. Bytes above 127 and apostrophes stay bare.
INSTANTIATE_TEST_SUITE_P(Cases, ToCommaTextTest, testing::Values(
    WriteCase{{}, ""},
    WriteCase{{""}, "\"\""},
    WriteCase{{"a"}, "a"},
    WriteCase{{"a", "b", "c"}, "a,b,c"},
    WriteCase{{"NAME=x y", "(OFF=1)"}, "\"NAME=x y\",(OFF=1)"},
    WriteCase{{"say \"hi\""}, "\"say \"\"hi\"\"\""},
    WriteCase{{"\""}, "\"\"\"\""},
    WriteCase{{"a,b"}, "\"a,b\""},
    WriteCase{{"tab\there"}, "\"tab\there\""},
    WriteCase{{"", "a", ""}, ",a,"},
    WriteCase{{"", ""}, ","},
    WriteCase{{"x=\xC3\xA9"}, "x=\xC3\xA9"},
    WriteCase{{"it's"}, "it's"}));

struct ReadCase {
    std::string text;
    Items items;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.text << " -> " << testing::PrintToString(c.items);
}

class FromCommaTextTest : public testing::TestWithParam<ReadCase> {};

TEST_P(FromCommaTextTest, SplitsAtCommasAndUnquotedBlanks)
{
    EXPECT_EQ(FromCommaText(GetParam().text), GetParam().items);
}

// Blanks and control characters separate items like commas and are dropped around them; a comma
// with nothing after it adds an empty item. An unclosed quote runs to the end, a closing quote
// ends the item at once ("\"a\"b" gives two items), a quote inside a bare item is kept, and a NUL
// byte ends the text.
INSTANTIATE_TEST_SUITE_P(Cases, FromCommaTextTest, testing::Values(
    ReadCase{"", {}},
    ReadCase{"   ", {}},
    ReadCase{"\"\"", {""}},
    ReadCase{"a", {"a"}},
    ReadCase{"a b,c", {"a", "b", "c"}},
    ReadCase{"  a  ,  b  ", {"a", "b"}},
    ReadCase{"\x01\x1F" "a", {"a"}},
    ReadCase{"a,,b", {"a", "", "b"}},
    ReadCase{",a", {"", "a"}},
    ReadCase{"a,", {"a", ""}},
    ReadCase{"a, ", {"a", ""}},
    ReadCase{"\"NAME=x y\",(OFF=1)", {"NAME=x y", "(OFF=1)"}},
    ReadCase{"\"say \"\"hi\"\"\"", {"say \"hi\""}},
    ReadCase{"\"open", {"open"}},
    ReadCase{"\"open \"\"x", {"open \"x"}},
    ReadCase{"\"a\"b", {"a", "b"}},
    ReadCase{"\"a\" \"b\"", {"a", "b"}},
    ReadCase{"a\"b c", {"a\"b", "c"}},
    ReadCase{"a\tb", {"a", "b"}},
    ReadCase{std::string("a,\0b", 4), {"a", ""}},
    ReadCase{std::string("\0a", 2), {}}));

class CommaTextRoundTrip : public testing::TestWithParam<Items> {};

TEST_P(CommaTextRoundTrip, ReadsBackWhatWasWritten)
{
    EXPECT_EQ(FromCommaText(ToCommaText(GetParam())), GetParam());
}

// These items can only survive with quoting: blanks at the edges, empties, commas, quotes, tabs
// and CR/LF.
INSTANTIATE_TEST_SUITE_P(Cases, CommaTextRoundTrip, testing::Values(
    Items{},
    Items{""},
    Items{"", ""},
    Items{"a", ""},
    Items{"", "a"},
    Items{"a", "", "b"},
    Items{"NAME=x y", "(OFF=1)"},
    Items{" lead", "trail ", "  "},
    Items{"\"", "\"\"", "a\"b", "\"quoted\""},
    Items{"a,b", ",", ",,"},
    Items{"tab\t", "cr\rlf\n"},
    Items{"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC 5"},
    Items{"(off)", "on=1", "x=1,y=2"}));

TEST(CommaText, WrittenBackUnquotedBlanksBecomeCommas)
{
    // The reverse round trip does not hold: a blank between bare items is read as a separator and
    // written back as a comma.
    EXPECT_EQ(ToCommaText(FromCommaText("a b,c")), "a,b,c");
}

}  // namespace
