#pragma once
// Temporary drives whose D: is a file system of its own (a small tmpfs), as a stick is: what is
// deleted there goes to the trash at the top of D:, not to the home trash. The home trash lies
// in the test's own data directory. Tests are skipped where a tmpfs cannot be mounted.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "TempDrives.h"
#include "tests/support/ScopedEnv.h"

namespace kdtest {

class StickDrive : public TempDrives {
 protected:
  void SetUp() override {
    TempDrives::SetUp();
    FData.emplace("XDG_DATA_HOME", Root + "/data");
    if (mount("kd-test", Host("d").c_str(), "tmpfs", 0, "size=4m,mode=0755") != 0)
      GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(errno)
                   << "); a stick's trash needs a second file system";
    FMounted = true;
  }
  void TearDown() override {
    if (FMounted) umount2(Host("d").c_str(), MNT_DETACH);
    FData.reset();
    TempDrives::TearDown();
  }

  std::string Uid() const { return std::to_string(getuid()); }

 private:
  bool FMounted = false;
  std::optional<ScopedEnv> FData;
};

}  // namespace kdtest
