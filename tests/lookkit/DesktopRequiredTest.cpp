// A preference program that needs the desktop and finds none: the alert, its picture, and the
// error that ends the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "lookkit/DesktopRequired.h"
#include "toolkit/Application.h"
#include "toolkit/headless/HeadlessScreen.h"

namespace {

// The leftover picture is removed first, so its existence afterwards shows that this run saved it.
// The refusal must throw with the quoted message only after at least NoDesktopAlertMs on the
// virtual clock, and must leave the pointer unconfined.
TEST(DesktopRequiredTest, TheAlertShowsForItsTimeWithItsPictureTakenThenTheStartFails) {
  auto backend = std::make_unique<tk::HeadlessScreen>(640, 480);
  tk::HeadlessScreen* screen = backend.get();
  tk::Application app(std::move(backend));
  const std::string picture = testing::TempDir() + "desktop-required.png";
  std::filesystem::remove(picture);
  TProgramOptions options;
  options.Screenshot = picture;
  TProgramRun run(options, screen);

  const uint64_t start = app.TickCount();
  try {
    RefuseStartWithoutDesktop(run);
    FAIL() << "the start went on";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot find Kestledesk. Run Kestledesk first!");
  }
  EXPECT_GE(app.TickCount() - start, static_cast<uint64_t>(NoDesktopAlertMs));
  EXPECT_TRUE(run.ScreenshotSaved());
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_FALSE(screen->Confinement().has_value());
}

}  // namespace
