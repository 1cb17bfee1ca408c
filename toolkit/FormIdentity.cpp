// How a form names itself to the window system: its class, its program, the form a dialog
// belongs to, and the title its title bar shows.

#include "toolkit/Application.h"
#include "toolkit/Form.h"

namespace tk {

namespace {

bool CanOwn(const Form* owner, const Form& dialog) {
  return owner != nullptr && owner != &dialog && owner->Visible() && owner->Native() != nullptr;
}

}  // namespace

WindowIdentity Form::Identity() const {
  WindowIdentity identity{ClassName(), App().ProgramName, WindowType, nullptr};
  if (WindowType != WindowIdentity::Type::Dialog) return identity;
  // A dialog is asked for from the active form; one that appears on its own (an error at
  // start) belongs to the main form.
  for (const Form* owner : {App().ActiveForm(), App().MainForm()}) {
    if (CanOwn(owner, *this)) {
      identity.Owner = owner->Native();
      break;
    }
  }
  return identity;
}

void Form::SetTitleControl(Control* control) {
  FTitleControl = control;
  if (FNative) FNative->SetTitle(WindowTitle());
}

std::string Form::WindowTitle() const {
  const Control* title = FTitleControl.Get();
  return title != nullptr ? title->Caption() : Caption();
}

void Form::TitleControlChanged(const Control& control) {
  if (FNative && &control == FTitleControl.Get()) FNative->SetTitle(control.Caption());
}

}  // namespace tk
