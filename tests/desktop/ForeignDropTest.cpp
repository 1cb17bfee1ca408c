// Drag and drop with other programs: icons dragged out offer the selected files, files dragged
// in are copied as a drop of our own icons copies.

#include "desktop/screen/ForeignDrop.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CopyDropFixture.h"

namespace {

using Files_t = std::vector<std::string>;

class ForeignDropTest : public kdtest::CopyDropFixture {
 protected:
  void SetUp() override {
    CopyDropFixture::SetUp();
    MakeFile("c/A/a.txt", "a");
    MakeFile("c/A/b b.txt", "b");
    MakeDir("c/A/Inner");
    MakeFile("elsewhere/new.txt", "new");
    MakeFile("elsewhere/new.txt.~info", "COMMENT=along\r\n");
    MakeFile("elsewhere/Tree/leaf.txt", "leaf");
    root = &OpenVolume("C:\\");
    a = &OpenDrawer(*root, "A\\");
    root->Hide();
    a->SetBounds(200, 100, 400, 250);
    app->ProcessMessages();
    ksScreen->DeselectAllIcons();
  }
  // Another program drags files over the point and drops them there; whether it was accepted.
  bool DropFromOutside(const Files_t& files, tk::Point at) {
    screen->ForeignDragTo(at);
    app->ProcessMessages();
    const bool accepted = screen->ForeignDragAccepted();
    screen->ForeignDrop(files);
    app->ProcessMessages();
    return accepted;
  }

  bool Exists(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }

  TKsWindow* root = nullptr;
  TKsWindow* a = nullptr;
};

TEST_F(ForeignDropTest, IconsDraggedOutOfferTheSelectedFilesToTheProgramThatTakesThem) {
  const int takes = screen->AddForeignWindow({650, 0, 1024, 768}, true);
  const int refuses = screen->AddForeignWindow({650, 400, 1024, 768}, false);
  Select(In(a, "b b.txt"));
  const tk::Point from = In(a, "a.txt")->ClientToScreen({5, 5});
  screen->KeyDown(tk::VK_SHIFT);
  screen->MoveTo(from.X, from.Y);
  screen->Press();
  screen->MoveTo(from.X + 100, from.Y);
  screen->MoveTo(700, 500);  // over the refusing program
  app->ProcessMessages();
  EXPECT_EQ(screen->CurrentCursor(), tk::crNoDrop);
  screen->MoveTo(700, 200);
  app->ProcessMessages();
  EXPECT_EQ(screen->CurrentCursor(), tk::crDrag);
  screen->Release();
  screen->KeyUp(tk::VK_SHIFT);
  app->ProcessMessages();
  ASSERT_EQ(screen->ForeignDrops(takes).size(), 1u);
  // The host paths, in the order of the icons in their window.
  const Files_t dropped = screen->ForeignDrops(takes).front();
  EXPECT_EQ(dropped, (Files_t{Host("c/A/b b.txt"), Host("c/A/a.txt")}));
  EXPECT_TRUE(screen->ForeignDrops(refuses).empty());
  // Nothing of ours moved or was copied.
  EXPECT_FALSE(Exists("c/A/a - Copy.txt"));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ForeignDropTest, ADragThatComesBackToOurWindowsKeepsItsOwnDrop) {
  const int other = screen->AddForeignWindow({650, 0, 1024, 768}, true);
  const tk::Point from = In(a, "a.txt")->ClientToScreen({5, 5});
  const tk::Point inner = In(a, "Inner\\")->ClientToScreen({5, 5});
  screen->MoveTo(from.X, from.Y);
  screen->Press();
  screen->MoveTo(from.X + 100, from.Y);
  screen->MoveTo(800, 300);
  screen->MoveTo(inner.X, inner.Y);
  screen->Release();
  app->ProcessMessages();
  EXPECT_TRUE(screen->ForeignDrops(other).empty());
  EXPECT_TRUE(Exists("c/A/Inner/a.txt"));
}

TEST_F(ForeignDropTest, FilesDroppedOnADrawerWindowAreCopiedIntoItsDirectory) {
  MakeFile("c/A/new.txt", "taken");
  EXPECT_TRUE(DropFromOutside({Host("elsewhere/new.txt"), Host("elsewhere/Tree")},
                              a->ScrollBox1->ClientToScreen({300, 200})));
  EXPECT_EQ(ReadHost(Host("c/A/new.txt")), "taken") << "never overwritten";
  EXPECT_EQ(ReadHost(Host("c/A/new - Copy.txt")), "new");
  EXPECT_EQ(ReadHost(Host("c/A/new - Copy.txt.~info")), "COMMENT=along\r\n");
  EXPECT_EQ(ReadHost(Host("c/A/Tree/leaf.txt")), "leaf");
  EXPECT_TRUE(Exists("elsewhere/new.txt")) << "a copy leaves its source";
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ForeignDropTest, DrawerAndVolumeIconsTakeTheFilesIntoThemselves) {
  EXPECT_TRUE(DropFromOutside({Host("elsewhere/new.txt")}, In(a, "Inner\\")->ClientToScreen({5, 5})));
  EXPECT_EQ(ReadHost(Host("c/A/Inner/new.txt")), "new");
  // On a file icon the window's directory takes them.
  EXPECT_TRUE(DropFromOutside({Host("elsewhere/new.txt")}, In(a, "a.txt")->ClientToScreen({5, 5})));
  EXPECT_EQ(ReadHost(Host("c/A/new.txt")), "new");
  EXPECT_TRUE(DropFromOutside({Host("elsewhere/new.txt")}, Volume("D:\\").ClientToScreen({5, 5})));
  EXPECT_EQ(ReadHost(Host("d/new.txt")), "new");
  // The title bar belongs to the window too.
  EXPECT_TRUE(DropFromOutside({Host("elsewhere/Tree")}, a->titlebar->ClientToScreen({100, 5})));
  EXPECT_TRUE(Exists("c/A/Tree/leaf.txt"));
}

// Another program hands over a list naming any number of items that are not there: what is
// there is copied, and one message tells how many failed, naming the first of them.
TEST_F(ForeignDropTest, ItemsThatAreNotThereAreToldInOneMessageWithTheirCount) {
  Files_t files;
  for (int i = 0; i < 100000; ++i) files.push_back(Host("gone/" + std::to_string(i) + ".txt"));
  files.insert(files.begin() + 500, Host("elsewhere/new.txt"));
  EXPECT_TRUE(DropFromOutside(files, a->ScrollBox1->ClientToScreen({300, 200})));
  EXPECT_EQ(ReadHost(Host("c/A/new.txt")), "new");
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0].rfind("100000 items could not be copied:", 0), 0u) << Errors[0].substr(0, 200);
  EXPECT_NE(Errors[0].find(Host("gone/0.txt")), std::string::npos);
  EXPECT_NE(Errors[0].find("and 99995 more"), std::string::npos);

  // A single failure is told as it is.
  Errors.clear();
  EXPECT_TRUE(DropFromOutside({Host("gone/one.txt")}, a->ScrollBox1->ClientToScreen({300, 200})));
  EXPECT_EQ(Errors, (std::vector<std::string>{"Cannot copy \"" + Host("gone/one.txt") +
                                               "\": The file or folder does not exist."}));
}

// Another program names a drawer by a path of its own: through a bind mount, through a link to
// a drawer above it, or the very drawer the window shows. A drop of it into itself or below is
// refused as our own drop refuses it, whatever the path.
TEST_F(ForeignDropTest, ADrawerDroppedIntoItselfByAnotherPathIsRefused) {
  MakeDir("alias");
  // Unmounted however the test ends, before the temporary tree is removed.
  struct BindMount {
    std::string At;
    bool Made;
    ~BindMount() {
      if (Made) umount2(At.c_str(), MNT_DETACH);
    }
  } alias{Host("alias"), mount(Host("c").c_str(), Host("alias").c_str(), nullptr, MS_BIND, nullptr) == 0};
  const bool bound = alias.Made;
  std::filesystem::create_directory_symlink(Host("c"), Host("link"));
  struct Case {
    const char* Name;
    std::string Dropped;
    tk::Point At;
  };
  std::vector<Case> cases{
      {"through a link above it", Host("link/A"), In(a, "Inner\\")->ClientToScreen({5, 5})},
      {"the window's own drawer", Host("c/A"), a->ScrollBox1->ClientToScreen({300, 200})},
  };
  if (bound) cases.push_back({"through a bind mount", Host("alias/A"), In(a, "Inner\\")->ClientToScreen({5, 5})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Errors.clear();
    DropFromOutside({c.Dropped}, c.At);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("subfolder of the source folder"), std::string::npos) << Errors[0];
    EXPECT_FALSE(Exists("c/A/Inner/A"));
    EXPECT_FALSE(Exists("c/A/A"));
  }
  if (!bound) GTEST_SKIP() << "a bind mount cannot be made here; the other paths held";
}

TEST_F(ForeignDropTest, TheScreensIconAreaRefusesFiles) {
  const tk::Point empty = ksScreen->ScrollBox1->ClientToScreen({900, 600});
  EXPECT_FALSE(DropFromOutside({Host("elsewhere/new.txt")}, empty));
  EXPECT_FALSE(Exists("c/new.txt"));
  EXPECT_FALSE(Exists("d/new.txt"));
  EXPECT_TRUE(Errors.empty());
}

}  // namespace
