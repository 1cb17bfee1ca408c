/*
 * Keeps one listener for changes to left-out items. A newer listener replaces the one before it,
 * and only the owner that registered it can stop it.
 */
#include "desktop/base/ScreenEvents.h"

#include <utility>

namespace {

struct TListener {
  const void* Owner = nullptr;
  std::function<void()> Handler;
};

TListener& LeftOutListener() {
  static TListener listener;
  return listener;
}

}  // namespace

void ListenToLeftOutChanges(const void* listener, std::function<void()> handler) {
  LeftOutListener() = {listener, std::move(handler)};
}

void StopListeningToLeftOutChanges(const void* listener) {
  // Comparing owners keeps an old listener from removing its successor's handler.
  if (LeftOutListener().Owner == listener) LeftOutListener() = {};
}

void LeftOutChanged() {
  // The handler may replace the listener: it runs from a copy.
  if (const std::function<void()> handler = LeftOutListener().Handler) handler();
}
