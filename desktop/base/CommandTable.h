#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The desktop's commands that can be chosen, by name ("Open", "Rename...", "Information..."),
// each with what it does. A command the menu shows disabled is not in the table; a few commands
// of keys alone (the clipboard's) have no item. The menu's
// items and the command keys run the same entries, so a key needs neither the menu nor its
// owner.
class TCommandTable {
 public:
  // Makes name run run, in the place of what it ran before.
  void Set(std::string name, std::function<void()> run);
  bool Has(std::string_view name) const;
  // Runs the command when it is there; nothing otherwise.
  void Run(std::string_view name) const;

 private:
  std::map<std::string, std::function<void()>, std::less<>> FCommands;
};

// The names of the commands the keys run.
namespace cmd {
inline constexpr std::string_view Open = "Open";
inline constexpr std::string_view Information = "Information...";
inline constexpr std::string_view SelectContents = "Select Contents";
inline constexpr std::string_view Close = "Close";
inline constexpr std::string_view Rename = "Rename...";
inline constexpr std::string_view Update = "Update";
inline constexpr std::string_view Delete = "Delete...";
// Commands of keys alone, with no item in the menu (MENU=FULL).
inline constexpr std::string_view ClipboardCopy = "Copy to Clipboard";
inline constexpr std::string_view ClipboardCut = "Cut to Clipboard";
inline constexpr std::string_view Paste = "Paste";
}  // namespace cmd
