#pragma once

#include <optional>
#include <string>

#include "TempDrives.h"
#include "tests/support/ScopedEnv.h"

namespace kdtest {

// Temporary drives whose home trash lies under the test's root: XDG_DATA_HOME is Root/data
// for the test, so the trash is Root/data/Trash.
class HomeTrashDrives : public TempDrives {
 protected:
  void SetUp() override {
    TempDrives::SetUp();
    FData.emplace("XDG_DATA_HOME", Root + "/data");
  }
  void TearDown() override {
    FData.reset();
    TempDrives::TearDown();
  }

  std::string Trash() const { return Root + "/data/Trash"; }

 private:
  std::optional<ScopedEnv> FData;
};

}  // namespace kdtest
