// The Information dialog's check boxes, its tool-type editing and the list's panel scroller.

#include <algorithm>

#include "desktop/info/Info.h"

void TInformation::CheckBoxClick(tk::Control* Sender) {
  auto* box = static_cast<TAPanel*>(Sender);
  SetChecked(*box, !IsChecked(*box));
}

void TInformation::btnNewClick(tk::Control*) {
  // The field keeps what it held last, so text discarded by leaving it comes back here.
  FToolTypeEdit = TToolTypeEdit::Adding;
  tteditcont->SetEnabled(true);
  ttedit->Show();
  ttedit->SetFocus();
}

void TInformation::tooltypesClick(tk::Control*) {
  if (tooltypes->ItemIndex() == -1) return;
  btnDel->SetEnabled(true);
  ttedit->Show();
  tteditcont->SetEnabled(true);
  FToolTypeEdit = TToolTypeEdit::Editing;
}

void TInformation::tteditKeyPress(tk::Control*, char32_t& Key) {
  if (Key != 13) return;
  Key = 0;
  if (FToolTypeEdit == TToolTypeEdit::Adding) {
    tooltypes->Items().Add(ttedit->Text());
  } else if (tooltypes->ItemIndex() != -1) {
    tooltypes->Items().SetString(tooltypes->ItemIndex(), ttedit->Text());
  }
  EndToolTypeEdit();
}

void TInformation::tteditExit(tk::Control*) { EndToolTypeEdit(); }

void TInformation::EndToolTypeEdit() {
  ttedit->Hide();
  tteditcont->SetEnabled(false);
}

void TInformation::btnDelClick(tk::Control*) {
  const int index = tooltypes->ItemIndex();
  if (index == -1) return;
  tooltypes->Items().Delete(index);
  // The removed row was the selection; the row that takes its place is not selected, so a
  // second Del removes nothing more.
  tooltypes->SetItemIndex(-1);
  EndToolTypeEdit();
}

void TInformation::SyncThumb() { SyncListThumb(*tooltypes, *container, *thumb); }

void TInformation::Timer1Timer(tk::Timer*) { SyncThumb(); }

void TInformation::thumbMouseDown(tk::Control*, tk::TMouseButton, tk::TShiftState, int, int Y) {
  thumb->SetColor(thumb->ActiveColor);
  FThumbGrabY = Y;
  Timer1->SetEnabled(false);
}

void TInformation::thumbMouseMove(tk::Control*, tk::TShiftState Shift, int, int Y) {
  if (!Shift.Contains(tk::ssLeft)) return;
  const int travel = container->Height() - thumb->Height();
  if (thumb->Align() == tk::alClient || travel <= 0) return;
  const int top = std::clamp(thumb->Top() + (Y - FThumbGrabY), 0, travel);
  thumb->SetTop(top);
  // Dragging selects rows: the thumb's share of its travel picks the row.
  tooltypes->SetItemIndex(top * (tooltypes->Items().Count() - 1) / travel);
}

void TInformation::thumbMouseUp(tk::Control*, tk::TMouseButton, tk::TShiftState, int, int) {
  thumb->SetColor(thumb->InactiveColor);
  Timer1->SetEnabled(true);
}
