#include "desktop/base/CommandTable.h"

#include <utility>

void TCommandTable::Set(std::string name, std::function<void()> run, bool enabled) {
  FCommands[std::move(name)] = {std::move(run), enabled};
}

void TCommandTable::SetEnabled(std::string_view name, bool enabled) {
  if (const auto it = FCommands.find(name); it != FCommands.end()) it->second.Enabled = enabled;
}

bool TCommandTable::Has(std::string_view name) const { return FCommands.contains(name); }

bool TCommandTable::Enabled(std::string_view name) const {
  const auto it = FCommands.find(name);
  return it != FCommands.end() && it->second.Enabled;
}

void TCommandTable::Run(std::string_view name) const {
  const auto it = FCommands.find(name);
  if (it == FCommands.end() || !it->second.Enabled || !it->second.Run) return;
  // The command may replace itself, or free the table's owner: it runs from a copy.
  const std::function<void()> run = it->second.Run;
  run();
}
