#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/Canvas.h"
#include "toolkit/Component.h"
#include "toolkit/Geometry.h"
#include "toolkit/Set.h"

namespace tk {

enum TOwnerDrawStateKind { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault };
using TOwnerDrawState = Set<TOwnerDrawStateKind>;

class MenuItem;
using TMenuNotifyEvent = std::function<void(MenuItem* Sender)>;
using TMenuMeasureItemEvent =
    std::function<void(MenuItem* Sender, Canvas& ACanvas, int& Width, int& Height)>;
using TMenuDrawItemEvent =
    std::function<void(MenuItem* Sender, Canvas& ACanvas, Rect ARect, TOwnerDrawState State)>;

// One entry of a menu: a command, a separator (Caption "-") or a submenu (an item with
// items). Items belong to their owner like any component; an item also frees the subitems it
// still holds when it is freed.
class MenuItem : public Component {
 public:
  explicit MenuItem(Component* owner);
  ~MenuItem() override;

  std::string Caption;
  bool Enabled = true;
  bool Checked = false;
  bool Visible = true;
  // A hint that begins with "^" carries a text shown right-aligned in the item.
  std::string Hint;
  int HelpContext = 0;

  bool IsLine() const { return Caption == "-"; }

  MenuItem* Parent() const { return FParent; }
  const std::vector<MenuItem*>& Items() const { return FItems; }
  int Count() const { return static_cast<int>(FItems.size()); }
  MenuItem* Item(int index) const { return FItems.at(static_cast<size_t>(index)); }
  void Add(MenuItem* item);
  void Insert(int index, MenuItem* item);
  void Remove(MenuItem* item);
  // The index among its parent's items, or -1.
  int MenuIndex() const;

  TMenuNotifyEvent OnClick;
  TMenuMeasureItemEvent OnMeasureItem;
  TMenuDrawItemEvent OnAdvancedDrawItem;

  virtual void Click();
  // The size of the item before OnMeasureItem: text, right-aligned hint and margins measured
  // with the canvas's font.
  Size DefaultSize(Canvas& canvas) const;
  // Measures through OnMeasureItem when set.
  Size Measure(Canvas& canvas);
  // Draws through OnAdvancedDrawItem when set, else in the plain style.
  void Draw(Canvas& canvas, const Rect& r, TOwnerDrawState state);

 private:
  MenuItem* FParent = nullptr;
  std::vector<MenuItem*> FItems;
};

}  // namespace tk
