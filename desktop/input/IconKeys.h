#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/base/CommandTable.h"
#include "lookkit/APanel.h"
#include "lookkit/ScrollBoxNew.h"
#include "toolkit/Input.h"
#include "toolkit/PopupMenu.h"

// What the keyboard reaches beyond the icon areas: the commands its keys run, the menu it opens
// and the selection of every area.
class TIconKeysHost {
 public:
  virtual const TCommandTable& KeyCommands() const = 0;
  // The menu the keys open at the focus icon; nullptr when there is none.
  virtual tk::PopupMenu* KeysMenu() const = 0;
  virtual void DeselectAllIcons() = 0;

 protected:
  ~TIconKeysHost() = default;
};

// The keyboard on the icon areas of the screen and of drawer windows.
//
// Each area has a focus icon (TScrollBoxNew::FocusIcon). The arrows move it to the nearest icon
// in their direction and select it alone, as a plain click does; with Shift they add it to the
// selection. Home and End go to the first and last icon of the area's order; letters typed
// within a second of each other select the next icon whose name starts with them. Page Up and
// Page Down scroll by a page. The command keys run the host's commands of the menu's names:
// Enter "Open", Alt+Enter "Information...", Ctrl+A "Select Contents", F2 "Rename...", F5
// "Update", Ctrl+W "Close", Delete "Delete...", Ctrl+C, Ctrl+X and Ctrl+V the clipboard's
// copy, cut and paste; a command that is not in the host's table leaves its key alone. Escape
// clears every selection; Shift+F10 and the menu key open the
// menu at the focus icon.
//
// The focus icon shows a dotted frame once a key has moved it; a mouse press hides the frame
// again and makes the pressed icon the focus icon.
class TIconKeys {
 public:
  explicit TIconKeys(TIconKeysHost& host) : FHost(host) {}

  // A key pressed while the form of area had the keyboard. A key handled here is set to 0.
  void KeyDown(TScrollBoxNew& area, int& Key, tk::TShiftState Shift);
  // A character typed there; printable ones search the area's icons by name.
  void KeyPress(TScrollBoxNew& area, char32_t& Key);
  // A mouse press on an icon (nullptr for a press on an area's background).
  void MousePressed(TAPanel* icon);
  // The focus frame, drawn over the area's icons while the frame shows.
  void PaintFocus(TScrollBoxNew& area) const;

  // The area's focus icon, or nullptr.
  static TAPanel* FocusIcon(const TScrollBoxNew& area);
  bool FocusShown() const { return FFocusShown; }

 private:
  // Moves the focus to icon and selects it, alone or in addition to the selection.
  void MoveFocus(TScrollBoxNew& area, TAPanel& icon, tk::TShiftState Shift);
  void ShowFocus(TScrollBoxNew& area, bool shown);
  void OpenMenuAtFocus(TScrollBoxNew& area);
  // Runs the command of a command key, as choosing its menu item does.
  bool RunCommand(int& Key, tk::TShiftState Shift);

  TIconKeysHost& FHost;
  bool FFocusShown = false;
  std::u32string FTyped;
  uint64_t FTypedAt = 0;
};

// The icons of an area, in its order.
std::vector<TAPanel*> AreaIcons(const tk::WinControl& area);
