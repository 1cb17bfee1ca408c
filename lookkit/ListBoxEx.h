#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "lookkit/APanel.h"
#include "toolkit/Font.h"
#include "toolkit/ImageList.h"
#include "toolkit/ListBox.h"
#include "toolkit/ListItems.h"
#include "toolkit/MenuItem.h"
#include "toolkit/WinControl.h"

class TRichListBox;

// A bad row index given to TRichListBox::ItemProps; the message is "List index (%d) out of
// bounds" with the index.
class EItemPropsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The look of one row of a TRichListBox, kept as the row's data in Items and made with the
// defaults below the first time the row is asked for it.
class TItemProps : public tk::ItemData {
 public:
  // Takes the list's fonts and colour as they are now.
  explicit TItemProps(TRichListBox& owner);

  int Indent = 0;             // extra left margin of the row, in pixels
  bool UseListFonts = true;   // the list's Font and SelFont; false: the row's own
  int ImageIndex = -1;        // image of the list's Images at the left, -1 for none
  TRichListBox* Owner;        // the list the row belongs to
  int CheckKind = 0;          // 0 none, 1 check box, 2 radio button (then no image)
  bool Selectable = true;     // the row shows the selection look when selected
  tk::TColor Color;           // the row's own background
  bool UseListColor = true;   // the list's Color; false: the row's own Color
  bool Ticked = false;        // state of the check box or radio button

  // The row's own fonts; a change repaints the list.
  const tk::Font& Font() const { return FFont; }
  void SetFont(const tk::Font& font);
  const tk::Font& SelFont() const { return FSelFont; }
  void SetSelFont(const tk::Font& font);

 private:
  tk::Font FFont;
  tk::Font FSelFont;
};

// Whether the selection colour fills the whole row or only the text.
enum TSelectionType { stRow, stWord };

// Called before a row is drawn; the handler may change Text, and setting ContinueToDraw false
// leaves the row as the handler drew it.
using TOnDrawItem = std::function<void(tk::Control* Sender, int Index, tk::Canvas& Canvas,
                                       tk::Rect Rect, tk::TOwnerDrawState State,
                                       TItemProps& ItemProps, std::string& Text,
                                       bool& ContinueToDraw)>;
// Called after a row's text is drawn; Rightoffset is the x just right of the text.
using TOnAfterDrawItem =
    std::function<void(tk::Control* Sender, int Index, tk::Canvas& Canvas, tk::Rect Rect,
                       tk::TOwnerDrawState State, TItemProps& ItemProps, int Rightoffset)>;

// The list control of the look: rows of fixed height painted on the list colour, with a
// selection colour and font of its own, optional images, check boxes or radio buttons per row,
// and control over the focus rectangle.
//
// A row is drawn in this order: its background, the selection colour over the whole row
// (stRow), the image or the check control, the selection colour behind the text (stWord),
// the text opaque on the brush. A row counts as selected while it is the current row and
// the list is focused or HideSelection is off.
class TRichListBox : public tk::ListBox {
 public:
  explicit TRichListBox(tk::Component* owner);

  // A banner text, stored nowhere, with no behaviour.
  static const std::string& About();

  // Images for rows with an image index; the list does not own them.
  tk::ImageList* Images() const { return FImages; }
  void SetImages(tk::ImageList* images);
  tk::TColor SelectionColor() const { return FSelectionColor; }
  void SetSelectionColor(tk::TColor color);
  // Check boxes and radio buttons drawn flat.
  bool FlatControls() const { return FFlatControls; }
  void SetFlatControls(bool v);
  TSelectionType SelectionType() const { return FSelectionType; }
  void SetSelectionType(TSelectionType type);
  // The font of selected rows.
  const tk::Font& SelFont() const { return FSelFont; }
  void SetSelFont(const tk::Font& font);
  // A selected row loses its selection look while the list has no focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool v);
  // No focus rectangle on the current row.
  bool HideFocusRect() const { return FHideFocusRect; }
  void SetHideFocusRect(bool v);
  // The image of a selected row is drawn blended with the selection colour.
  bool DitherImages() const { return FDitherImages; }
  void SetDitherImages(bool v);
  // The width, in pixels, that the list scrolls sideways.
  int HorizontalScrollExtent() const { return HorizontalExtent(); }
  void SetHorizontalScrollExtent(int width) { SetHorizontalExtent(width); }
  // The list has no vertical scroll bar of its own.
  bool NoVertScrollbar() const { return !VertScrollBar(); }
  void SetNoVertScrollbar(bool v) { SetVertScrollBar(!v); }

  // These hide the plain list's draw event, which this list never raises.
  TOnDrawItem OnDrawItem;
  TOnAfterDrawItem OnAfterDrawItem;

  // The look of row Index, made with the defaults on first use (also when the row holds data
  // of another kind). Throws EItemPropsError for an index outside the rows.
  TItemProps& ItemProps(int Index);

  void DrawItem(int index, const tk::Rect& r, tk::TOwnerDrawState state) override;

 private:
  // The toolkit's focus frame around the current row shows unless the list hides it or
  // selects words only.
  void UpdateFocusRect();
  // The check box or radio button of a row, in r.
  void DrawCheckControl(tk::Canvas& canvas, const tk::Rect& r, const TItemProps& props) const;

  tk::ImageList* FImages = nullptr;
  tk::TColor FSelectionColor = tk::clHighlight;
  bool FFlatControls = false;
  TSelectionType FSelectionType = stRow;
  tk::Font FSelFont;
  bool FHideSelection = false;
  bool FHideFocusRect = false;
  bool FDitherImages = true;
};

// Sizes and places Thumb, a child of Track, as the scroller of List: it fills Track while every
// row fits (or no whole row is visible); otherwise it is Track's height times the visible share
// of the rows high, at least 15 pixels, and sits at the current row's share of the travel.
void SyncListThumb(TRichListBox& List, tk::WinControl& Track, TAPanel& Thumb);
