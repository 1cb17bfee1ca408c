// The daily switches the login session gives a new user: written only where the user has no
// switches file, read back as all three on, the comment lines switching nothing.

#include "desktop/screen/SessionStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DesktopMachine.h"
#include "desktop/base/DesktopPrefs.h"

namespace {

class SessionStartTest : public kdtest::DesktopMachine {
 protected:
  void TearDown() override {
    DesktopPrefs = TDesktopPrefs{};
    DesktopMachine::TearDown();
  }
};

TEST_F(SessionStartTest, ANewUserGetsTheDailySwitchesWithComments) {
  ASSERT_FALSE(std::filesystem::exists(DesktopPrefsFile()));
  EXPECT_TRUE(WriteSessionSwitches());
  EXPECT_EQ(ReadHost(DesktopPrefsFile()), SessionSwitchesText());
  LoadDesktopPrefs();
  EXPECT_EQ(DesktopPrefs, (TDesktopPrefs{true, true, true}));
  // Every switch has a comment line before it.
  const std::string text = SessionSwitchesText();
  for (const char* line : {"MENU=FULL\n", "AUTOUPDATE=YES\n", "OPEN=SYSTEM\n"}) {
    SCOPED_TRACE(line);
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    ASSERT_GT(at, 2u);
    EXPECT_EQ(text[text.rfind('\n', at - 2) + 1], '#');
  }
}

TEST_F(SessionStartTest, AUsersOwnSwitchesFileIsLeftAsItIs) {
  for (const std::string text : {"", "MENU=FULL\n", "# nothing switched on\n"}) {
    SCOPED_TRACE(text);
    MakeFile("config/kestledesk/desktop.prefs", text);
    EXPECT_FALSE(WriteSessionSwitches());
    EXPECT_EQ(ReadHost(DesktopPrefsFile()), text);
  }
}

}  // namespace
