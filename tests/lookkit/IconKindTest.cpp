/*
 * Checks IconKind, which names an icon kind from the path text alone. A drive letter and colon,
 * optionally followed by a backslash, gives VOLUME. Any trailing backslash gives DRAWER, even
 * after a name ending in .exe. A name ending in .exe or .com, in any letter case, gives TOOL.
 * Everything else, the empty path included, gives PROJECT.
 */
#include "lookkit/IconKind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KindCase {
    std::string path;
    std::string kind;
};

class IconKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(IconKindTest, DerivesTheKindFromTheName)
{
    EXPECT_EQ(IconKind(GetParam().path), GetParam().kind) << GetParam().path;
}

// An extension counts only at the very end of the last name: archive.exe.txt, program.exe. and
// dir.exe\file are all projects.
INSTANTIATE_TEST_SUITE_P(Cases, IconKindTest, testing::Values(
    KindCase{"C:\\", "VOLUME"},
    KindCase{"c:\\", "VOLUME"},
    KindCase{"C:", "VOLUME"},
    KindCase{"Games\\", "DRAWER"},
    KindCase{"C:\\Games\\", "DRAWER"},
    KindCase{"Old.exe\\", "DRAWER"},
    KindCase{"Edit.exe", "TOOL"},
    KindCase{"RUN.COM", "TOOL"},
    KindCase{"setup.ExE", "TOOL"},
    KindCase{"C:\\Tools\\Edit.exe", "TOOL"},
    KindCase{"readme.txt", "PROJECT"},
    KindCase{"Makefile", "PROJECT"},
    KindCase{"archive.exe.txt", "PROJECT"},
    KindCase{"program.exe.", "PROJECT"},
    KindCase{"C:\\dir.exe\\file", "PROJECT"},
    KindCase{".exe", "TOOL"},
    KindCase{"", "PROJECT"},
    KindCase{"Games\\\\", "DRAWER"},
    // A colon names a drive only after a single letter at the very start.
    KindCase{"a:b.txt", "PROJECT"},
    KindCase{"log 12:30:", "PROJECT"},
    KindCase{"dir:x\\", "DRAWER"},
    KindCase{"10:30\\", "DRAWER"},
    KindCase{"C:\\dir\\x:\\", "DRAWER"},
    KindCase{"C:\\dir\\run:1.exe", "TOOL"},
    KindCase{"b.exe:old", "PROJECT"},
    KindCase{"C:setup.exe", "TOOL"}));

}  // namespace
