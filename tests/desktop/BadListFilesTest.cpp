// The desktop's own files in a state no program of ours leaves them: the left-out list and
// desktop.prefs as a pipe, a folder, a device, ten megabytes or binary junk. The desktop starts
// all the same, without waiting, says once what is wrong, and goes on without the file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/base/DesktopPrefs.h"
#include "desktop/screen/KestledeskProgram.h"
#include "desktop/screen/LeftOut.h"

namespace {

struct BadFile {
  const char* Name;
  const char* File;     // "leftout" or "desktop.prefs"
  const char* Shape;    // fifo, folder, zero (a link to /dev/zero), huge, junk
  bool Reported;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.File << " " << c.Shape; }

class BadListFilesTest : public kdtest::DesktopTest, public ::testing::WithParamInterface<BadFile> {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    app->OnException = [this](const std::exception& e) { Errors.push_back(e.what()); };
    MakeFile("c/readme.txt");
  }

  void Plant(const std::string& file, const std::string& shape) const {
    const std::string path = Host("config/kestledesk/" + file);
    std::filesystem::create_directories(Host("config/kestledesk"));
    if (shape == "fifo") {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else if (shape == "folder") {
      std::filesystem::create_directories(path);
    } else if (shape == "zero") {
      std::filesystem::create_symlink("/dev/zero", path);
    } else if (shape == "huge") {
      std::ofstream(path, std::ios::binary) << std::string(10 << 20, 'x');
    } else {
      std::string junk;
      for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 37 + 1) % 256);
      std::ofstream(path, std::ios::binary) << junk;
    }
  }

  std::vector<std::string> Errors;
};

TEST_P(BadListFilesTest, TheDesktopStartsSaysSoOnceAndGoesOn) {
  const BadFile& c = GetParam();
  if (std::string(c.File) == "leftout")
    MakeFile("config/kestledesk/desktop.prefs", "MENU=FULL\r\nAUTOUPDATE=YES\r\n");
  Plant(c.File, c.Shape);

  ASSERT_NO_THROW(StartDesktop());
  ASSERT_NE(KSScreen, nullptr);
  EXPECT_FALSE(Icons(*Screen().ScrollBox1).empty());
  // Built again, the screen says nothing more about the same file.
  RebuildDesktop();
  app->ProcessMessages();
  ASSERT_NE(KSScreen, nullptr);
  if (!c.Reported) {
    EXPECT_TRUE(Errors.empty()) << Errors.front();
    return;
  }
  ASSERT_EQ(Errors.size(), 1u) << ::testing::PrintToString(Errors);
  EXPECT_NE(Errors[0].find(c.File), std::string::npos) << Errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadListFilesTest,
    ::testing::Values(BadFile{"LeftOutPipe", "leftout", "fifo", true},
                      BadFile{"LeftOutFolder", "leftout", "folder", true},
                      BadFile{"LeftOutDevice", "leftout", "zero", true},
                      BadFile{"LeftOutHuge", "leftout", "huge", true},
                      BadFile{"LeftOutJunk", "leftout", "junk", false},
                      BadFile{"PrefsPipe", "desktop.prefs", "fifo", true},
                      BadFile{"PrefsFolder", "desktop.prefs", "folder", true},
                      BadFile{"PrefsDevice", "desktop.prefs", "zero", true},
                      BadFile{"PrefsHuge", "desktop.prefs", "huge", true},
                      BadFile{"PrefsJunk", "desktop.prefs", "junk", false}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.Name); });

}  // namespace
