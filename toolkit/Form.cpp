/*
 * Implements a borderless top-level form whose native window is created in the constructor and
 * kept in step with the form's visibility, bounds, minimum size, title and enabled state. Invalid
 * areas are painted into the form's picture by FormPainter, then handed to the native window in
 * Present. ShowModal disables the other forms and pumps the application's message loop until a
 * modal result appears, and re-enables them however the loop ends. Focus moves through a
 * depth-first tab order, and Ref handles detect handlers that free the form mid-call.
 */
#include "toolkit/Form.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/Application.h"
#include "toolkit/DragManager.h"
#include "toolkit/FormPainter.h"
#include "toolkit/FormWindow.h"
#include "toolkit/InputRouter.h"

namespace tk {

namespace {

// More separate invalid rectangles than this are merged into one.
constexpr size_t MaxInvalidRects = 16;

// Sorts each parent's windowed children by TabOrder (stable, so equal values keep child order) and
// appends each focusable tab stop. It then recurses at once, so a control's descendants follow it
// even when the control itself was skipped.
void CollectTabOrder(const WinControl& parent, std::vector<WinControl*>& out) {
  std::vector<WinControl*> order;
  for (Control* c : parent.Controls())
    if (c->IsWindowed()) order.push_back(static_cast<WinControl*>(c));
  std::stable_sort(order.begin(), order.end(), [](const WinControl* a, const WinControl* b) {
    return a->TabOrder() < b->TabOrder();
  });
  for (WinControl* w : order) {
    if (w->TabStop && w->CanFocus()) out.push_back(w);
    CollectTabOrder(*w, out);
  }
}

// The modal form the user is working in: the last shown one still enabled (an inner modal form
// disables the outer ones).
Form* InnermostModalForm() {
  const std::vector<Form*>& forms = App().Forms();
  // Scans from the back, so the most recently added modal, visible, enabled form wins.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if ((*it)->Modal() && (*it)->Visible() && (*it)->Enabled()) return *it;
  return nullptr;
}

}  // namespace

// Calls the base SetVisible because Form::SetVisible would use FNative, which is still null here.
// FEvents already exists, so the backend receives a live event sink.
Form::Form(Component* owner)
    : WinControl(owner),
      FEvents(std::make_unique<FormWindow>(*this)),
      FInput(std::make_unique<InputRouter>(*this)) {
  SetFont(tk::Font());
  Control::SetVisible(false);
  FNative = App().Backend().CreateWindow(WindowKind::Form, *FEvents);
  App().AddForm(this);
}

Form::~Form() {
  DestroyChildren();
  // HasApp is checked because the application may already be gone when a form is destroyed late.
  if (HasApp()) App().RemoveForm(this);
  FNative.reset();
}

void Form::BeforeDestruction() {
  if (OnDestroy) OnDestroy(this);
  WinControl::BeforeDestruction();
}

void Form::Show() {
  SetVisible(true);
  // SetVisible returns early for a form that is already visible, so this raise and activate also
  // bring such a form to the front.
  if (FNative) {
    FNative->Raise();
    if (Enabled()) FNative->Activate();
  }
}

void Form::Hide() { SetVisible(false); }

void Form::SetVisible(bool visible) {
  if (visible == Visible()) return;
  if (visible) {
    if (OnShow) OnShow(this);
    if (Position == poScreenCenter) {
      const Size screen = App().Backend().ScreenSize();
      // Example: on a 1920x1080 screen an 800x600 form is placed at 560, 240.
      SetBounds((screen.Width - Width()) / 2, (screen.Height - Height()) / 2, Width(), Height());
    }
    Control::SetVisible(true);
    // The whole form is marked invalid, so the first paint after showing covers every pixel.
    FInvalid = {Rect{0, 0, Width(), Height()}};
    FNative->SetMinSize({Constraints.MinWidth, Constraints.MinHeight});
    FNative->SetBounds(BoundsRect());
    FNative->SetIdentity(Identity());
    FNative->SetVisible(true);
    FNative->Raise();
    if (Enabled()) FNative->Activate();
  } else {
    Control::SetVisible(false);
    // Ends any capture or mode in progress, so a hidden form keeps no mouse grab.
    FInput->CancelMode();
    if (OnHide) OnHide(this);
    FNative->SetVisible(false);
  }
}

int Form::ShowModal() {
  if (Visible() || !Enabled() || FModal)
    throw std::runtime_error("Cannot make a visible window modal");
  Application& app = App();
  app.DragManager().CancelDrag();
  // Ref handles let the restore step skip forms freed while the loop runs.
  const Ref<Form> previous(app.ActiveForm());
  std::vector<Ref<Form>> disabled;
  for (Form* f : app.Forms()) {
    // Only forms enabled now are disabled, so forms that were already disabled stay disabled
    // afterwards.
    if (f == this || !f->Enabled()) continue;
    f->SetEnabled(false);
    disabled.emplace_back(f);
  }
  const Ref<Form> self(this);
  // Gives the other forms and the activation back however the loop ends.
  struct Restore {
    std::vector<Ref<Form>>& Forms;
    const Ref<Form>& Previous;
    // Runs on every exit, including an exception thrown out of HandleMessage.
    ~Restore() {
      for (const Ref<Form>& f : Forms)
        if (Form* form = f.Get()) form->SetEnabled(true);
      if (Form* form = Previous.Get(); form != nullptr && form->Visible() && form->Native())
        form->Native()->Activate();
    }
  } restore{disabled, previous};

  FModalResult = mrNone;
  FModal = true;
  Show();
  // The loop ends when the form is freed, when the application terminates, or when a result
  // survives OnCloseQuery.
  while (self && !app.Terminated()) {
    app.HandleMessage();
    if (!self || FModalResult == mrNone) continue;
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!self) break;
    // A refused close resets the result, and the loop keeps running.
    if (!canClose) FModalResult = mrNone;
    if (FModalResult != mrNone) break;
  }
  // A freed form returns mrCancel without touching its members. On termination the current result
  // is returned, and that may be mrNone.
  if (!self) return mrCancel;
  const int result = FModalResult;
  FModal = false;
  Hide();
  return result;
}

void Form::Close() {
  // For a modal form, ShowModal's loop asks OnCloseQuery after it sees this result.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  bool canClose = true;
  const Ref<Form> self(this);
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose || !self) return;
  Application& app = App();
  // The default action is caFree for the main form and caHide for every other form.
  TCloseAction action = app.MainForm() == this ? caFree : caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone || !self) return;
  // The main form ends the program for any action except caNone. Otherwise caFree leads to
  // Release.
  if (app.MainForm() == this)
    app.Terminate();
  else if (action == caHide)
    Hide();
  else
    Release();
}

void Form::Release() {
  // The Ref lets the posted task skip a form that was freed before the task runs.
  App().Post([form = Ref<Form>(this)] {
    if (Form* f = form.Get()) f->Free();
  });
}

WinControl* Form::ActiveControl() const { return FActiveControl.Get(); }

void Form::SetActiveControl(WinControl* c) {
  if (c == FActiveControl.Get()) return;
  // The old control is held in a Ref so that DoExit is not called on a freed control.
  const Ref<WinControl> old = FActiveControl;
  FActiveControl = c;
  if (WinControl* w = old.Get(); w != nullptr && !w->Destroying()) w->DoExit();
  // DoEnter runs only if no exit handler has moved the focus somewhere else.
  if (c != nullptr && FActiveControl.Get() == c) c->DoEnter();
}

void Form::SelectNext(bool forward) {
  std::vector<WinControl*> order;
  CollectTabOrder(*this, order);
  if (order.empty()) return;
  const auto it = std::find(order.begin(), order.end(), FActiveControl.Get());
  // With nothing focused, forward starts at -1 and backward at 0, so the step lands on the first
  // or the last control. Example: n=3, backward from 0 gives ((-1)%3+3)%3 = 2.
  int index = it == order.end() ? (forward ? -1 : 0) : static_cast<int>(it - order.begin());
  const int n = static_cast<int>(order.size());
  index = ((forward ? index + 1 : index - 1) % n + n) % n;
  SetActiveControl(order[static_cast<size_t>(index)]);
}

void Form::FocusFirst() {
  // Does nothing when a control already has the focus.
  if (FActiveControl) return;
  std::vector<WinControl*> order;
  CollectTabOrder(*this, order);
  if (!order.empty()) SetActiveControl(order.front());
}

tk::HitTest Form::NCHitTest(Point) { return HitTest::Client; }

void Form::WMActivate(bool active) {
  if (active) {
    if (OnActivate) OnActivate(this);
  } else if (OnDeactivate) {
    OnDeactivate(this);
  }
}

void Form::ActivateChanged(bool active) {
  if (active && !Enabled()) {
    // A window manager may hand the focus to a form clicked behind a modal form; the form does
    // not take it, and the modal form asks for it back, over the form.
    if (Form* modal = InnermostModalForm(); modal != nullptr && modal->FNative) {
      modal->FNative->Raise();
      modal->FNative->Activate();
    }
    return;
  }
  // A repeated notification with the same state is ignored.
  if (active == FActive) return;
  FActive = active;
  Application& app = App();
  if (active)
    app.SetActiveForm(this);
  else if (app.ActiveForm() == this)
    app.SetActiveForm(nullptr);
  // FocusFirst and the activation events run handlers that may free the form.
  const Ref<Form> self(this);
  if (active) FocusFirst();
  if (!self) return;
  WMActivate(active);
  if (!self) return;
  // The focused control is repainted, so its look follows the form's activation.
  if (WinControl* focused = ActiveControl()) focused->Invalidate();
}

void Form::ControlUnavailable(Control* c) {
  FInput->ControlUnavailable(c);
  WinControl* focused = FActiveControl.Get();
  if (focused == nullptr || !c->IsWindowed() ||
      !static_cast<WinControl*>(c)->ContainsControl(focused))
    return;
  // When either control is being destroyed, the focus is cleared without DoExit, so no handler
  // runs on a dying control.
  if (c->Destroying() || focused->Destroying())
    FActiveControl = nullptr;
  else
    SetActiveControl(nullptr);
}

void Form::SetEnabled(bool enabled) {
  WinControl::SetEnabled(enabled);
  if (FNative) FNative->SetEnabled(enabled);
  // A disabled form drops any capture or mode in progress.
  if (!enabled) FInput->CancelMode();
}

void Form::BoundsChanged(const Rect& old) {
  // The picture takes the new size when it is next drawn on: a form sized in steps (height,
  // then width) makes one picture of the final size, not one per step.
  if (old.Width() != Width() || old.Height() != Height()) FInvalid = {Rect{0, 0, Width(), Height()}};
  // Bounds that came from the native window (FFromNative) are not sent back to it.
  if (FNative && !FFromNative) FNative->SetBounds(BoundsRect());
  if (FNative) FNative->SetMinSize({Constraints.MinWidth, Constraints.MinHeight});
  WinControl::BoundsChanged(old);
}

void Form::ConstrainSize(int& width, int& height) const {
  width = std::max(width, Constraints.MinWidth);
  height = std::max(height, Constraints.MinHeight);
}

void Form::CaptionChanged() {
  if (FNative) FNative->SetTitle(WindowTitle());
}

bool Form::HasInvalid() const { return !FInvalid.empty(); }

void Form::InvalidateRect(const Rect& r) {
  // The area is clipped to the form and skipped when it is already covered. Existing rectangles
  // that lie inside it are dropped. Example: an invalid {0,0,10,10} is replaced by a new
  // {0,0,20,20}.
  const Rect area = r.Intersect({0, 0, Width(), Height()});
  if (area.IsEmpty()) return;
  for (const Rect& existing : FInvalid)
    if (existing.Intersect(area) == area) return;
  std::erase_if(FInvalid, [&](const Rect& existing) {
    return area.Intersect(existing) == existing;
  });
  FInvalid.push_back(area);
  // Past 16 rectangles, they collapse into their bounding rectangle.
  if (FInvalid.size() > MaxInvalidRects) {
    Rect all{};
    for (const Rect& existing : FInvalid) all = all.Union(existing);
    FInvalid = {all};
  }
}

void Form::MarkDrawn(const Rect& r) { FDrawn = FDrawn.Union(r.Intersect({0, 0, Width(), Height()})); }

void Form::PaintInvalid() {
  if (Visible() && !FInvalid.empty()) {
    if (FPicture.Width() != Width() || FPicture.Height() != Height())
      FPicture.SetSize(Width(), Height());
    // The list is taken before painting, so invalidations raised during painting wait for the next
    // turn. The clear leaves the moved-from vector empty.
    const std::vector<Rect> areas = std::move(FInvalid);
    FInvalid.clear();
    for (const Rect& area : areas) {
      FormPainter::PaintArea(*this, area);
      FDrawn = FDrawn.Union(area);
    }
  }
  // Called even with nothing invalid, so that areas marked by MarkDrawn are still shown.
  Present();
}

void Form::Present() {
  if (FDrawn.IsEmpty() || !Visible() || !FNative) return;
  const Rect area = FDrawn;
  // Cleared before the native call, so drawing done during Present accumulates afresh.
  FDrawn = {};
  FNative->Present(FPicture, area);
}

}  // namespace tk
