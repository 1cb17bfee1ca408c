#pragma once

#include <functional>

#include "toolkit/Component.h"
#include "toolkit/Control.h"
#include "toolkit/MenuItem.h"

namespace tk {

// A menu that opens at a point and runs its own nested message loop until an item is chosen
// or the menu is dismissed (a press outside, Escape). The mouse chooses on release over an
// enabled item; arrows move the highlight over the enabled items (separators and disabled
// items are passed over), Right and Left open and close submenus, Enter chooses. The chosen item's OnClick runs after the menu has closed, as a message of its own,
// so a handler may free the menu.
class PopupMenu : public Component {
 public:
  explicit PopupMenu(Component* owner);
  ~PopupMenu() override;

  // The root item; its items are the menu's entries.
  MenuItem& Items() const { return *FItems; }
  // The control on which the menu was last opened by a right press.
  Control* PopupComponent() const { return FPopupComponent.Get(); }
  void SetPopupComponent(Control* c) { FPopupComponent = c; }

  // Shows the menu with its top-left corner at the screen point and returns once it closed.
  void Popup(int X, int Y);
  // Whether the menu is open.
  bool Open() const { return FOpen; }

  std::function<void(PopupMenu* Sender)> OnPopup;

 private:
  MenuItem* FItems;
  Ref<Control> FPopupComponent;
  bool FOpen = false;
};

}  // namespace tk
