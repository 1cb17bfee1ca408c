#include "desktop/info/FileInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <ctime>
#include <string>

#include "tests/platform/TempDrives.h"

namespace {

using FileInfoTest = kdtest::TempDrives;
namespace attr = platform::attr;

// Sets a host file's change time to the given local time.
void SetLocalChangeTime(const std::string& host, int year, int month, int day, int hour, int minute,
                        int second) {
  tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A tm_isdst of -1 lets mktime work out summer time for that date, so the stored time reads back
  // as the given local time.
  local.tm_isdst = -1;
  // Access and change times are both set to the same whole second.
  const timeval times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
  ASSERT_EQ(utimes(host.c_str(), times), 0);
}

// A regular file reports Archive, a read-only one adds ReadOnly, a directory reports Directory,
// and a missing file or an unknown drive reports -1.
TEST_F(FileInfoTest, AttributesOfFilesDrawersAndNothing) {
  MakeFile("c/Docs/letter.txt", "hello");
  MakeFile("c/Docs/locked.txt", "x");
  chmod(Host("c/Docs/locked.txt").c_str(), 0444);
  MakeDir("c/Docs/Games");

  struct Case {
    const char* Path;
    int Expected;
  };
  const Case cases[] = {
      {"C:\\Docs\\letter.txt", attr::Archive},
      {"C:\\Docs\\locked.txt", attr::Archive | attr::ReadOnly},
      {"C:\\Docs\\Games", attr::Directory},
      {"C:\\Docs\\gone.txt", -1},
      {"Q:\\nowhere.txt", -1},
  };
  for (const Case& c : cases) {
    TFileInfo info;
    info.SetFileName(c.Path);
    EXPECT_EQ(info.GetFileName(), c.Path);
    EXPECT_EQ(info.GetAttributes(), c.Expected) << c.Path;
  }
}

TEST_F(FileInfoTest, ModifiedIsLocalTimeCutToEvenSeconds) {
  MakeFile("c/a.txt");
  SetLocalChangeTime(Host("c/a.txt"), 2023, 3, 14, 15, 9, 27);
  const platform::LocalDateTime t = TFileInfo("C:\\a.txt").GetModified();
  EXPECT_EQ(t.Year, 2023);
  EXPECT_EQ(t.Month, 3);
  EXPECT_EQ(t.Day, 14);
  EXPECT_EQ(t.Hour, 15);
  EXPECT_EQ(t.Minute, 9);
  // The 27 seconds that were set read back as 26, cut down to an even second.
  EXPECT_EQ(t.Second, 26);
  EXPECT_EQ(FormatChangeTime(t), "Tue 14/03/2023 15:09:26");
}

// A directory and a missing file both raise EFileDateError, with a message that names the host
// path.
TEST_F(FileInfoTest, ModifiedOfADrawerOrAVanishedFileFails) {
  MakeDir("c/Games");
  for (const char* name : {"Games", "vanished.txt"}) {
    const std::string path = std::string("C:\\") + name;
    try {
      TFileInfo(path).GetModified();
      ADD_FAILURE() << path << " gave a change time";
    } catch (const EFileDateError& e) {
      EXPECT_NE(std::string(e.what()).find(Host(std::string("c/") + name)), std::string::npos)
          << e.what();
    }
  }
}

TEST(FormatChangeTime, PadsEveryFieldAndNamesTheDay) {
  struct Case {
    platform::LocalDateTime Time;
    const char* Expected;
  };
  // Single digits and a three-digit year are zero-padded, and the seventh field matches the
  // weekday counted from Sunday as 0.
  const Case cases[] = {
      {{2024, 1, 7, 0, 0, 0, 0}, "Sun 07/01/2024 00:00:00"},
      {{1999, 12, 31, 23, 59, 58, 5}, "Fri 31/12/1999 23:59:58"},
      {{987, 6, 5, 4, 3, 2, 6}, "Sat 05/06/0987 04:03:02"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatChangeTime(c.Time), c.Expected);
}

}  // namespace
