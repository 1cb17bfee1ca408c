/*
 * Implements the rich list box's properties, its per-row looks and the scroller thumb helper. Each
 * setter stores its value and invalidates the list so the next paint uses it. The selection-type
 * and focus-rect setters also recompute the toolkit's FocusRect flag before repainting. Row looks
 * live as TItemProps objects in the per-row data of Items, created lazily by ItemProps.
 */
#include "lookkit/ListBoxEx.h"

#include <algorithm>

// The fonts and colour are copied at construction, so later changes to the list's fonts do not
// reach rows already made.
TItemProps::TItemProps(TRichListBox& owner)
    : Owner(&owner), Color(owner.Color()), FFont(owner.Font()), FSelFont(owner.SelFont()) {}

void TItemProps::SetFont(const tk::Font& font) {
  FFont = font;
  Owner->Invalidate();
}

void TItemProps::SetSelFont(const tk::Font& font) {
  FSelFont = font;
  Owner->Invalidate();
}

TRichListBox::TRichListBox(tk::Component* owner) : tk::ListBox(owner) {
  FSelFont.SetColor(tk::clHighlightText);
  SetItemHeight(18);
  SetFontColor(tk::clWindowText);
  UpdateFocusRect();
}

const std::string& TRichListBox::About() {
  static const std::string banner = "TRichListBox: rows with images, check boxes and radio buttons";
  return banner;
}

void TRichListBox::SetImages(tk::ImageList* images) {
  FImages = images;
  Invalidate();
}

void TRichListBox::SetSelectionColor(tk::TColor color) {
  FSelectionColor = color;
  Invalidate();
}

void TRichListBox::SetFlatControls(bool v) {
  FFlatControls = v;
  Invalidate();
}

void TRichListBox::SetSelectionType(TSelectionType type) {
  FSelectionType = type;
  UpdateFocusRect();
  Invalidate();
}

void TRichListBox::SetSelFont(const tk::Font& font) {
  FSelFont = font;
  Invalidate();
}

void TRichListBox::SetHideSelection(bool v) {
  FHideSelection = v;
  Invalidate();
}

void TRichListBox::SetHideFocusRect(bool v) {
  FHideFocusRect = v;
  UpdateFocusRect();
  Invalidate();
}

void TRichListBox::SetDitherImages(bool v) {
  FDitherImages = v;
  Invalidate();
}

void TRichListBox::UpdateFocusRect() {
  FocusRect = !FHideFocusRect && FSelectionType == stRow;
}

TItemProps& TRichListBox::ItemProps(int Index) {
  if (Index < 0 || Index >= Items().Count())
    throw EItemPropsError("List index (" + std::to_string(Index) + ") out of bounds");
  // Data of another type in the row is replaced by fresh defaults, not adapted.
  if (auto* props = dynamic_cast<TItemProps*>(Items().Object(Index))) return *props;
  auto props = std::make_unique<TItemProps>(*this);
  TItemProps& result = *props;
  Items().SetObject(Index, std::move(props));
  return result;
}

void SyncListThumb(TRichListBox& List, tk::WinControl& Track, TAPanel& Thumb) {
  const int last = List.Items().Count() - 1;
  // Whole rows only: a 100-pixel list with 18-pixel rows shows 5.
  const int visible = List.Height() / List.ItemHeight();
  // A list lower than one row shows no whole row; its thumb fills the track like that of a
  // list whose rows all fit, which also keeps the division below away from zero.
  if (last < 0 || visible == 0 || last < visible) {
    Thumb.SetAlign(tk::alClient);
    return;
  }
  Thumb.SetAlign(tk::alNone);
  const int trackHeight = Track.Height();
  // With a track of 200, 5 visible rows and last 19, the height is 200*5/19 = 52; at row 10 the
  // top is 10*(200-52)/19 = 77.
  Thumb.SetHeight(std::max(15, trackHeight * visible / last));
  // With no current row the thumb keeps its previous top.
  if (List.ItemIndex() != -1)
    Thumb.SetTop(List.ItemIndex() * (trackHeight - Thumb.Height()) / last);
}
