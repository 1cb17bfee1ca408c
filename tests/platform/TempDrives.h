#pragma once
// A temporary machine for platform tests: drives C: and D: mapped to fresh directories, a
// private configuration directory, and helpers to make files. Everything is removed afterwards
// and the environment is put back.

#include <gtest/gtest.h>

#include "tests/support/TempRoot.h"

namespace kdtest {

class TempDrives : public ::testing::Test, protected TempRoot {
 protected:
  TempDrives() : TempRoot("kd-platform", {"c", "d", "config"}) {
    MapDrives("CD");
    PointEnv("XDG_CONFIG_HOME", "config");
  }
};

}  // namespace kdtest
