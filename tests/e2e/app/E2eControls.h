#pragma once

#include <fstream>
#include <string>

#include "toolkit/Form.h"
#include "toolkit/GraphicControl.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/WinControl.h"

// Small controls for the end-to-end program: just enough look to see them on a screenshot,
// and a line in the event log for everything a test checks.

// Lines of "<event> <details>", each written through at once so a test can read them while the
// program runs.
class EventLog {
public:
  explicit EventLog(const std::string& path);
  void Write(const std::string& line);

private:
  std::ofstream FFile;
};

// The chrome colours: the look's blue while the form is active, grey while it is not.
constexpr tk::TColor ActiveChrome = 0xBB8866;
constexpr tk::TColor InactiveChrome = 0xAAAAAA;

class TitleBar : public tk::GraphicControl {
public:
  using tk::GraphicControl::GraphicControl;
  void Paint() override;
};

class SizeGrip : public tk::GraphicControl {
public:
  using tk::GraphicControl::GraphicControl;
  void Paint() override;
};

class PushButton : public tk::WinControl {
public:
  using tk::WinControl::WinControl;
  void Paint() override;
};

// A one-line text field: typed characters are appended, Backspace takes the last one away.
class TextField : public tk::WinControl {
public:
  explicit TextField(tk::Component* owner);
  const std::string& Text() const { return FText; }
  void KeyPress(char32_t& Key) override;
  void MouseDown(tk::TMouseButton Button, tk::TShiftState Shift, int X, int Y) override;
  void Paint() override;
  std::function<void(TextField*)> OnChange;

private:
  std::string FText;
};

// A form with a title bar that moves it and a corner that sizes it; it logs activation and
// every change of its bounds.
class E2eForm : public tk::Form {
public:
  E2eForm(tk::Component* owner, const std::string& name, tk::Rect bounds, EventLog& log);

  TitleBar* Title() const { return FTitle; }
  SizeGrip* Grip() const { return FGrip; }
  tk::HitTest NCHitTest(tk::Point screen) override;
  void WMActivate(bool active) override;
  // "TE2e" and the form's name, so that the tests find each window by its class.
  std::string ClassName() const override { return "TE2e" + Name; }
  // Logs "control <form> <name> <x> <y> <width> <height>" in form coordinates.
  void LogLayout(tk::Control* control);

protected:
  void BoundsChanged(const tk::Rect& old) override;

private:
  EventLog& FLog;
  TitleBar* FTitle;
  SizeGrip* FGrip;
};
