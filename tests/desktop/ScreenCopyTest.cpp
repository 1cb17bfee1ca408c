// Copying by dropping icons: what is copied (the icons selected in every drawer window, hidden
// ones included, never volumes) and where to (a drawer, a window's directory, a volume's root,
// nothing on the screen's icon area).

#include "desktop/screen/ScreenCopy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CopyDropFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScreenCopyTest : public kdtest::CopyDropFixture {
 protected:
  void SetUp() override {
    CopyDropFixture::SetUp();
    MakeFile("c/A/a.txt", "a");
    MakeFile("c/A/b.txt", "b");
    MakeDir("c/A/Inner");
    MakeDir("c/B");
    root = &OpenVolume("C:\\");
    a = &OpenDrawer(*root, "A\\");
    b = &OpenDrawer(*root, "B\\");
    // Apart from each other and from the volume icons at the screen's left.
    root->SetBounds(200, 50, 400, 250);
    a->SetBounds(200, 320, 400, 250);
    b->SetBounds(620, 50, 400, 250);
    app->ProcessMessages();
    ksScreen->DeselectAllIcons();
  }
  // Drags icon with the left button and drops it at a point of target. Shift is held, so the
  // press adds the icon to the selection instead of replacing it.
  void DragTo(TAPanel* icon, const tk::Control* target, tk::Point at) {
    const tk::Point from = icon->ClientToScreen({5, 5});
    screen->KeyDown(tk::VK_SHIFT);
    screen->Drag(from, target->ClientToScreen(at), 8);
    app->ProcessMessages();
    screen->KeyUp(tk::VK_SHIFT);
    app->ProcessMessages();
  }

  bool Exists(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }

  TKsWindow* root = nullptr;
  TKsWindow* a = nullptr;
  TKsWindow* b = nullptr;
};

TEST_F(ScreenCopyTest, TheListHoldsTheIconsSelectedInEveryDrawerWindowHiddenOnesIncluded) {
  Select(In(a, "b.txt"));
  Select(In(a, "Inner\\"));
  Select(In(root, "B\\"));
  Select(&Volume("D:\\"));
  a->Close();
  app->ProcessMessages();
  ASSERT_FALSE(a->Visible());
  // Windows in the order they were made, icons in each area's order; the volume is left out.
  EXPECT_THAT(SelectedDrawerItems(), ElementsAre("C:\\B", "C:\\A\\Inner", "C:\\A\\b.txt"));
}

TEST_F(ScreenCopyTest, TheSpacerOfAFilledAreaIsNeverCopied) {
  Activate(*b);
  MakeFile("c/B/x.txt");
  RefreshDrawerWindow(*b);
  // "Select Contents" marks the icons only, but a panel marked by any other means must not
  // stand for the directory itself.
  for (tk::Control* c : b->ScrollBox1->Controls())
    if (auto* panel = dynamic_cast<TAPanel*>(c)) panel->Selected = true;
  EXPECT_THAT(SelectedDrawerItems(), ElementsAre("C:\\B\\x.txt"));
}

TEST_F(ScreenCopyTest, TheDestinationFollowsTheDropTarget) {
  EXPECT_EQ(CopyDestination(*ksScreen, *In(a, "Inner\\")), "C:\\A\\Inner\\");
  EXPECT_EQ(CopyDestination(*ksScreen, *b->ScrollBox1), "C:\\B\\");
  EXPECT_EQ(CopyDestination(*ksScreen, *root->ScrollBox1), "C:\\");
  EXPECT_EQ(CopyDestination(*ksScreen, Volume("D:\\")), "D:\\");
  EXPECT_EQ(CopyDestination(*ksScreen, *ksScreen->ScrollBox1), "");
}

TEST_F(ScreenCopyTest, DraggingOntoAnotherWindowCopiesTheWholeSelection) {
  MakeDir("d/Target");
  TKsWindow& d = OpenVolume("D:\\");
  TKsWindow& target = OpenDrawer(d, "Target\\");
  d.Close();
  target.SetBounds(500, 400, 400, 250);
  a->Close();
  app->ProcessMessages();
  ASSERT_FALSE(a->Visible());
  // The hidden window's selection goes along with the dragged icon.
  Select(In(a, "a.txt"));
  DragTo(In(root, "B\\"), target.ScrollBox1, {300, 150});
  EXPECT_TRUE(Exists("d/Target/B"));
  EXPECT_TRUE(Exists("d/Target/a.txt"));
  EXPECT_FALSE(Exists("d/Target/A")) << "only what is selected";
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ScreenCopyTest, DroppingOntoADrawerIconInTheSameWindowCopiesIntoIt) {
  Select(In(a, "a.txt"));
  TAPanel* inner = In(a, "Inner\\");
  const tk::Point innerPlace = inner->BoundsRect().TopLeft();
  DragTo(In(a, "b.txt"), inner, {10, 10});
  EXPECT_TRUE(Exists("c/A/Inner/b.txt"));
  EXPECT_TRUE(Exists("c/A/Inner/a.txt"));
  EXPECT_EQ(inner->BoundsRect().TopLeft(), innerPlace);
}

TEST_F(ScreenCopyTest, DroppingOntoAVolumeCopiesIntoItsRoot) {
  DragTo(In(a, "a.txt"), &Volume("D:\\"), {10, 10});
  EXPECT_EQ(ReadHost(Host("d/a.txt")), "a");
}

TEST_F(ScreenCopyTest, DraggingAVolumeCopiesTheSelectionOfTheWindowsNeverTheVolume) {
  Select(In(a, "b.txt"));
  DragTo(&Volume("D:\\"), b->ScrollBox1, {200, 150});
  EXPECT_TRUE(Exists("c/B/b.txt"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host("c/B")), {}), 1);
}

TEST_F(ScreenCopyTest, ADropOnTheScreensAreaCopiesNothingAndShowsNothing) {
  Select(In(a, "a.txt"));
  ksScreen->DoCopy(ksScreen->ScrollBox1, In(a, "a.txt"));
  EXPECT_EQ(frmCopying.Get(), nullptr);
  EXPECT_FALSE(Exists("c/a.txt"));

  // Nothing selected: no window either.
  ksScreen->DeselectAllIcons();
  ksScreen->DoCopy(b->ScrollBox1, In(a, "a.txt"));
  EXPECT_EQ(frmCopying.Get(), nullptr);
  EXPECT_THAT(SelectedDrawerItems(), IsEmpty());
}

}  // namespace
