#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The desktop's commands by name ("Open", "Rename...", "Information..."): what each does and
// whether it can be chosen now. The menu's items and the command keys run the same entries, so
// a key needs neither the menu nor its owner.
class TCommandTable {
 public:
  // Makes name run run, in the place of what it ran before.
  void Set(std::string name, std::function<void()> run, bool enabled = true);
  void SetEnabled(std::string_view name, bool enabled);
  bool Has(std::string_view name) const;
  bool Enabled(std::string_view name) const;
  // Runs the command when it is there and enabled; nothing otherwise.
  void Run(std::string_view name) const;

 private:
  struct TCommand {
    std::function<void()> Run;
    bool Enabled = true;
  };
  std::map<std::string, TCommand, std::less<>> FCommands;
};

// The names of the commands the keys run.
namespace cmd {
inline constexpr std::string_view Open = "Open";
inline constexpr std::string_view Information = "Information...";
inline constexpr std::string_view SelectContents = "Select Contents";
inline constexpr std::string_view Close = "Close";
inline constexpr std::string_view Rename = "Rename...";
inline constexpr std::string_view Update = "Update";
}  // namespace cmd
