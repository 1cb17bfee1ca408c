#pragma once
// The desktop of ScreenFixture for tests that copy by dropping: no copying window is left over
// from an earlier test, and icons are asked for by the window that shows them.

#include <stdexcept>
#include <string>

#include "ScreenFixture.h"
#include "desktop/dialogs/Copying.h"

namespace kdtest {

class CopyDropFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    frmCopying = nullptr;
  }
  void TearDown() override {
    frmCopying = nullptr;
    ScreenFixture::TearDown();
  }

  // The icon of that caption in a drawer window; a test cannot go on without it.
  static TAPanel* In(TKsWindow* window, const std::string& caption) {
    TAPanel* icon = IconIn(*window->ScrollBox1, caption);
    if (icon == nullptr) throw std::logic_error("no icon " + caption);
    return icon;
  }
};

}  // namespace kdtest
