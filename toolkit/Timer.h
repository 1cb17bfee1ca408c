#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/Component.h"

namespace tk {

// A timer of the message loop: every Interval milliseconds on the backend's clock, while
// Enabled, OnTimer runs as a message. A tick that falls due while the loop is busy runs once
// when the loop gets to it; missed ticks do not pile up.
class Timer : public Component {
 public:
  explicit Timer(Component* owner);
  ~Timer() override;

  int Interval() const { return FInterval; }
  void SetInterval(int ms);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);

  std::function<void(Timer* Sender)> OnTimer;

  // When the next tick is due (backend clock), meaningful while Enabled and Interval > 0.
  uint64_t DueAt() const { return FDueAt; }
  bool Armed() const { return FEnabled && FInterval > 0 && OnTimer != nullptr; }
  // Runs the tick and schedules the next one.
  void Fire();

 private:
  void Restart();

  int FInterval = 1000;
  bool FEnabled = true;
  uint64_t FDueAt = 0;
};

}  // namespace tk
