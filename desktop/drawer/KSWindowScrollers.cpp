// The drawer window's scrollers: a trough with a proportional thumb and two arrows along the
// bottom and the right edge, in the place of the icon area's own scroll bars.

#include <algorithm>

#include "desktop/drawer/ArrowRepeat.h"
#include "desktop/drawer/DrawerFigures.h"
#include "desktop/drawer/KSWindow1.h"
#include "lookkit/LookColors.h"
#include "toolkit/Application.h"
#include "toolkit/Timer.h"

int ThumbGrabX = 0;
int ThumbGrabY = 0;

namespace {

// Tags that tell the thumbs apart.
constexpr int HorizontalThumbTag = 10;
constexpr int VerticalThumbTag = 14;

enum class TAxis { Horizontal, Vertical };

tk::ControlScrollBar& BarOf(TScrollBoxNew& box, TAxis axis) {
  return axis == TAxis::Horizontal ? box.HorzScrollBar() : box.VertScrollBar();
}

TScrollerState StateOf(TScrollBoxNew& box, TAxis axis, int troughSize) {
  tk::ControlScrollBar& bar = BarOf(box, axis);
  const int view = axis == TAxis::Horizontal ? box.ClientWidth() : box.ClientHeight();
  return {troughSize, view, bar.Range(), bar.Position()};
}

// Scrolls the area; the area keeps the position within its content.
void ScrollTo(TScrollBoxNew& box, TAxis axis, int position) {
  BarOf(box, axis).SetPosition(position);
}

bool OwnsAnyPanel(const tk::Component& area) {
  for (const tk::Component* c : area.Components())
    if (dynamic_cast<const TAPanel*>(c) != nullptr) return true;
  return false;
}

}  // namespace

void TKsWindow::UpdateScrollers() {
  if (!ScrollBox1->Visible()) return;
  if (!OwnsAnyPanel(*ScrollBox1)) {
    hscrollbarthumb->SetWidth(hscrollbar->ClientWidth());
    vscrollbarthumb->SetHeight(vscrollbar->ClientHeight());
    return;
  }
  const TThumbPlace h = PlaceThumb(StateOf(*ScrollBox1, TAxis::Horizontal, hscrollbar->ClientWidth()));
  const TThumbPlace v = PlaceThumb(StateOf(*ScrollBox1, TAxis::Vertical, vscrollbar->ClientHeight()));
  hscrollbarthumb->SetBounds(h.Offset, hscrollbarthumb->Top(), h.Length, hscrollbarthumb->Height());
  vscrollbarthumb->SetBounds(vscrollbarthumb->Left(), v.Offset, vscrollbarthumb->Width(), v.Length);
}

void TKsWindow::thumbMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState, int X,
                               int Y) {
  if (Button != tk::mbLeft) return;
  ThumbGrabX = X;
  ThumbGrabY = Y;
  Sender->SetColor(tk::clWhite);
}

void TKsWindow::thumbMouseMove(tk::Control* Sender, tk::TShiftState Shift, int X, int Y) {
  if (!Shift.Contains(tk::ssLeft)) return;
  if (Sender->Tag == HorizontalThumbTag) {
    const int trough = hscrollbar->ClientWidth();
    if (Sender->Width() == trough) return;
    const int left = DraggedThumbOffset(Sender->Left(), X - ThumbGrabX, Sender->Width(), trough);
    Sender->SetLeft(left);
    ScrollTo(*ScrollBox1, TAxis::Horizontal,
             PositionForThumb(left, trough, ScrollBox1->HorzScrollBar().Range()));
  } else if (Sender->Tag == VerticalThumbTag) {
    const int trough = vscrollbar->ClientHeight();
    if (Sender->Height() == trough) return;
    const int top = DraggedThumbOffset(Sender->Top(), Y - ThumbGrabY, Sender->Height(), trough);
    Sender->SetTop(top);
    ScrollTo(*ScrollBox1, TAxis::Vertical,
             PositionForThumb(top, trough, ScrollBox1->VertScrollBar().Range()));
  }
}

void TKsWindow::thumbMouseUp(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState, int,
                             int) {
  if (Button == tk::mbLeft) Sender->SetColor(clLookBlue);
}

void TKsWindow::hscrollbarMouseDown(tk::Control*, tk::TMouseButton Button, tk::TShiftState, int X,
                                    int) {
  if (Button != tk::mbLeft) return;
  ScrollTo(*ScrollBox1, TAxis::Horizontal,
           PositionForThumb(X, hscrollbar->ClientWidth(), ScrollBox1->HorzScrollBar().Range()));
  UpdateScrollers();
}

void TKsWindow::vscrollbarMouseDown(tk::Control*, tk::TMouseButton Button, tk::TShiftState, int,
                                    int Y) {
  if (Button != tk::mbLeft) return;
  ScrollTo(*ScrollBox1, TAxis::Vertical,
           PositionForThumb(Y, vscrollbar->ClientHeight(), ScrollBox1->VertScrollBar().Range()));
  UpdateScrollers();
}

void TKsWindow::ArrowHeld(tk::Control* Sender) {
  const TAxis axis = Sender == arrleft || Sender == arrright ? TAxis::Horizontal : TAxis::Vertical;
  const int direction = Sender == arrleft || Sender == arrtop ? -1 : 1;
  const tk::Ref<TKsWindow> alive(this);
  tk::Application& app = tk::App();
  const std::uint64_t pressedAt = app.TickCount();
  // The timer only wakes the loop when the next step falls due; in between the loop sleeps
  // until then or until input comes.
  tk::Owned<tk::Timer> pace = tk::Make<tk::Timer>();
  pace->OnTimer = [](tk::Timer*) {};
  int scrolled = 0;
  // The button is read as it is now, not from the queued mouse messages.
  while (app.KeyState(tk::VK_LBUTTON) && !app.Terminated()) {
    const std::uint64_t held = app.TickCount() - pressedAt;
    const int due = ArrowPixelsAfter(held);
    if (due > scrolled && pace->Enabled()) {
      const int before = BarOf(*ScrollBox1, axis).Position();
      ScrollTo(*ScrollBox1, axis, before + direction * (due - scrolled));
      scrolled = due;
      // At the end of the range nothing moves any more: only the release is worth waiting for.
      if (BarOf(*ScrollBox1, axis).Position() == before) pace->SetEnabled(false);
    }
    if (pace->Enabled())
      pace->SetInterval(static_cast<int>(std::max<std::uint64_t>(1, NextArrowStepAt(held) - held)));
    app.HandleMessage();
    if (!alive) return;
  }
}
