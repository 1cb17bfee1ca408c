/*
 * Keeps one environment in a function-local static; installing overwrites it, and removal empties
 * it only when called by its owner.
 */
#include "desktop/icons/IconEnvironment.h"

#include <utility>

namespace {

TIconEnvironment& Installed() {
  static TIconEnvironment environment;
  return environment;
}

}  // namespace

void InstallIconEnvironment(TIconEnvironment environment) { Installed() = std::move(environment); }

void RemoveIconEnvironment(const void* owner) {
  if (Installed().Owner == owner) Installed() = {};
}

const TIconEnvironment& IconEnvironment() { return Installed(); }
