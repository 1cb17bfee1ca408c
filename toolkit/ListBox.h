#pragma once

#include <functional>

#include "toolkit/ListItems.h"
#include "toolkit/MenuItem.h"
#include "toolkit/ScrollBarView.h"
#include "toolkit/WinControl.h"

namespace tk {

using TDrawItemEvent = std::function<void(Control* Sender, int Index, Canvas& ACanvas, Rect ARect,
                                          TOwnerDrawState State)>;

// The base of owner-drawn list boxes: rows of one fixed height, drawn one by one through
// DrawItem (OnDrawItem, else plain text), one current row (ItemIndex, -1 for none), scrolling
// by whole rows from TopIndex, optional columns (rows flow down a column, columns scroll
// sideways), and a horizontal extent that scrolls wide single-column rows sideways.
//
// A left press selects the row under the pointer; arrows, Home, End and the page keys move the
// selection; a selection changed by the keyboard raises OnClick, as a release over the list
// does. The current row is scrolled into view whenever it is set. It stays with its row as
// other rows are inserted or deleted; deleting it, clearing or replacing every row leaves no
// current row.
class ListBox : public WinControl {
 public:
  explicit ListBox(Component* owner);

  ListItems& Items() { return FItems; }
  const ListItems& Items() const { return FItems; }

  int ItemIndex() const { return FItemIndex; }
  // An index outside the rows selects nothing.
  void SetItemIndex(int index);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int height);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int index);
  int Columns() const { return FColumns; }
  void SetColumns(int columns);
  int HorizontalExtent() const { return FHorizontalExtent; }
  void SetHorizontalExtent(int width);
  // Whether a vertical bar may show (when the rows do not fit).
  bool VertScrollBar() const { return FVertScrollBar; }
  void SetVertScrollBar(bool allowed);
  // The dotted frame around the current row while the list has the focus.
  bool FocusRect = true;

  // Rows fully visible at once (in one column).
  int RowsPerPage() const;
  // The row's rectangle in client coordinates (it may lie outside the client area).
  Rect ItemRect(int index) const;
  // The row at a client point, or -1.
  int ItemAtPos(Point p) const;

  TDrawItemEvent OnDrawItem;

  // Draws one row on Canvas(), clipped to r.
  virtual void DrawItem(int index, const Rect& r, TOwnerDrawState state);

  Rect ClientRect() const override;
  void Paint() override;
  void KeyDown(int& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Click() override;

 protected:
  void BoundsChanged(const Rect& old) override;

 private:
  void ItemsChanged();
  // The current row once change is made.
  int IndexAfter(const ListChange& change) const;
  void MakeVisible(int index);
  int MaxTopIndex() const;
  int ColumnWidth() const;
  int ScrollWidth() const;
  bool VertShown() const;
  bool HorzShown() const;
  ScrollBarView VertView() const;
  ScrollBarView HorzView() const;
  void ScrollHorz(int position);

  ListItems FItems;
  int FItemIndex = -1;
  int FItemHeight = 13;
  int FTopIndex = 0;
  int FColumns = 0;
  int FHorizontalExtent = 0;
  int FScrollX = 0;
  bool FVertScrollBar = true;
  bool FBarPressed = false;
  int FDragBar = 0;  // 0 none, 1 vertical, 2 horizontal
  int FDragOffset = 0;
};

}  // namespace tk
