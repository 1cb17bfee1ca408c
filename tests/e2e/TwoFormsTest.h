#pragma once
// The end-to-end program on a real X server with its two forms shown, Alpha active: the start
// every interaction test shares. The program is ended after the test and must exit cleanly.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "tests/e2e/E2eSession.h"

namespace e2e {

// The title-bar colours as the server holds them: $BB8866 in the look's notation.
inline constexpr uint32_t ActiveBlue = 0x6688BB;
inline constexpr uint32_t InactiveGrey = 0xAAAAAA;

class TwoFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace std::chrono_literals;
    if (!HasDisplay()) GTEST_SKIP() << NoDisplayMessage;
    FApp = std::make_unique<AppProcess>();
    ASSERT_TRUE(FApp->WaitForLine("ready", 20s)) << FApp->ErrorOutput();
    FAlpha = FApp->FormWindow("Alpha");
    FBeta = FApp->FormWindow("Beta");
    ASSERT_TRUE(FApp->WaitForLine("activate Alpha")) << "the form shown last is active";
  }

  void TearDown() override {
    if (FApp) {
      EXPECT_EQ(FApp->Finish(), 0) << FApp->ErrorOutput();
    }
  }

  // The screen point at the centre of a control of the form shown in window, from the window's
  // place on the server.
  tk::Point CentreOf(unsigned long window, const std::string& form,
                     const std::string& control) const {
    const tk::Rect bounds = ReadWindow(window).Bounds;
    const tk::Rect r = FApp->ControlRect(form, control);
    return {bounds.Left + r.Left + r.Width() / 2, bounds.Top + r.Top + r.Height() / 2};
  }

  std::unique_ptr<AppProcess> FApp;
  unsigned long FAlpha = 0;
  unsigned long FBeta = 0;
};

}  // namespace e2e
