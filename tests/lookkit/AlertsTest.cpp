// The recoverable alert (cycles, ways to end it, blinking frame, the pointer, redrawing) and
// the screen flash, on a headless screen with a virtual clock.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lookkit/Alerts.h"
#include "tests/support/PixelTest.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"
#include "toolkit/headless/HeadlessScreen.h"

namespace {

constexpr int ScreenW = 640;
constexpr int ScreenH = 480;

// A headless screen that keeps what it showed at each beep: the flash beeps while the screen
// is inverted.
class RecordingScreen : public tk::HeadlessScreen {
 public:
  RecordingScreen() : HeadlessScreen(ScreenW, ScreenH) {}
  void Beep() override {
    AtBeep.push_back(Compose());
    HeadlessScreen::Beep();
  }
  std::vector<tk::Bitmap> AtBeep;
};

class AlertsTest : public ::testing::Test {
 protected:
  AlertsTest() {
    auto backend = std::make_unique<RecordingScreen>();
    screen = backend.get();
    app = std::make_unique<tk::Application>(std::move(backend));
    form = app->CreateForm<tk::Form>();
    form->SetBounds(100, 150, 200, 100);
    form->SetColor(0x3366CC);
    form->Show();
    app->ProcessMessages();
    screen->SetPointerPos({123, 234});
    app->ProcessMessages();
  }

  // Runs the alert and gives how long it lasted on the virtual clock.
  uint64_t Alert(int timeMs, const std::string& text = "Something went wrong") {
    const uint64_t start = app->TickCount();
    ShowAlert(text, timeMs);
    EXPECT_EQ(screen->IdleStepsLeft(), 0u) << "the alert ended before the test's input";
    return app->TickCount() - start;
  }

  // What the screen shows, kept when the alert next waits.
  void CaptureWhenIdle(std::vector<tk::Bitmap>& pictures) {
    screen->WhenIdle([this, &pictures] { pictures.push_back(screen->Compose()); });
  }

  static bool HasAmberIn(const tk::Bitmap& b, const tk::Rect& r) {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (b.Pixel(x, y) == AlertColor) return true;
    return false;
  }

  RecordingScreen* screen = nullptr;
  std::unique_ptr<tk::Application> app;
  tk::Form* form = nullptr;
};

TEST_F(AlertsTest, TimeOutIsNoticedAtTheEndOfTheFirstCycleThatPassesIt) {
  struct Case {
    int TimeMs;
    uint64_t Lasts;
  };
  for (const Case& c : std::vector<Case>{
           {0, 800}, {-5, 800}, {799, 800}, {800, 1600}, {1000, 1600}, {1600, 2400}}) {
    SCOPED_TRACE("time " + std::to_string(c.TimeMs));
    EXPECT_EQ(Alert(c.TimeMs), c.Lasts);
  }
}

TEST_F(AlertsTest, AClickEndsTheAlertAtTheEndOfItsCycle) {
  // Pressed and released at once, in the first cycle.
  screen->WhenIdle([this] { screen->Press(); });
  screen->WhenIdle([this] { screen->Release(); });
  EXPECT_EQ(Alert(15000), 800u);

  // Pressed 300 ms into the second cycle.
  screen->WhenIdle([this] { screen->Advance(800); });
  screen->WhenIdle([this] { screen->Advance(300); });
  screen->WhenIdle([this] { screen->Press(); });
  screen->WhenIdle([this] { screen->Release(); });
  EXPECT_EQ(Alert(15000), 1600u);
}

TEST_F(AlertsTest, AClickQuickerThanAnyLookAtTheButtonStillEndsTheAlert) {
  // Down and up again between two looks at the button's state: only the press event tells.
  screen->WhenIdle([this] {
    screen->Advance(300);
    screen->Press();
    screen->Release();
  });
  EXPECT_EQ(Alert(15000), 800u);
}

TEST_F(AlertsTest, AButtonHeldAtTheStartEndsItAfterTheFirstCycle) {
  screen->Press();
  EXPECT_EQ(Alert(15000), 800u);
}

TEST_F(AlertsTest, FrameBlinksAndTextStays) {
  std::vector<tk::Bitmap> shown;
  CaptureWhenIdle(shown);
  screen->WhenIdle([this] { screen->Advance(800); });
  CaptureWhenIdle(shown);
  Alert(1000, "This is a recoverable alert.");
  ASSERT_EQ(shown.size(), 2u);

  const tk::Rect frameTop{20, 18, ScreenW - 20, 23};
  const tk::Rect frameBottom{20, 78, ScreenW - 20, 83};
  const tk::Rect text{40, 35, 240, 55};
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle + 1));
    const tk::Bitmap& b = shown[static_cast<size_t>(cycle)];
    const bool frameShown = cycle == 0;
    // The 5-pixel pen covers two pixels on either side of the outline.
    for (const tk::Point p : {tk::Point{20, 18}, tk::Point{20, 22}, tk::Point{ScreenW / 2, 20},
                              tk::Point{ScreenW - 20, 50}, tk::Point{18, 80},
                              tk::Point{ScreenW / 2, 82}})
      EXPECT_EQ(b.Pixel(p.X, p.Y), frameShown ? AlertColor : tk::clBlack)
          << p.X << "," << p.Y << "; " << kdtest::SaveForLooking(b, "alert");
    EXPECT_EQ(HasAmberIn(b, frameTop), frameShown);
    EXPECT_EQ(HasAmberIn(b, frameBottom), frameShown);
    EXPECT_TRUE(HasAmberIn(b, text));
    // Everything else is black, the windows included.
    for (const tk::Point p : {tk::Point{5, 5}, tk::Point{17, 50}, tk::Point{ScreenW / 2, 60},
                              tk::Point{150, 200}, tk::Point{ScreenW - 1, ScreenH - 1}})
      EXPECT_EQ(b.Pixel(p.X, p.Y), tk::clBlack) << p.X << "," << p.Y;
  }
}

TEST_F(AlertsTest, PointerIsParkedAndPutBackAndWindowsRedraw) {
  const tk::Bitmap before = screen->Compose();
  std::optional<tk::Rect> confined;
  screen->WhenIdle([this, &confined] { confined = screen->Confinement(); });
  Alert(0);
  ASSERT_TRUE(confined.has_value());
  EXPECT_EQ(*confined, (tk::Rect{20000, 2000, 20001, 20001}));
  EXPECT_FALSE(screen->Confinement().has_value());
  EXPECT_EQ(screen->PointerPos(), (tk::Point{123, 234}));
  EXPECT_TRUE(form->HasInvalid());
  app->ProcessMessages();
  EXPECT_TRUE(kdtest::SamePicture(screen->Compose(), before, "after-alert"));
}

TEST_F(AlertsTest, MessagesAreHandledWhileTheAlertWaits) {
  int ticks = 0;
  auto* timer = tk::New<tk::Timer>(form);
  timer->SetInterval(300);
  timer->OnTimer = [&ticks](tk::Timer*) { ++ticks; };
  Alert(1000);
  // 1600 ms of alert: ticks at 300, 600, ... 1500.
  EXPECT_EQ(ticks, 5);
}

TEST_F(AlertsTest, FlashInvertsTheScreenOnceAndRestoresIt) {
  const tk::Bitmap before = screen->Compose();
  const uint64_t start = app->TickCount();
  FlashScreen();
  EXPECT_EQ(app->TickCount() - start, 100u);
  ASSERT_EQ(screen->AtBeep.size(), 1u);
  const tk::Bitmap& during = screen->AtBeep.front();
  tk::Bitmap inverted = before;
  for (int y = 0; y < ScreenH; ++y)
    for (int x = 0; x < ScreenW; ++x) inverted.SetPixel(x, y, before.Pixel(x, y) ^ tk::clBtnFace);
  EXPECT_TRUE(kdtest::SamePicture(during, inverted, "during-flash"));
  EXPECT_TRUE(kdtest::SamePicture(screen->Compose(), before, "after-flash"));

  FlashScreen();
  EXPECT_EQ(screen->Beeps(), 2);
  EXPECT_TRUE(kdtest::SamePicture(screen->Compose(), before, "after-two-flashes"));
}

}  // namespace
