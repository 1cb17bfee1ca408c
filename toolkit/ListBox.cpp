/*
 * Lists strings in one scrolling column, or, when Columns > 0, in several columns filled top to
 * bottom and scrolled a whole column at a time. FTopIndex is the first visible item, FItemIndex
 * the selection (-1 for none) and FScrollX the horizontal offset. Every content or size change
 * goes through ItemsChanged, which clamps these values. The client area and scroll bars are
 * computed on demand from this state. Paint draws them, and the mouse handlers drive them, with
 * FDragBar tracking a thumb drag. Keys and clicks move the selection through SetItemIndex.
 */
#include "toolkit/ListBox.h"

#include <algorithm>

namespace tk {

ListBox::ListBox(Component* owner) : WinControl(owner) {
  TabStop = true;
  SetColor(clWindow);
  // Every change to the items is reported here. The selection is remapped first, then ItemsChanged
  // clamps it and the top index.
  FItems.OnChange = [this](const ListChange& change) {
    FItemIndex = IndexAfter(change);
    ItemsChanged();
  };
  SetBounds(0, 0, 121, 97);
}

// Example with the selection at 3: an insert at 1 gives 4, an insert at 5 keeps 3, a delete at 1
// gives 2, and a delete at 3 gives -1.
int ListBox::IndexAfter(const ListChange& change) const {
  // The selection stays with its row while rows come and go around it; it ends with its row.
  if (FItemIndex < 0) return -1;
  switch (change.What) {
    case ListChange::Kind::Inserted:
      return change.Index <= FItemIndex ? FItemIndex + 1 : FItemIndex;
    case ListChange::Kind::Deleted:
      if (change.Index == FItemIndex) return -1;
      return change.Index < FItemIndex ? FItemIndex - 1 : FItemIndex;
    case ListChange::Kind::Replaced: return FItemIndex;
    case ListChange::Kind::Reset: return -1;
  }
  return FItemIndex;
}

void ListBox::ItemsChanged() {
  if (FItemIndex >= FItems.Count()) FItemIndex = -1;
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  Invalidate();
}

// Counts whole rows only, and at least one. Example: client height 97 with item height 13 gives 7.
int ListBox::RowsPerPage() const { return std::max(1, ClientRect().Height() / std::max(1, FItemHeight)); }

int ListBox::ColumnWidth() const {
  return FColumns > 0 ? std::max(1, ClientRect().Width() / FColumns) : ClientRect().Width();
}

// In column mode the top index is always a multiple of rows. Example: 25 items, 7 rows and 2
// columns fill 4 columns, so the top index can reach at most (4 - 2) * 7 = 14.
int ListBox::MaxTopIndex() const {
  const int count = FItems.Count();
  const int rows = RowsPerPage();
  if (FColumns > 0) {
    const int columns = (count + rows - 1) / rows;
    return std::max(0, columns - FColumns) * rows;
  }
  return std::max(0, count - rows);
}

bool ListBox::VertShown() const {
  // Column mode never shows a vertical bar. The horizontal bar is estimated inline here, so this
  // method and HorzShown never call each other.
  if (!FVertScrollBar || FColumns > 0) return false;
  return FItems.Count() * FItemHeight > Height() - (FHorizontalExtent > Width() ? ScrollBarSize : 0);
}

bool ListBox::HorzShown() const {
  if (FColumns > 0) {
    // Counting rows for column mode assumes the horizontal bar's height is already taken.
    const int rows = std::max(1, (Height() - ScrollBarSize) / std::max(1, FItemHeight));
    return (FItems.Count() + rows - 1) / rows > FColumns;
  }
  const int width = Width() - (FVertScrollBar && FItems.Count() * FItemHeight > Height() ? ScrollBarSize : 0);
  return FHorizontalExtent > width;
}

Rect ListBox::ClientRect() const {
  return {0, 0, std::max(0, Width() - (VertShown() ? ScrollBarSize : 0)),
          std::max(0, Height() - (HorzShown() ? ScrollBarSize : 0))};
}

int ListBox::ScrollWidth() const { return std::max(ClientRect().Width(), FHorizontalExtent); }

Rect ListBox::ItemRect(int index) const {
  if (FColumns > 0) {
    const int rows = RowsPerPage();
    // The column is counted from the first shown column, and the row wraps every rows items.
    const int column = index / rows - FTopIndex / rows;
    const int row = index % rows;
    const int w = ColumnWidth();
    return Rect::FromSize(column * w, row * FItemHeight, w, FItemHeight);
  }
  return Rect::FromSize(-FScrollX, (index - FTopIndex) * FItemHeight, ScrollWidth(), FItemHeight);
}

int ListBox::ItemAtPos(Point p) const {
  if (!ClientRect().Contains(p)) return -1;
  int index;
  if (FColumns > 0) {
    const int rows = RowsPerPage();
    // In column mode a partly shown row below the last whole row belongs to no item.
    if (p.Y / FItemHeight >= rows) return -1;
    index = FTopIndex + (p.X / ColumnWidth()) * rows + p.Y / FItemHeight;
  } else {
    index = FTopIndex + p.Y / FItemHeight;
  }
  return index >= 0 && index < FItems.Count() ? index : -1;
}

void ListBox::SetItemIndex(int index) {
  if (index < 0 || index >= FItems.Count()) index = -1;
  if (index == FItemIndex) return;
  FItemIndex = index;
  if (index >= 0) MakeVisible(index);
  Invalidate();
}

void ListBox::MakeVisible(int index) {
  const int rows = RowsPerPage();
  if (FColumns > 0) {
    const int column = index / rows;
    const int first = FTopIndex / rows;
    // Column mode scrolls whole columns. A column left of the view becomes the first shown, and
    // one to the right becomes the last shown.
    if (column < first)
      SetTopIndex(column * rows);
    else if (column >= first + FColumns)
      SetTopIndex((column - FColumns + 1) * rows);
    return;
  }
  if (index < FTopIndex)
    SetTopIndex(index);
  else if (index >= FTopIndex + rows)
    SetTopIndex(index - rows + 1);
}

void ListBox::SetItemHeight(int height) {
  FItemHeight = std::max(1, height);
  ItemsChanged();
}

void ListBox::SetTopIndex(int index) {
  // In column mode the index snaps down to the start of its column before clamping.
  if (FColumns > 0) index -= index % RowsPerPage();
  index = std::clamp(index, 0, MaxTopIndex());
  if (index == FTopIndex) return;
  FTopIndex = index;
  Invalidate();
}

void ListBox::SetColumns(int columns) {
  FColumns = std::max(0, columns);
  FTopIndex = 0;
  ItemsChanged();
}

void ListBox::SetHorizontalExtent(int width) {
  FHorizontalExtent = std::max(0, width);
  // Changing the extent re-clamps the current horizontal offset.
  ScrollHorz(FScrollX);
  Invalidate();
}

void ListBox::SetVertScrollBar(bool allowed) {
  FVertScrollBar = allowed;
  Invalidate();
}

void ListBox::ScrollHorz(int position) {
  // The offset ranges from 0 to the extent minus the client width. Example: extent 300 and client
  // width 100 allow 0 to 200.
  FScrollX = std::clamp(position, 0, std::max(0, FHorizontalExtent - ClientRect().Width()));
  Invalidate();
}

void ListBox::BoundsChanged(const Rect& old) {
  WinControl::BoundsChanged(old);
  // A new size changes the rows per page and the client width, so the top index and offset are
  // clamped again.
  ItemsChanged();
  ScrollHorz(FScrollX);
}

void ListBox::DrawItem(int index, const Rect& r, TOwnerDrawState state) {
  tk::Canvas& canvas = Canvas();
  if (OnDrawItem) {
    OnDrawItem(this, index, canvas, r, state);
    return;
  }
  const bool selected = state.Contains(odSelected);
  canvas.Brush.Style = BrushStyle::Solid;
  canvas.Brush.Color = selected ? clHighlight : Color();
  canvas.FillRect(r);
  canvas.Font.SetColor(selected ? clHighlightText : Font().Color());
  canvas.TextOut(r.Left + 2, r.Top + (r.Height() - canvas.Font.TextHeight()) / 2,
                 FItems.Strings(index));
}

void ListBox::Paint() {
  tk::Canvas& canvas = Canvas();
  const Rect client = ClientRect();
  const bool focused = Focused();
  for (int i = FTopIndex; i < FItems.Count(); ++i) {
    const Rect r = ItemRect(i);
    // Items run in order, so the first item past the client edge ends the loop.
    if (FColumns == 0 && r.Top >= client.Bottom) break;
    if (FColumns > 0 && r.Left >= client.Right) break;
    if (r.Intersect(client).IsEmpty()) continue;
    TOwnerDrawState state;
    if (i == FItemIndex) {
      state.Include(odSelected);
      if (focused) state.Include(odFocused);
    }
    {
      // The saved state is restored when this block ends. The clip stops an item's drawing from
      // spilling into its neighbours or the scroll bars.
      CanvasState saved(canvas);
      canvas.IntersectClip(r.Intersect(client));
      canvas.Font = Font();
      DrawItem(i, r, state);
    }
    // The focus rectangle is drawn after the item's state is restored, clipped only to the client
    // area.
    if (focused && i == FItemIndex && FocusRect) {
      CanvasState saved(canvas);
      canvas.IntersectClip(client);
      canvas.DrawFocusRect(r);
    }
  }
  if (VertShown()) VertView().Paint(canvas);
  if (HorzShown()) HorzView().Paint(canvas);
  // Fills the corner where the two scroll bars meet.
  if (VertShown() && HorzShown()) {
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect({client.Right, client.Bottom, Width(), Height()});
  }
}

ScrollBarView ListBox::VertView() const {
  const Rect client = ClientRect();
  ScrollBarView view;
  view.Trough = {client.Right, 0, Width(), client.Bottom};
  view.Range = FItems.Count();
  view.Page = RowsPerPage();
  view.Position = FTopIndex;
  return view;
}

ScrollBarView ListBox::HorzView() const {
  const Rect client = ClientRect();
  ScrollBarView view;
  view.Trough = {0, client.Bottom, client.Right, Height()};
  view.Horizontal = true;
  if (FColumns > 0) {
    const int rows = RowsPerPage();
    view.Range = (FItems.Count() + rows - 1) / rows;
    view.Page = FColumns;
    view.Position = FTopIndex / rows;
  } else {
    view.Range = FHorizontalExtent;
    view.Page = client.Width();
    view.Position = FScrollX;
  }
  return view;
}

// Arrows move by one item. In column mode left and right jump a whole column, and the page keys
// move rows times Columns. Down or Up with no selection lands on item 0. The result is clamped,
// and Click fires only when the selection changes.
void ListBox::KeyDown(int& Key, TShiftState Shift) {
  WinControl::KeyDown(Key, Shift);
  const int count = FItems.Count();
  if (count == 0) return;
  const int rows = RowsPerPage();
  const int current = FItemIndex;
  int next = current;
  switch (Key) {
    case VK_UP: next = current < 0 ? 0 : current - 1; break;
    case VK_DOWN: next = current + 1; break;
    case VK_LEFT: next = FColumns > 0 ? current - rows : current - 1; break;
    case VK_RIGHT: next = FColumns > 0 ? current + rows : current + 1; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    case VK_PRIOR: next = current - (FColumns > 0 ? rows * FColumns : rows); break;
    case VK_NEXT: next = current + (FColumns > 0 ? rows * FColumns : rows); break;
    default: return;
  }
  next = std::clamp(next, 0, count - 1);
  if (next == current) return;
  SetItemIndex(next);
  Click();
}

void ListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const Point p{X, Y};
  // A press inside the control but outside the client area falls on a scroll bar or the corner
  // between them.
  FBarPressed = !ClientRect().Contains(p) && Rect{0, 0, Width(), Height()}.Contains(p);
  if (FBarPressed) {
    if (Button != mbLeft) return;
    const bool vertical = VertShown() && VertView().Trough.Contains(p);
    const bool horizontal = !vertical && HorzShown() && HorzView().Trough.Contains(p);
    if (!vertical && !horizontal) return;
    const ScrollBarView view = vertical ? VertView() : HorzView();
    const Rect thumb = view.Thumb();
    const int along = vertical ? Y : X;
    const int start = vertical ? thumb.Top : thumb.Left;
    const int end = vertical ? thumb.Bottom : thumb.Right;
    const int rows = RowsPerPage();
    auto scrollTo = [&](int position) {
      if (vertical)
        SetTopIndex(position);
      else if (FColumns > 0)
        SetTopIndex(position * rows);
      else
        ScrollHorz(position);
    };
    // A press in the trough before or after the thumb scrolls by one page.
    if (along < start) {
      scrollTo(view.Position - view.Page);
    } else if (along >= end) {
      scrollTo(view.Position + view.Page);
    } else {
      FDragBar = vertical ? 1 : 2;
      // The grab point within the thumb is kept, so the thumb does not jump under the pointer
      // while dragged.
      FDragOffset = along - start;
    }
    return;
  }
  if (Button == mbLeft) {
    const int index = ItemAtPos(p);
    if (index >= 0) SetItemIndex(index);
  }
  WinControl::MouseDown(Button, Shift, X, Y);
}

void ListBox::MouseMove(TShiftState Shift, int X, int Y) {
  if (FDragBar != 0) {
    const bool vertical = FDragBar == 1;
    const ScrollBarView view = vertical ? VertView() : HorzView();
    const int along = vertical ? Y - view.Trough.Top : X - view.Trough.Left;
    // The view turns the thumb's start, measured from the trough with the grab offset removed,
    // into a position.
    const int position = view.PositionForThumb(along - FDragOffset);
    if (vertical)
      SetTopIndex(position);
    else if (FColumns > 0)
      SetTopIndex(position * RowsPerPage());
    else
      ScrollHorz(position);
    return;
  }
  // Dragging with the left button inside the list moves the selection to the item under the
  // pointer.
  if (Shift.Contains(ssLeft) && MouseCapture() && !FBarPressed) {
    const int index = ItemAtPos({X, Y});
    if (index >= 0) SetItemIndex(index);
  }
  WinControl::MouseMove(Shift, X, Y);
}

void ListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const bool onBar = FBarPressed;
  FBarPressed = false;
  FDragBar = 0;
  // Presses that began on a bar skip the base MouseUp.
  if (!onBar) WinControl::MouseUp(Button, Shift, X, Y);
}

void ListBox::Click() {
  // InputRouter raises Click before MouseUp, so FBarPressed still marks a press that began on a
  // bar, and that click is swallowed.
  if (!FBarPressed) WinControl::Click();
}

}  // namespace tk
