#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "tests/e2e/E2eSession.h"
#include "toolkit/Backend.h"
#include "toolkit/x11/DisplayBackend.h"

namespace e2e {

// A test of the X11 backend on the session's display: skipped without one, and a loop run until
// what the test waits for has happened.
class DisplayBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << NoDisplayMessage;
    FBackend = tk::CreateDisplayBackend();
  }

  // Runs the backend's loop until check holds or the time passes; whether it held.
  template <class Check>
  bool Pump(Check check, std::chrono::milliseconds within = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < end) {
      while (FBackend->DispatchPending()) {
      }
      if (check()) return true;
      FBackend->Wait(20);
    }
    return check();
  }

  std::unique_ptr<tk::Backend> FBackend;
};

}  // namespace e2e
