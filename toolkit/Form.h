#pragma once

#include <memory>

#include "toolkit/Backend.h"
#include "toolkit/Bitmap.h"
#include "toolkit/WinControl.h"

namespace tk {

class FormWindow;

// Modal results; any non-zero value ends a modal loop.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

enum TCloseAction { caNone, caHide, caFree };
enum TPosition { poDesigned, poScreenCenter };

// The smallest size of a form, for the program and for sizing by the user alike.
struct SizeConstraints {
  int MinWidth = 0;
  int MinHeight = 0;
};

using TCloseQueryEvent = std::function<void(Control* Sender, bool& CanClose)>;
using TCloseEvent = std::function<void(Control* Sender, TCloseAction& Action)>;

// A borderless top-level window: a native window showing the form's picture, in which the
// toolkit paints the controls and routes input. Left and Top are screen coordinates; the
// client area is the whole window.
//
// Every form is in the application's list of forms, in creation order, from construction to
// destruction. A form is created hidden.
class Form : public WinControl {
 public:
  explicit Form(Component* owner);
  ~Form() override;

  Form* AsForm() override { return this; }

  // Shows the form without waiting, raises it and activates it. With poScreenCenter it is
  // first centred on the screen.
  void Show();
  void Hide();
  void SetVisible(bool visible) override;
  // Disables every other form, shows this one and runs the message loop until ModalResult is
  // non-zero (or the form is freed, which gives mrCancel); then hides it, enables the others,
  // gives the activation back and returns the result.
  int ShowModal();
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int result) { FModalResult = result; }
  bool Modal() const { return FModal; }

  // Asks OnCloseQuery, then acts on the close action: caHide (the default) hides the form,
  // caFree releases it; closing the main form ends the program. A modal form's close sets
  // ModalResult to mrCancel instead.
  void Close();
  // Frees the form after the current message has been handled.
  void Release();

  // Active: the form has the activation (the keyboard focus) among the program's forms. A
  // disabled form never takes it: offered the activation while a modal form runs, it hands it
  // to that form.
  bool Active() const { return FActive; }
  // The focused control of the form, or nullptr.
  WinControl* ActiveControl() const;
  void SetActiveControl(WinControl* c);
  // Moves the focus to the next (or previous) control in tab order.
  void SelectNext(bool forward);

  TPosition Position = poDesigned;
  SizeConstraints Constraints;
  // The form sees key presses before its focused control.
  bool KeyPreview = false;

  // The window system's question which part of the window a point (screen coordinates) is.
  // The base answers Client.
  virtual tk::HitTest NCHitTest(Point screen);
  // The activation message: the base raises OnActivate or OnDeactivate. Forms recolour their
  // chrome here.
  virtual void WMActivate(bool active);

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  // Raised when the form starts being freed.
  TNotifyEvent OnDestroy;

  void SetEnabled(bool enabled) override;

  // The form's picture as last painted (tests and snapshots).
  const Bitmap& Picture() const { return FPicture; }
  // Paints every invalid area now and shows it.
  void PaintInvalid();
  bool HasInvalid() const;
  // Invalidates r (form client coordinates).
  void InvalidateRect(const Rect& r);
  // Marks r as drawn outside a paint, to be shown at the end of the loop's turn.
  void MarkDrawn(const Rect& r);
  // The clip of the paint in progress (form coordinates), or nullopt outside a paint.
  const std::optional<Rect>& PaintClip() const { return FPaintClip; }

  NativeWindow* Native() const { return FNative.get(); }

  // The form's class as other programs see it (on X11 the instance part of WM_CLASS). Each
  // form class answers its own name.
  virtual std::string ClassName() const { return "TForm"; }
  // A dialog is shown as belonging to the form that was active when it appeared (or to the
  // main form) and stays in front of it.
  WindowIdentity::Type WindowType = WindowIdentity::Type::Normal;
  // The control whose caption is the title the form shows (its title bar); the window's title
  // for other programs follows that caption. Without one the form's Caption is the title.
  void SetTitleControl(Control* control);
  std::string WindowTitle() const;

 protected:
  void BeforeDestruction() override;
  void BoundsChanged(const Rect& old) override;
  void ConstrainSize(int& width, int& height) const override;
  void CaptionChanged() override;

 private:
  friend class Control;
  friend class WinControl;
  friend class FormWindow;
  friend class FormPainter;
  friend class Application;
  friend class InputRouter;

  void ActivateChanged(bool active);
  // Called by Control when a caption changes.
  void TitleControlChanged(const Control& control);
  WindowIdentity Identity() const;
  void FocusFirst();
  // c is being hidden, disabled or freed: it loses the capture and, with what lies in it,
  // the focus.
  void ControlUnavailable(Control* c);
  void Present();

  std::unique_ptr<FormWindow> FEvents;
  std::unique_ptr<NativeWindow> FNative;
  std::unique_ptr<class InputRouter> FInput;
  Bitmap FPicture;
  std::vector<Rect> FInvalid;
  Rect FDrawn{};
  std::optional<Rect> FPaintClip;
  int FModalResult = mrNone;
  bool FModal = false;
  bool FActive = false;
  bool FFromNative = false;
  Ref<WinControl> FActiveControl;
  Ref<Control> FTitleControl;
};

}  // namespace tk
