// A modal form on a real X server: while it is open it alone shows the active chrome, the forms
// behind it stay grey even when clicked, and closing it gives the activation back.

#include <gtest/gtest.h>

#include <memory>

#include "tests/e2e/TwoFormsTest.h"

namespace {

using namespace std::chrono_literals;

using e2e::ReadWindow;
using tk::Point;
using tk::Rect;

using e2e::ActiveBlue;
using e2e::InactiveGrey;

class ModalActivation : public e2e::TwoFormsTest {
protected:
  // A pixel of the title bar, right of its caption.
  static uint32_t TitlePixel(unsigned long window) {
    Rect r = ReadWindow(window).Bounds;
    return e2e::ScreenPixel(r.Right - 40, r.Top + 3);
  }

  // Waits until every window's title shows its colour.
  static bool TitlesAre(const std::vector<std::pair<unsigned long, uint32_t>>& expected) {
    return e2e::WaitUntil([&] {
      for (const auto& [window, colour] : expected)
        if (TitlePixel(window) != colour) return false;
      return true;
    });
  }

  // Opens Gamma from Alpha's button and waits until it is the active form.
  unsigned long OpenGamma() {
    e2e::Click(CentreOf(FAlpha, "Alpha", "btnModal"));
    EXPECT_TRUE(FApp->WaitForLine("activate Gamma")) << FApp->ErrorOutput();
    return FApp->FormWindow("Gamma");
  }
};

TEST_F(ModalActivation, OnlyTheModalFormShowsActiveUntilItCloses) {
  unsigned long gamma = OpenGamma();
  ASSERT_NE(gamma, 0u);
  EXPECT_TRUE(FApp->WaitForLine("deactivate Alpha"));
  EXPECT_TRUE(TitlesAre({{gamma, ActiveBlue}, {FAlpha, InactiveGrey}, {FBeta, InactiveGrey}}))
      << std::hex << TitlePixel(gamma) << " " << TitlePixel(FAlpha) << " " << TitlePixel(FBeta);

  e2e::Click(CentreOf(gamma, "Gamma", "btnDone"));
  EXPECT_TRUE(FApp->WaitForLine("modal Gamma 1"));
  // Alpha was active before Gamma opened: it is active again.
  EXPECT_TRUE(FApp->WaitForLine("activate Alpha", 5s, 1));
  EXPECT_TRUE(TitlesAre({{FAlpha, ActiveBlue}, {FBeta, InactiveGrey}}))
      << std::hex << TitlePixel(FAlpha) << " " << TitlePixel(FBeta);
}

TEST_F(ModalActivation, ClickingAFormBehindTheModalFormLeavesTheActivationWithIt) {
  unsigned long gamma = OpenGamma();
  ASSERT_NE(gamma, 0u);
  for (unsigned long behind : {FBeta, FAlpha}) {
    Rect r = ReadWindow(behind).Bounds;
    e2e::Click({r.Left + 60, r.Top + 60});
    // Give a window manager time to act on the click before looking.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(TitlesAre({{gamma, ActiveBlue}, {FAlpha, InactiveGrey}, {FBeta, InactiveGrey}}))
        << std::hex << TitlePixel(gamma) << " " << TitlePixel(FAlpha) << " "
        << TitlePixel(FBeta);
  }
  EXPECT_EQ(FApp->CountLines("click btnPress"), 0u);
  e2e::Click(CentreOf(gamma, "Gamma", "btnDone"));
  EXPECT_TRUE(FApp->WaitForLine("modal Gamma 1"));
}

}  // namespace
