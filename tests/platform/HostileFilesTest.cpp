// Files put where the system expects its small text files, on drives anyone may write to: pipes,
// sockets, devices and files far too large. Reading one never waits and never fills memory; it
// fails with an error naming the file, or counts as missing where the file's rules say so.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/DriveMap.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Volumes.h"
#include "tests/platform/TempDrives.h"

namespace {

using ::testing::HasSubstr;
using kdtest::ScopedEnv;
using kdtest::TempDrives;

// A blocked read ends the test program instead of hanging the run.
class Watchdog {
 public:
  Watchdog() { alarm(20); }
  ~Watchdog() { alarm(0); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
};

struct HostileCase {
  const char* Name;
  // Puts the hostile thing at the host path.
  std::function<void(const std::string&)> Make;
  const char* Reason;
};

void MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

const HostileCase HostileCases[] = {
    {"pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "no regular file"},
    {"socket", MakeSocket, "no regular file"},
    {"link_to_dev_zero",
     [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
     "no regular file"},
    {"directory", [](const std::string& p) { std::filesystem::create_directory(p); },
     "no regular file"},
    {"far_too_large",
     [](const std::string& p) {
       std::ofstream{p};
       std::filesystem::resize_file(p, platform::MaxTextFileSize + 1);
     },
     "larger than"},
};

class HostileFileTest : public TempDrives, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFileTest, ReadingFailsAtOnceNamingTheFile) {
  const Watchdog watchdog;
  GetParam().Make(Host("c/a.txt.~info"));
  const std::string path = "C:\\a.txt.~info";
  for (const auto& read : std::initializer_list<std::function<void()>>{
           [&] { platform::ReadTextLines(path); }, [&] { platform::ReadFileBytes(path); }}) {
    try {
      read();
      ADD_FAILURE() << "read without an error";
    } catch (const platform::EFileError& error) {
      EXPECT_THAT(error.what(), HasSubstr(Host("c/a.txt.~info")));
      EXPECT_THAT(error.what(), HasSubstr(GetParam().Reason));
      EXPECT_EQ(error.FileName(), path);
    }
  }
}

// The drive map's file counts as missing: the drives come from the default.
TEST_P(HostileFileTest, DriveMapFileCountsAsMissing) {
  const Watchdog watchdog;
  const ScopedEnv noEnv("KESTLEDESK_DRIVES", std::nullopt);
  GetParam().Make(platform::DriveMapFilePath());
  EXPECT_EQ(platform::ReadDriveMapText(), "");
  platform::ReloadDriveMap();
  EXPECT_EQ(platform::GetVolumeLabel("C:\\"), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileFileTest, ::testing::ValuesIn(HostileCases),
                         [](const auto& info) { return std::string(info.param.Name); });

using TextFileLimitTest = TempDrives;
using DriveMapFileTest = TempDrives;

TEST_F(TextFileLimitTest, FileOfTheLargestSizeIsRead) {
  MakeFile("c/big.txt", std::string(platform::MaxTextFileSize, 'x'));
  EXPECT_EQ(platform::ReadFileBytes("C:\\big.txt").size(), platform::MaxTextFileSize);
}

TEST_F(DriveMapFileTest, NewLabelKeepsTheLinesAfterANul) {
  const std::string mapFile = platform::DriveMapFilePath();
  const std::string tail = std::string("\0", 1) + "label:/x=Hidden\nmore\n";
  std::ofstream(mapFile, std::ios::binary) << "# mine\n" << tail;
  ASSERT_TRUE(platform::SetVolumeLabel("C:\\", "Work"));
  EXPECT_EQ(ReadHost(mapFile), "# mine\nlabel:" + Host("c") + "=Work\n" + tail);
  EXPECT_EQ(platform::GetVolumeLabel("C:\\"), "Work");
}

}  // namespace
