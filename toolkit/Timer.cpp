/*
 * Registers each timer with the application for its lifetime. FDueAt is reset to one interval
 * after the clock's current reading on construction, on an interval change, on an enabled-state
 * change and on each firing.
 */
#include "toolkit/Timer.h"

#include "toolkit/Application.h"

namespace tk {

Timer::Timer(Component* owner) : Component(owner) {
  App().AddTimer(this);
  Restart();
}

Timer::~Timer() {
  if (HasApp()) App().RemoveTimer(this);
}

void Timer::SetInterval(int ms) {
  FInterval = ms < 0 ? 0 : ms;
  Restart();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  Restart();
}

void Timer::Restart() { FDueAt = App().TickCount() + static_cast<uint64_t>(FInterval); }

void Timer::Fire() {
  Restart();
  if (OnTimer) OnTimer(this);
}

}  // namespace tk
