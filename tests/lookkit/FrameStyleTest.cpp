/*
 * Checks ParseFrameStyle, which turns a frame text into flags, one per word found: GROOVY sets
 * 0x01, DOUBLE 0x0100, INVERTED 0x010000 and XEN 0x01000000. The cases show that words count
 * anywhere, in any order and with any separator, even inside other letters or after a NUL byte.
 * Only upper-case words count, and a repeated word sets its flag once.
 */
#include "lookkit/FrameStyle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FrameCase {
    std::string text;
    FrameStyle expected;
};

class ParseFrameStyleTest : public testing::TestWithParam<FrameCase> {};

TEST_P(ParseFrameStyleTest, SetsAFlagPerWordFound)
{
    EXPECT_EQ(ParseFrameStyle(GetParam().text), GetParam().expected) << "\"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseFrameStyleTest, testing::Values(
    FrameCase{"", 0},
    FrameCase{"GROOVY;", 0x00000001},
    FrameCase{"DOUBLE;", 0x00000100},
    FrameCase{"INVERTED;", 0x00010000},
    FrameCase{"XEN;", 0x01000000},
    FrameCase{"DOUBLE;INVERTED;", 0x00010100},
    FrameCase{"GROOVY;INVERTED;DOUBLE;XEN;", 0x01010101},
    FrameCase{"XEN DOUBLE GROOVY INVERTED", 0x01010101},
    FrameCase{"XXGROOVYXX", 0x00000001},
    FrameCase{"groovy;double;", 0},
    FrameCase{"Groovy;", 0},
    FrameCase{"GROOV;DOUBL;", 0},
    FrameCase{"DOUBLE;DOUBLE;", 0x00000100},
    FrameCase{";;;", 0},
    FrameCase{std::string("XEN\0GROOVY", 10), 0x01000001}));

}  // namespace
