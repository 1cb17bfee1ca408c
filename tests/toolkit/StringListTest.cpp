/*
 * Table-driven tests of tk::TStringList as a list of NAME=VALUE lines. Each lookup case gives the
 * lines, a name and the expected index and value. Each set case gives the lines before and after
 * one SetValue call. Together the cases fix name matching as case-insensitive and exact up to the
 * first '=', with no trimming.
 */
#include "toolkit/StringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct LookupCase {
    Lines lines;
    std::string name;
    int index;
    std::string value;
};

class StringListLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(StringListLookup, FindsTheFirstLineWithTheName)
{
    const LookupCase& c = GetParam();
    const tk::TStringList list(c.lines);
    EXPECT_EQ(list.IndexOfName(c.name), c.index);
    EXPECT_EQ(list.Value(c.name), c.value);
}

// Spaces count as part of the name, so " BG=255" and "BG =255" miss. "BGSEL" never matches "BG".
// The value keeps everything after the first '=', so "TEXT=1=2" gives "1=2". A line without '='
// has no name. When a name repeats, the first line wins even if its value is empty, and -1 with ""
// means no line matched.
INSTANTIATE_TEST_SUITE_P(Cases, StringListLookup, testing::Values(
    LookupCase{{"BG=255"}, "BG", 0, "255"},
    LookupCase{{"bg=255"}, "BG", 0, "255"},
    LookupCase{{" BG=255"}, "BG", -1, ""},
    LookupCase{{"BG =255"}, "BG", -1, ""},
    LookupCase{{"BG= 255 "}, "BG", 0, " 255 "},
    LookupCase{{"BG=0", "BG=255"}, "BG", 0, "0"},
    LookupCase{{"TEXT=1=2"}, "TEXT", 0, "1=2"},
    LookupCase{{"BG"}, "BG", -1, ""},
    LookupCase{{"BGSEL=1", "BG=2"}, "BG", 1, "2"},
    LookupCase{{"BG=", "BG=5"}, "BG", 0, ""},
    LookupCase{{"=x", "BG=1"}, "", 0, "x"},
    LookupCase{{}, "BG", -1, ""}));

struct SetCase {
    Lines before;
    std::string name;
    std::string value;
    Lines after;
};

class StringListSetValue : public testing::TestWithParam<SetCase> {};

TEST_P(StringListSetValue, ChangesOnlyTheFirstMatchingLine)
{
    const SetCase& c = GetParam();
    tk::TStringList list(c.before);
    list.SetValue(c.name, c.value);
    EXPECT_EQ(list.Lines(), c.after);
}

// Only the first match is rewritten, with the name spelled as given, so "comment=old" becomes
// "COMMENT=new". With no match a line is appended. An empty value removes the first matching line,
// while a bare "COMMENT" line has no '=' and is neither matched nor removed.
INSTANTIATE_TEST_SUITE_P(Cases, StringListSetValue, testing::Values(
    SetCase{{}, "COMMENT", "hi", {"COMMENT=hi"}},
    SetCase{{"comment=old"}, "COMMENT", "new", {"COMMENT=new"}},
    SetCase{{"X=1", "COMMENT=a", "junk", "COMMENT=b"}, "COMMENT", "c",
            {"X=1", "COMMENT=c", "junk", "COMMENT=b"}},
    SetCase{{"X=1", "junk"}, "COMMENT", "c", {"X=1", "junk", "COMMENT=c"}},
    SetCase{{"COMMENT=a", "Y=2", "COMMENT=b"}, "COMMENT", "", {"Y=2", "COMMENT=b"}},
    SetCase{{"Y=2", "COMMENT"}, "COMMENT", "", {"Y=2", "COMMENT"}},
    SetCase{{" COMMENT=a"}, "COMMENT", "b", {" COMMENT=a", "COMMENT=b"}},
    SetCase{{"A=1"}, "A", "x=y", {"A=x=y"}}));

TEST(StringList, AddAndClear)
{
    tk::TStringList list;
    list.Add("one");
    list.Add("A=1");
    EXPECT_EQ(list.Count(), 2);
    // The lower-case name "a" still finds "A=1", and the nameless line "one" counts toward Count.
    EXPECT_EQ(list.Value("a"), "1");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.IndexOfName("A"), -1);
}

}  // namespace
