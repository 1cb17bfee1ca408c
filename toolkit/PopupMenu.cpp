#include "toolkit/PopupMenu.h"

#include "toolkit/Application.h"
#include "toolkit/DragManager.h"
#include "toolkit/MenuSession.h"

namespace tk {

PopupMenu::PopupMenu(Component* owner) : Component(owner), FItems(New<MenuItem>(this)) {}

PopupMenu::~PopupMenu() = default;

void PopupMenu::Popup(int X, int Y) {
  if (FOpen) return;
  Application& app = App();
  app.DragManager().CancelDrag();
  const Ref<PopupMenu> self(this);
  if (OnPopup) OnPopup(this);
  if (!self) return;
  FOpen = true;
  Ref<MenuItem> chosen;
  {
    MenuSession session(*FItems, {X, Y});
    chosen = session.Run();
  }
  if (PopupMenu* menu = self.Get()) menu->FOpen = false;
  // The command runs after the menu has closed, as a message of its own, so that it may free
  // the menu, its items or the form that opened it.
  if (chosen) app.Post([chosen] {
      if (MenuItem* item = chosen.Get()) item->Click();
    });
}

}  // namespace tk
