// The keyboard on icon areas: arrows on a grid and on free positions, Shift, Home and End,
// type-ahead, the focus frame, and the command keys doing what their menu commands do.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/icons/IconLabels.h"
#include "desktop/info/Info.h"
#include "desktop/screen/ScreenMenu.h"
#include "desktop/dialogs/execute1.h"
#include "lookkit/LookColors.h"
#include "toolkit/headless/HeadlessWindow.h"

namespace {

using Captions_t = std::vector<std::string>;

class IconKeysTest : public kdtest::DesktopTest {
 protected:
  // Files of c/Keys placed by their info files at the given places of the icon area.
  void PlaceFiles(const std::vector<std::pair<std::string, tk::Point>>& files) {
    for (const auto& [name, at] : files) {
      MakeFile("c/Keys/" + name);
      MakeFile("c/Keys/" + name + ".~info",
               "X=" + std::to_string(at.X) + "\r\nY=" + std::to_string(at.Y) + "\r\n");
    }
  }

  // Starts the desktop and opens C:\ and its drawer Keys.
  void OpenKeys() {
    StartDesktop();
    cWindow = Open(Icon(*Screen().ScrollBox1, "C:\\"));
    ASSERT_NE(cWindow, nullptr);
    window = Open(Icon(*cWindow->ScrollBox1, "Keys\\"));
    ASSERT_NE(window, nullptr);
    window->SetBounds(300, 100, 535, 291);
    app->ProcessMessages();
  }

  TAPanel* K(const std::string& caption) const { return Icon(*window->ScrollBox1, caption); }

  void Press(int key, const std::vector<int>& modifiers = {}) {
    for (int m : modifiers) screen->KeyDown(m);
    screen->PressKey(key);
    for (int m : modifiers) screen->KeyUp(m);
    app->ProcessMessages();
  }

  // Makes the window the active form, as a press on it would (showing it clears selections).
  void Activate(tk::Form& form) {
    form.Show();
    app->ProcessMessages();
    ASSERT_EQ(app->ActiveForm(), &form);
  }

  std::string Focus() const {
    const TAPanel* icon = TIconKeys::FocusIcon(*window->ScrollBox1);
    return icon == nullptr ? "none" : icon->Caption();
  }

  struct ArrowStep {
    int Key;
    const char* To;
  };

  // Presses each key in turn: the focus moves to the icon named, which is then the only
  // selected icon of the window.
  void Walk(const std::vector<ArrowStep>& steps) {
    for (const ArrowStep& step : steps) {
      SCOPED_TRACE(std::string("to ") + step.To);
      Press(step.Key);
      EXPECT_EQ(Focus(), step.To);
      EXPECT_EQ(SelectedCaptions(*window->ScrollBox1), Captions_t{step.To});
    }
  }

  TKsWindow* cWindow = nullptr;
  TKsWindow* window = nullptr;
};

TEST_F(IconKeysTest, ArrowsFollowAGridAndSelectTheIconAlone) {
  PlaceFiles({{"a", {10, 10}}, {"b", {110, 10}}, {"c", {210, 10}},
              {"d", {10, 110}}, {"e", {110, 110}}, {"f", {210, 110}}});
  OpenKeys();
  Click(K("a"));
  Walk({{tk::VK_RIGHT, "b"}, {tk::VK_RIGHT, "c"}, {tk::VK_RIGHT, "c"}, {tk::VK_DOWN, "f"},
        {tk::VK_DOWN, "f"}, {tk::VK_LEFT, "e"}, {tk::VK_UP, "b"}, {tk::VK_LEFT, "a"},
        {tk::VK_DOWN, "d"}});
  // Nothing stays selected elsewhere.
  EXPECT_TRUE(SelectedCaptions(*cWindow->ScrollBox1).empty());
}

TEST_F(IconKeysTest, ArrowsOnFreePlacesTakeTheNearestIconInTheirDirection) {
  PlaceFiles({{"p", {10, 10}}, {"q", {200, 40}}, {"r", {60, 150}}, {"s", {300, 160}}});
  OpenKeys();
  Click(K("p"));
  Walk({{tk::VK_UP, "p"}, {tk::VK_RIGHT, "q"}, {tk::VK_DOWN, "s"}, {tk::VK_LEFT, "r"},
        {tk::VK_UP, "p"}, {tk::VK_DOWN, "r"}, {tk::VK_RIGHT, "s"}, {tk::VK_UP, "q"}});
}

TEST_F(IconKeysTest, ShiftAddsAndHomeAndEndFollowTheIconOrder) {
  PlaceFiles({{"a", {10, 10}}, {"b", {110, 10}}, {"c", {210, 10}}});
  OpenKeys();
  Click(K("b"));  // the press moves b to the end of the order: a, c, b
  Press(tk::VK_RIGHT, {tk::VK_SHIFT});
  EXPECT_EQ(SelectedCaptions(*window->ScrollBox1), (Captions_t{"c", "b"}));
  Press(tk::VK_HOME);
  EXPECT_EQ(Focus(), "a");
  EXPECT_EQ(SelectedCaptions(*window->ScrollBox1), Captions_t{"a"});
  Press(tk::VK_END, {tk::VK_SHIFT});
  EXPECT_EQ(Focus(), "b");
  EXPECT_EQ(SelectedCaptions(*window->ScrollBox1), (Captions_t{"a", "b"}));
  // The keys leave the icon order as it was.
  EXPECT_EQ(Captions(*window->ScrollBox1), (Captions_t{"a", "c", "b"}));
}

TEST_F(IconKeysTest, TheIconAKeyReachesShowsWholeWithItsCaption) {
  // Captions wider than their icons (but not than their columns), in more columns than the
  // window shows.
  std::vector<std::string> names;
  for (int i = 10; i < 50; ++i) names.push_back("report " + std::to_string(i) + ".txt");
  for (const std::string& name : names) MakeFile("c/Keys/" + name);
  OpenKeys();
  Activate(*window);
  TScrollBoxNew& area = *window->ScrollBox1;
  const auto shownWhole = [&area](const TAPanel* icon) {
    const tk::Rect r = IconWithCaption(*icon);
    return r.Left >= 0 && r.Top >= 0 && r.Right <= area.ClientWidth() && r.Bottom <= area.ClientHeight();
  };

  Press(tk::VK_END);
  EXPECT_EQ(Focus(), names.back());
  EXPECT_TRUE(shownWhole(K(names.back())));
  Press(tk::VK_HOME);
  EXPECT_EQ(Focus(), names.front());
  EXPECT_EQ(area.HorzScrollBar().Position(), 0) << "the first column shows with its margin";
  EXPECT_EQ(area.VertScrollBar().Position(), 0);
  for (const int key : {tk::VK_DOWN, tk::VK_DOWN, tk::VK_DOWN, tk::VK_DOWN, tk::VK_DOWN, tk::VK_DOWN,
                        tk::VK_RIGHT, tk::VK_RIGHT, tk::VK_RIGHT, tk::VK_RIGHT, tk::VK_RIGHT}) {
    Press(key);
    SCOPED_TRACE(Focus());
    EXPECT_TRUE(shownWhole(K(Focus())));
  }
}

TEST_F(IconKeysTest, TheFirstArrowTakesTheFirstIconAndEscapeClearsEverySelection) {
  PlaceFiles({{"a", {10, 10}}, {"b", {110, 10}}});
  OpenKeys();
  Activate(*window);
  EXPECT_EQ(Focus(), "none");
  Walk({{tk::VK_DOWN, "a"}, {tk::VK_RIGHT, "b"}, {tk::VK_RIGHT, "b"}});
  // Escape in another window clears this one's selection too.
  ShiftClick(Icon(*cWindow->ScrollBox1, "Keys\\"));
  ASSERT_EQ(app->ActiveForm(), cWindow);
  Press(tk::VK_ESCAPE);
  EXPECT_TRUE(SelectedCaptions(*window->ScrollBox1).empty());
  EXPECT_TRUE(SelectedCaptions(*cWindow->ScrollBox1).empty());
}

TEST_F(IconKeysTest, TheFocusFrameShowsAfterAKeyAndGoesWithAPress) {
  PlaceFiles({{"a", {10, 10}}, {"b", {110, 10}}});
  OpenKeys();
  Click(K("a"));
  // The frame lies two pixels around the icon; outside it the area is plain grey.
  const auto frameShown = [this] {
    const TAPanel* b = K("b");
    const tk::Point corner = b->ClientToScreen({-2, -2}) - window->BoundsRect().TopLeft();
    return window->Picture().Pixel(corner.X, corner.Y) != clLookGrey;
  };
  EXPECT_FALSE(frameShown());
  Press(tk::VK_RIGHT);
  EXPECT_TRUE(Screen().IconKeys.FocusShown());
  EXPECT_TRUE(frameShown());
  Click(K("b"));
  EXPECT_FALSE(Screen().IconKeys.FocusShown());
  EXPECT_FALSE(frameShown());
  EXPECT_EQ(Focus(), "b");
}

TEST_F(IconKeysTest, TypingSelectsTheNextIconByTheStartOfItsName) {
  for (const char* name : {"alpha", "Apple", "Banana", "berry", "cherry"}) MakeFile(std::string("c/Keys/") + name);
  OpenKeys();
  Activate(*window);
  screen->Type("b");
  app->ProcessMessages();
  EXPECT_EQ(Focus(), "Banana");
  // The same letter again goes on to the next name with it.
  screen->Type("b");
  app->ProcessMessages();
  EXPECT_EQ(Focus(), "berry");
  screen->Advance(1100);
  screen->Type("AP");
  app->ProcessMessages();
  EXPECT_EQ(Focus(), "Apple");
  EXPECT_EQ(SelectedCaptions(*window->ScrollBox1), Captions_t{"Apple"});
  // A name nothing starts with leaves the focus where it is.
  screen->Type("x");
  app->ProcessMessages();
  EXPECT_EQ(Focus(), "Apple");
  // A second later a new name begins.
  screen->Advance(1100);
  screen->Type("c");
  app->ProcessMessages();
  EXPECT_EQ(Focus(), "cherry");
}

TEST_F(IconKeysTest, ShiftF10AndTheMenuKeyOpenTheMenuAtTheFocusIcon) {
  PlaceFiles({{"a", {10, 10}}, {"b", {110, 10}}});
  OpenKeys();
  Click(K("a"));
  Press(tk::VK_RIGHT);
  auto* menu = dynamic_cast<TScreenMenu*>(Screen().ksmenu);
  ASSERT_NE(menu, nullptr);
  std::vector<tk::Point> openedAt;
  menu->OnPopup = [&](tk::PopupMenu* m) {
    EXPECT_EQ(m->PopupComponent(), K("b"));
    screen->WhenIdle([&] {
      openedAt.push_back(screen->Stack().back()->Bounds().TopLeft());
      screen->PressKey(tk::VK_ESCAPE);
    });
  };
  Press(tk::VK_F1 + 9, {tk::VK_SHIFT});
  Press(tk::VK_APPS);
  Press(tk::VK_F1 + 9);  // F10 alone opens nothing
  menu->OnPopup = nullptr;
  const TAPanel* b = K("b");
  const tk::Point centre = b->ClientToScreen({b->Width() / 2, b->Height() / 2});
  EXPECT_EQ(openedAt, (std::vector<tk::Point>{centre, centre}));
  // The menu's commands find the keyboard's selection.
  EXPECT_EQ(SelectedCaptions(*window->ScrollBox1), Captions_t{"b"});
}

TEST_F(IconKeysTest, PageDownScrollsTheViewByAPage) {
  PlaceFiles({{"a", {10, 10}}, {"z", {10, 2000}}});
  OpenKeys();
  Activate(*window);
  tk::ControlScrollBar& bar = window->ScrollBox1->VertScrollBar();
  const int page = window->ScrollBox1->ClientHeight();
  Press(tk::VK_NEXT);
  EXPECT_EQ(bar.Position(), page);
  Press(tk::VK_NEXT);
  EXPECT_EQ(bar.Position(), 2 * page);
  Press(tk::VK_PRIOR);
  EXPECT_EQ(bar.Position(), page);
  // The thumb follows.
  EXPECT_GT(window->vscrollbarthumb->Top(), 0);
}

TEST_F(IconKeysTest, NoKeyActsOnTheWindowsWhileARequesterIsOpen) {
  PlaceFiles({{"a", {10, 10}}, {"b", {110, 10}}});
  OpenKeys();
  Click(K("a"));
  bool asked = false;
  screen->WhenIdle([&] {
    asked = true;
    screen->KeyDown(tk::VK_CONTROL);
    screen->PressKey('A');
    screen->KeyUp(tk::VK_CONTROL);
    screen->PressKey(tk::VK_RIGHT);
    screen->WhenIdle([this] {
      for (tk::Form* form : app->Forms())
        if (auto* asking = dynamic_cast<TfrmReadStr*>(form); asking != nullptr && asking->Visible()) {
          const tk::Point cancel = asking->APanel8->ClientToScreen({5, 5});
          screen->Click(cancel.X, cancel.Y);
        }
    });
  });
  Press(tk::VK_F1 + 1);  // F2: "Rename..."
  EXPECT_TRUE(asked);
  EXPECT_EQ(SelectedCaptions(*window->ScrollBox1), Captions_t{"a"});
  EXPECT_EQ(Focus(), "a");
  EXPECT_TRUE(std::filesystem::exists(Host("c/Keys/a")));
}

// A key command and its menu command, from the same start, give the same result.
struct CommandCase {
  const char* Name;
  const char* Select;  // the icon clicked first
  int Key;
  std::vector<int> Modifiers;
  tk::MenuItem* TScreenMenu::*Item;
  const char* Expected;
};

enum class TWay { ByKey, ByMenu };

class KeyCommandTest : public IconKeysTest,
                       public testing::WithParamInterface<std::tuple<CommandCase, TWay>> {
 protected:
  void SetUp() override {
    IconKeysTest::SetUp();
    MakeDir("c/Keys/Sub");
    // Right of where the fill puts the drawer.
    PlaceFiles({{"a.txt", {250, 10}}, {"b.txt", {350, 10}}});
    OpenKeys();
    Click(K(std::get<0>(GetParam()).Select));
  }

  // What the commands of the table change, in a few words.
  std::string Result() const {
    std::string result = std::to_string(DrawerWindows().size()) + " windows";
    result += window->Visible() ? ", shown" : ", hidden";
    Captions_t selected = SelectedCaptions(*window->ScrollBox1);
    std::sort(selected.begin(), selected.end());
    result += ", selected";
    for (const std::string& s : selected) result += " " + s;
    Captions_t shownIcons = Captions(*window->ScrollBox1);
    std::sort(shownIcons.begin(), shownIcons.end());
    result += ", icons";
    for (const std::string& s : shownIcons) result += " " + s;
    for (tk::Form* form : app->Forms())
      if (auto* info = dynamic_cast<TInformation*>(form); info != nullptr && info->Visible())
        result += ", information";
    if (std::filesystem::exists(Host("c/Keys/z.txt"))) result += ", renamed";
    return result;
  }
};

TEST_P(KeyCommandTest, DoesWhatTheMenuCommandDoes) {
  const auto& [command, way] = GetParam();
  // What "Update" finds, and the answer "Rename..." asks for.
  MakeFile("c/Keys/new.txt");
  if (std::string(command.Name) == "Rename") {
    screen->WhenIdle([this] {
      screen->Type("z.txt");
      screen->PressKey(tk::VK_RETURN);
    });
  }
  if (way == TWay::ByKey) {
    Press(command.Key, command.Modifiers);
  } else {
    auto* menu = dynamic_cast<TScreenMenu*>(Screen().ksmenu);
    ASSERT_NE(menu, nullptr);
    (menu->*command.Item)->Click();
    app->ProcessMessages();
  }
  EXPECT_EQ(Result(), command.Expected);
}

const CommandCase Commands[] = {
    {"Open", "Sub\\", tk::VK_RETURN, {}, &TScreenMenu::Open1,
     "3 windows, shown, selected, icons Sub\\ a.txt b.txt"},
    {"Information", "a.txt", tk::VK_RETURN, {tk::VK_MENU}, &TScreenMenu::Information1,
     "2 windows, shown, selected, icons Sub\\ a.txt b.txt, information"},
    {"SelectContents", "a.txt", 'A', {tk::VK_CONTROL}, &TScreenMenu::SelectContents1,
     "2 windows, shown, selected Sub\\ a.txt b.txt, icons Sub\\ a.txt b.txt"},
    {"Rename", "a.txt", tk::VK_F1 + 1, {}, &TScreenMenu::Rename1,
     "2 windows, shown, selected a.txt, icons Sub\\ a.txt b.txt, renamed"},
    {"Update", "a.txt", tk::VK_F1 + 4, {}, &TScreenMenu::Update1,
     "2 windows, shown, selected, icons Sub\\ a.txt b.txt new.txt"},
    {"Close", "a.txt", 'W', {tk::VK_CONTROL}, &TScreenMenu::Close1,
     "2 windows, hidden, selected a.txt, icons Sub\\ a.txt b.txt"},
};

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCommandTest,
    testing::Combine(testing::ValuesIn(Commands), testing::Values(TWay::ByKey, TWay::ByMenu)),
    [](const testing::TestParamInfo<KeyCommandTest::ParamType>& info) {
      return std::string(std::get<0>(info.param).Name) +
             (std::get<1>(info.param) == TWay::ByKey ? "ByKey" : "ByMenu");
    });

}  // namespace
