#include "desktop/base/CommandTable.h"

#include <utility>

void TCommandTable::Set(std::string name, std::function<void()> run) {
  FCommands[std::move(name)] = std::move(run);
}

bool TCommandTable::Has(std::string_view name) const { return FCommands.contains(name); }

void TCommandTable::Run(std::string_view name) const {
  const auto it = FCommands.find(name);
  if (it == FCommands.end() || !it->second) return;
  // The command may replace itself, or free the table's owner: it runs from a copy.
  const std::function<void()> run = it->second;
  run();
}
