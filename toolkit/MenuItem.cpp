/*
 * Implements one menu entry: a tree of child pointers with back links to the parent, plus size
 * measuring and plain drawing. Insert keeps the tree free of cycles and takes an item out of its
 * previous parent first. The destructor frees the children it still holds after detaching them,
 * then unlinks itself from its parent. Measure and Draw use the built-in layout unless their
 * events are set.
 */
#include "toolkit/MenuItem.h"

#include <algorithm>
#include <stdexcept>

namespace tk {

namespace {

// TextMargin leaves room for the check tick at the left; RightMargin and HintGap space out the
// right-aligned hint.
constexpr int TextMargin = 20;
constexpr int RightMargin = 16;
constexpr int HintGap = 16;
constexpr int SeparatorHeight = 9;

std::string HintText(const std::string& hint) {
  // Only a hint starting with '^' yields text, minus the caret: "^Ctrl+S" gives "Ctrl+S", and
  // "Save file" gives an empty string.
  return !hint.empty() && hint[0] == '^' ? hint.substr(1) : std::string();
}

}  // namespace

MenuItem::MenuItem(Component* owner) : Component(owner) {}

MenuItem::~MenuItem() {
  while (!FItems.empty()) {
    MenuItem* item = FItems.back();
    FItems.pop_back();
    // Each child's parent link is cleared before Free, so its destructor does not erase it from
    // FItems while this loop is walking that vector.
    item->FParent = nullptr;
    item->Free();
  }
  if (FParent != nullptr) std::erase(FParent->FItems, this);
}

void MenuItem::Add(MenuItem* item) { Insert(Count(), item); }

void MenuItem::Insert(int index, MenuItem* item) {
  if (item == nullptr || item == this) throw std::invalid_argument("Invalid menu item");
  // Walks from this item up to the root; if item is found there, it is an ancestor, and holding it
  // would make a cycle.
  for (const MenuItem* p = this; p != nullptr; p = p->FParent)
    if (p == item) throw std::invalid_argument("A menu item cannot hold itself");
  // Detaching comes first, so an item is in only one list. The index is clamped afterwards,
  // because removing from this same parent shrinks Count().
  if (item->FParent != nullptr) item->FParent->Remove(item);
  index = std::clamp(index, 0, Count());
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
}

void MenuItem::Remove(MenuItem* item) {
  // An item with another parent, or with none, is left alone.
  if (item == nullptr || item->FParent != this) return;
  std::erase(FItems, item);
  item->FParent = nullptr;
}

int MenuItem::MenuIndex() const {
  if (FParent == nullptr) return -1;
  const auto& list = FParent->FItems;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void MenuItem::Click() {
  if (Enabled && OnClick) OnClick(this);
}

Size MenuItem::DefaultSize(Canvas& canvas) const {
  if (IsLine()) return {0, SeparatorHeight};
  // A caption 40 wide gives 20 + 40 + 16 = 76, plus 16 and the hint's width when there is a hint;
  // the height is the font height plus 6.
  int width = TextMargin + canvas.TextWidth(Caption) + RightMargin;
  if (const std::string hint = HintText(Hint); !hint.empty())
    width += HintGap + canvas.TextWidth(hint);
  return {width, canvas.Font.TextHeight() + 6};
}

Size MenuItem::Measure(Canvas& canvas) {
  Size size = DefaultSize(canvas);
  if (OnMeasureItem) OnMeasureItem(this, canvas, size.Width, size.Height);
  return size;
}

void MenuItem::Draw(Canvas& canvas, const Rect& r, TOwnerDrawState state) {
  if (OnAdvancedDrawItem) {
    OnAdvancedDrawItem(this, canvas, r, state);
    return;
  }
  const bool highlighted = state.Contains(odSelected) && Enabled;
  canvas.Brush.Style = BrushStyle::Solid;
  canvas.Brush.Color = highlighted ? clHighlight : clBtnFace;
  canvas.FillRect(r);
  if (IsLine()) {
    // A separator is a gray line with a white line one pixel below it, near the middle.
    const int y = r.Top + r.Height() / 2 - 1;
    canvas.Pen.Color = clGray;
    canvas.MoveTo(r.Left + 1, y);
    canvas.LineTo(r.Right - 1, y);
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(r.Left + 1, y + 1);
    canvas.LineTo(r.Right - 1, y + 1);
    return;
  }
  const TColor text = !Enabled ? clGray : highlighted ? clHighlightText : clBlack;
  canvas.Font.SetColor(text);
  const int y = r.Top + (r.Height() - canvas.Font.TextHeight()) / 2;
  if (Checked) {
    // A small tick in the margin.
    canvas.Pen.Color = text;
    const int cx = r.Left + 6;
    const int cy = r.Top + r.Height() / 2;
    // Two passes one pixel apart make the tick two pixels thick.
    for (int i = 0; i < 2; ++i) {
      canvas.MoveTo(cx, cy - 1 + i);
      canvas.LineTo(cx + 2, cy + 1 + i);
      canvas.LineTo(cx + 7, cy - 4 + i);
    }
  }
  canvas.TextOut(r.Left + TextMargin, y, Caption);
  if (const std::string hint = HintText(Hint); !hint.empty())
    canvas.TextOut(r.Right - RightMargin - canvas.TextWidth(hint), y, hint);
}

}  // namespace tk
