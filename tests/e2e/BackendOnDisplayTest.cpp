// The X11 backend through the toolkit's Backend interface, on a real X server: what it shows
// is read back from the screen, and input made with xdotool arrives as the toolkit's events.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/DisplayBackendTest.h"
#include "tests/e2e/E2eSession.h"
#include "toolkit/Input.h"
#include "toolkit/x11/DisplayBackend.h"

namespace {

using namespace std::chrono_literals;
using tk::Point;
using tk::Rect;

// Records what the backend tells a window; answers hit tests with a fixed answer and shows
// its picture again when asked to, as a form would.
class RecordingWindow : public tk::WindowEvents {
public:
  tk::HitTest Answer = tk::HitTest::Client;
  std::vector<tk::MouseEvent> Downs, Ups;
  std::vector<tk::WheelEvent> Wheels;
  std::vector<int> Keys;
  std::u32string Text;
  std::vector<bool> Activations;
  int Exposures = 0;
  tk::NativeWindow* Window = nullptr;
  tk::Bitmap Picture;

  tk::HitTest HitTest(Point) override { return Answer; }
  void MouseDown(const tk::MouseEvent& e) override { Downs.push_back(e); }
  void MouseMove(const tk::MouseEvent&) override {}
  void MouseUp(const tk::MouseEvent& e) override { Ups.push_back(e); }
  void MouseWheel(const tk::WheelEvent& e) override { Wheels.push_back(e); }
  void KeyDown(int key, tk::TShiftState) override { Keys.push_back(key); }
  void KeyUp(int, tk::TShiftState) override {}
  void KeyChar(char32_t ch) override { Text += ch; }
  void Activate(bool active) override { Activations.push_back(active); }
  void BoundsChanged(const Rect&) override {}
  void CloseRequest() override {}
  void Exposed(const Rect& area) override {
    ++Exposures;
    if (Window != nullptr && !Picture.Empty()) Window->Present(Picture, area);
  }
};

std::string Codes(const std::u32string& text) {
  std::string codes;
  for (char32_t ch : text) codes += std::to_string(static_cast<uint32_t>(ch)) + " ";
  return codes;
}

// A key code the keyboard map gives no symbol, as xmodmap lists it; empty when there is none.
std::string SpareKeycode() {
  std::istringstream lines(e2e::Run("xmodmap -pke"));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string keycode, code, equals, symbol;
    if (words >> keycode >> code >> equals && keycode == "keycode" && equals == "=" &&
        !(words >> symbol))
      return code;
  }
  return {};
}

// A key of the keyboard map that makes a symbol for the life of the object.
class LentKey {
 public:
  LentKey(std::string keycode, const std::string& symbol) : FKeycode(std::move(keycode)) {
    e2e::Run("xmodmap -e 'keycode " + FKeycode + " = " + symbol + "'");
  }
  ~LentKey() { e2e::Run("xmodmap -e 'keycode " + FKeycode + " ='"); }
  LentKey(const LentKey&) = delete;
  LentKey& operator=(const LentKey&) = delete;

 private:
  std::string FKeycode;
};

std::string Describe(const RecordingWindow& events) {
  std::string text = "downs:";
  for (const auto& e : events.Downs) text += " " + std::to_string(e.Time % 100000);
  text += " ups:";
  for (const auto& e : events.Ups) text += " " + std::to_string(e.Time % 100000);
  text += " activations:";
  for (bool a : events.Activations) text += a ? " on" : " off";
  return text;
}

class BackendOnDisplay : public e2e::DisplayBackendTest {
protected:

  // A shown form window filled with one colour.
  std::unique_ptr<tk::NativeWindow> ShowWindow(RecordingWindow& events, Rect bounds,
                                               tk::TColor color) {
    auto window = FBackend->CreateWindow(tk::WindowKind::Form, events);
    events.Window = window.get();
    events.Picture = tk::Bitmap(bounds.Width(), bounds.Height(), color);
    window->SetBounds(bounds);
    window->SetVisible(true);
    window->Raise();
    window->Activate();
    EXPECT_TRUE(Pump([&] { return events.Exposures > 0; })) << "the window never appeared";
    if (e2e::UnderWindowManager()) {
      // A manager treats the first click on a window it does not yet know as active as its own
      // (it activates the window and may keep the click).
      std::vector<unsigned long> mine = e2e::FindWindows("TForm", getpid());
      EXPECT_TRUE(Pump([&] {
        unsigned long active = e2e::ManagersActiveWindow();
        return std::find(mine.begin(), mine.end(), active) != mine.end();
      })) << "the window manager never activated the window";
    }
    return window;
  }

  tk::TColor ScreenColor(Point p) {
    tk::Bitmap screen = FBackend->CaptureScreen();
    return screen.Pixel(p.X, p.Y);
  }
};

TEST_F(BackendOnDisplay, PresentingShowsExactlyTheAreaGiven) {
  RecordingWindow events;
  Rect bounds = Rect::FromSize(50, 60, 41, 31);
  auto window = ShowWindow(events, bounds, tk::clRed);
  ASSERT_TRUE(Pump([&] { return ScreenColor({50, 60}) == tk::clRed; }));

  // A picture whose every pixel differs from its neighbours, shown only in part.
  tk::Bitmap pattern(bounds.Width(), bounds.Height());
  for (int y = 0; y < pattern.Height(); ++y) {
    for (int x = 0; x < pattern.Width(); ++x) pattern.SetPixel(x, y, tk::RGB(x * 5, y * 7, 99));
  }
  Rect area{3, 4, 29, 17};
  window->Present(pattern, area);
  tk::Bitmap screen = FBackend->CaptureScreen();
  for (int y = 0; y < bounds.Height(); ++y) {
    for (int x = 0; x < bounds.Width(); ++x) {
      tk::TColor expected = area.Contains({x, y}) ? pattern.Pixel(x, y) : tk::clRed;
      ASSERT_EQ(screen.Pixel(bounds.Left + x, bounds.Top + y), expected) << x << "," << y;
    }
  }
  EXPECT_NE(screen.Pixel(bounds.Left - 1, bounds.Top), tk::clRed) << "nothing outside the window";
}

TEST_F(BackendOnDisplay, FlatSurfacesAndDetailArriveExactly) {
  RecordingWindow events;
  Rect bounds = Rect::FromSize(30, 40, 300, 200);
  auto window = ShowWindow(events, bounds, tk::clRed);
  ASSERT_TRUE(Pump([&] { return ScreenColor({30, 40}) == tk::clRed; }));

  // Flat bands of two colours, one band edge inside a row of tiles, and a patch of detail: the
  // flat parts travel as fills, the rest as pixels.
  tk::Bitmap picture(bounds.Width(), bounds.Height(), tk::RGB(0xAA, 0xAA, 0xAA));
  for (int y = 70; y < 150; ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, tk::clWhite);
  for (int y = 20; y < 90; ++y)
    for (int x = 100; x < 170; ++x) picture.SetPixel(x, y, tk::RGB(x * 3, y * 2, 77));
  Rect area{5, 3, 290, 190};
  window->Present(picture, area);
  tk::Bitmap screen = FBackend->CaptureScreen();
  for (int y = 0; y < bounds.Height(); ++y) {
    for (int x = 0; x < bounds.Width(); ++x) {
      tk::TColor expected = area.Contains({x, y}) ? picture.Pixel(x, y) : tk::clRed;
      ASSERT_EQ(screen.Pixel(bounds.Left + x, bounds.Top + y), expected) << x << "," << y;
    }
  }
}

TEST_F(BackendOnDisplay, ConfiningParksThePointerAndFreeingLetsItGo) {
  FBackend->SetPointerPos({100, 100});
  EXPECT_EQ(FBackend->PointerPos(), (Point{100, 100}));
  tk::Size screen = FBackend->ScreenSize();
  // A rectangle far off the screen parks the pointer on the nearest edge pixel.
  FBackend->ConfinePointer(Rect{20000, 2000, 20001, 20001});
  Point parked{screen.Width - 1, screen.Height - 1};
  EXPECT_EQ(FBackend->PointerPos(), parked);
  FBackend->SetPointerPos({10, 10});
  EXPECT_EQ(FBackend->PointerPos(), parked) << "a warp does not leave the confinement";
  FBackend->ConfinePointer(std::nullopt);
  FBackend->SetPointerPos({10, 10});
  EXPECT_EQ(FBackend->PointerPos(), (Point{10, 10}));
}

TEST_F(BackendOnDisplay, KeyStateReadsKeysAndButtonsFromTheServer) {
  struct Case {
    const char* Press;
    const char* Release;
    int Key;
    int Other;
  };
  const Case cases[] = {
      {"keydown shift", "keyup shift", tk::VK_SHIFT, tk::VK_CONTROL},
      {"keydown ctrl", "keyup ctrl", tk::VK_CONTROL, tk::VK_SHIFT},
      {"keydown a", "keyup a", 'A', 'B'},
      {"mousedown 1", "mouseup 1", tk::VK_LBUTTON, tk::VK_RBUTTON},
      {"mousedown 3", "mouseup 3", tk::VK_RBUTTON, tk::VK_LBUTTON},
  };
  // Buttons are pressed over a window of ours: on the root a window manager opens its menus.
  RecordingWindow events;
  auto window = ShowWindow(events, Rect::FromSize(40, 40, 50, 50), tk::clWhite);
  FBackend->SetPointerPos({60, 60});
  // The state is read from the server at once, without any event being handled; a window
  // manager may hold the pointer for a moment while it looks at a click, hence the waits.
  auto down = [&](int key) { return e2e::WaitUntil([&] { return FBackend->KeyState(key); }); };
  auto up = [&](int key) { return e2e::WaitUntil([&] { return !FBackend->KeyState(key); }); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Press);
    EXPECT_TRUE(up(c.Key));
    e2e::Xdotool(c.Press);
    EXPECT_TRUE(down(c.Key));
    EXPECT_FALSE(FBackend->KeyState(c.Other));
    e2e::Xdotool(c.Release);
    EXPECT_TRUE(up(c.Key));
  }
}

TEST_F(BackendOnDisplay, TheOverlayCoversEverythingAndLeavesTheScreenAsItWas) {
  RecordingWindow events;
  auto window = ShowWindow(events, Rect::FromSize(200, 150, 60, 40), tk::clLime);
  ASSERT_TRUE(Pump([&] { return ScreenColor({210, 160}) == tk::clLime; }));
  {
    auto overlay = FBackend->CreateOverlay();
    tk::Bitmap& surface = overlay->Surface();
    ASSERT_EQ(surface.Width(), FBackend->ScreenSize().Width);
    EXPECT_EQ(surface.Pixel(210, 160), tk::clLime) << "the overlay starts as the screen was";
    surface.Fill(tk::clBlack);
    overlay->Present(surface.BoundsRect());
    EXPECT_EQ(ScreenColor({210, 160}), tk::clBlack);
    // A window raised meanwhile stays under the overlay.
    window->Raise();
    EXPECT_TRUE(Pump([&] { return ScreenColor({210, 160}) == tk::clBlack; }));
  }
  EXPECT_TRUE(Pump([&] { return ScreenColor({210, 160}) == tk::clLime; }))
      << "the window shows again once the overlay is gone";
}

TEST_F(BackendOnDisplay, ClicksAndTypingArriveAsTheToolkitsEvents) {
  RecordingWindow events;
  auto window = ShowWindow(events, Rect::FromSize(300, 300, 120, 80), tk::clWhite);
  ASSERT_TRUE(Pump([&] { return !events.Activations.empty() && events.Activations.back(); }))
      << "the window is activated (" << events.Activations.size() << " changes)";
  e2e::Xdotool("mousemove 340 330 click --repeat 2 --delay 150 1");
  ASSERT_TRUE(Pump([&] { return events.Ups.size() == 2; })) << Describe(events);
  ASSERT_EQ(events.Downs.size(), 2u) << Describe(events);
  EXPECT_EQ(events.Downs[0].Screen, (Point{340, 330}));
  EXPECT_EQ(events.Downs[0].Button, tk::mbLeft);
  EXPECT_TRUE(events.Downs[0].Shift.Contains(tk::ssLeft));
  EXPECT_FALSE(events.Ups[0].Shift.Contains(tk::ssLeft)) << "the state after the release";
  // Times come from the server: the gap is the one xdotool left, however late we read them.
  uint64_t gap = events.Downs[1].Time - events.Downs[0].Time;
  EXPECT_GE(gap, 100u);
  EXPECT_LT(gap, 1000u);

  // A character missing from the keyboard map arrives once the map gives a key to it: the map
  // changes after the program has read it, the key comes after the change and the key is given
  // back only after the character arrived, so the result does not hang on how late the program
  // reads its events.
  e2e::Xdotool("type a");
  ASSERT_TRUE(Pump([&] { return events.Text.size() == 1; })) << Codes(events.Text);
  const std::string spare = SpareKeycode();
  ASSERT_FALSE(spare.empty()) << "the keyboard map has no free key";
  LentKey lent(spare, "eacute");
  e2e::Xdotool("type --delay 100 'Z\xC3\xA9'");
  e2e::Xdotool("key Return");
  ASSERT_TRUE(Pump([&] { return events.Text.size() == 4; })) << Codes(events.Text);
  EXPECT_EQ(events.Text, U"aZ\u00E9\r");
  EXPECT_EQ(events.Keys.front(), 'A');
  EXPECT_EQ(events.Keys.back(), tk::VK_RETURN);
}

// With the focus on the root window, where the server leaves it when the focused window goes
// away, keys go to the window under the pointer: the window that takes the keys is the active
// one, and its chrome must say so.
TEST_F(BackendOnDisplay, TheWindowThatTakesTheKeysIsTheActiveOne) {
  if (e2e::UnderWindowManager()) GTEST_SKIP() << "a window manager decides where the focus goes";
  RecordingWindow first;
  RecordingWindow second;
  auto a = ShowWindow(first, Rect::FromSize(100, 600, 120, 80), tk::clWhite);
  auto b = ShowWindow(second, Rect::FromSize(300, 600, 120, 80), tk::clWhite);
  ASSERT_TRUE(Pump([&] { return !second.Activations.empty() && second.Activations.back(); }));
  e2e::Xdotool("mousemove 140 640");
  e2e::Run("xdotool windowfocus --sync \"$(xwininfo -root | awk '/Window id/ {print $4}')\"");
  ASSERT_TRUE(Pump([&] { return !second.Activations.back(); })) << Describe(second);
  e2e::Xdotool("key x");
  ASSERT_TRUE(Pump([&] { return !first.Keys.empty(); })) << Describe(first);
  EXPECT_TRUE(Pump([&] { return !first.Activations.empty() && first.Activations.back(); }))
      << Describe(first);
}

TEST_F(BackendOnDisplay, APressOnATransparentPointGoesToTheWindowBelow) {
  RecordingWindow below;
  RecordingWindow above;
  auto lower = ShowWindow(below, Rect::FromSize(500, 500, 100, 100), tk::clBlue);
  auto upper = ShowWindow(above, Rect::FromSize(520, 520, 100, 100), tk::clYellow);
  ASSERT_EQ(FBackend->WindowAt({550, 550}), upper.get());
  ASSERT_EQ(FBackend->WindowAt({510, 510}), lower.get());
  EXPECT_EQ(FBackend->WindowAt({5, 5}), nullptr);

  above.Answer = tk::HitTest::Transparent;
  e2e::Xdotool("mousemove 550 550 click 1");
  ASSERT_TRUE(Pump([&] { return below.Ups.size() == 1; }));
  EXPECT_TRUE(above.Downs.empty());
  EXPECT_EQ(below.Downs.at(0).Screen, (Point{550, 550}));
  // The window that took the press is raised by it.
  EXPECT_TRUE(Pump([&] { return FBackend->WindowAt({550, 550}) == lower.get(); }));
}

TEST_F(BackendOnDisplay, WatchedDescriptorsWakeTheLoop) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int reads = 0;
  int id = FBackend->WatchFd(fds[0], [&] {
    char byte = 0;
    if (read(fds[0], &byte, 1) == 1) ++reads;
  });
  std::thread writer([&] {
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(write(fds[1], "x", 1), 1);
  });
  // Without a limit the wait ends only because the descriptor became readable.
  FBackend->Wait(std::nullopt);
  while (FBackend->DispatchPending()) {
  }
  writer.join();
  EXPECT_EQ(reads, 1);
  FBackend->UnwatchFd(id);
  EXPECT_EQ(write(fds[1], "y", 1), 1);
  while (FBackend->DispatchPending()) {
  }
  EXPECT_EQ(reads, 1) << "an unwatched descriptor runs nothing";
  close(fds[0]);
  close(fds[1]);
}

TEST_F(BackendOnDisplay, TheWorkAreaIsTheWindowManagersOrTheScreen) {
  tk::Size screen = FBackend->ScreenSize();
  if (e2e::UnderWindowManager()) {
    // The manager publishes its own figure; it has no panels here, so the whole screen.
    EXPECT_EQ(FBackend->WorkArea(), Rect::FromSize(0, 0, screen.Width, screen.Height));
    return;
  }
  EXPECT_EQ(FBackend->WorkArea(), Rect::FromSize(0, 0, screen.Width, screen.Height));
  e2e::Run("xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,30,1280,970");
  EXPECT_EQ(FBackend->WorkArea(), Rect::FromSize(0, 30, 1280, 970));
  e2e::Run("xprop -root -remove _NET_WORKAREA");
}

}  // namespace
