/*
 * Checks that tk::SharedText behaves as one string shared by its copies. An unset holder and one
 * built from an empty string must look the same. A copy must refer to the very same std::string
 * and convert to both std::string and std::string_view. Assigning to one holder, or moving from
 * it, must leave the text of every other holder as it was.
 */
#include "toolkit/SharedText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(SharedTextTest, EmptyTextsAreEmpty) {
  const tk::SharedText unset;
  const tk::SharedText fromEmpty = std::string();
  for (const tk::SharedText* text : {&unset, &fromEmpty}) {
    EXPECT_TRUE(text->empty());
    EXPECT_EQ(text->Text(), "");
    EXPECT_TRUE(*text == "");
  }
}

TEST(SharedTextTest, CopiesShareTheOneString) {
  const tk::SharedText path = std::string("C:\\Docs\\def_project.bmp");
  const tk::SharedText copy = path;
  // Comparing addresses rather than contents shows that the copy holds no string of its own.
  EXPECT_EQ(&copy.Text(), &path.Text());
  EXPECT_TRUE(copy == "C:\\Docs\\def_project.bmp");
  const std::string& asString = copy;
  const std::string_view asView = copy;
  EXPECT_EQ(asString, "C:\\Docs\\def_project.bmp");
  EXPECT_EQ(asView, "C:\\Docs\\def_project.bmp");
}

TEST(SharedTextTest, AssigningToOneHolderLeavesTheOthers) {
  tk::SharedText first = "C:\\";
  tk::SharedText second = first;
  second = "D:\\";
  tk::SharedText third = std::move(first);
  // The moved-from holder must read as empty, and second keeps "D:\\" even though it was copied
  // from first before the move.
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(third.Text(), "C:\\");
  EXPECT_EQ(second.Text(), "D:\\");
}

}  // namespace
