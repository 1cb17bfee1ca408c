/*
 * Implements the event log and the small controls of the end-to-end program. Forms report
 * activation, bounds changes and control layout through one EventLog, which flushes each line so a
 * running test can read it. The text field builds UTF-8 text from key presses and reports every
 * edit through OnChange. The form answers non-client hit tests, so the window system moves it by
 * its title bar and sizes it by its corner grip.
 */
#include "tests/e2e/app/E2eControls.h"

#include "toolkit/Application.h"

// The log is truncated, so each run starts empty; a file that cannot be opened throws, which main
// reports as exit code 1.
EventLog::EventLog(const std::string& path) : FFile(path, std::ios::out | std::ios::trunc) {
  if (!FFile) throw std::runtime_error("Cannot write the event log " + path);
}

// std::endl flushes every line, so a test sees it while the program still runs.
void EventLog::Write(const std::string& line) { FFile << line << std::endl; }

void TitleBar::Paint() {
  tk::Canvas& canvas = Canvas();
  canvas.Brush.Color = Color();
  canvas.FillRect(ClientRect());
  canvas.Font = Font();
  canvas.Font.SetColor(tk::clWhite);
  // A clear brush draws the caption over the fill without its own background box.
  canvas.Brush.Style = tk::BrushStyle::Clear;
  canvas.TextOut(6, 3, Caption());
}

void SizeGrip::Paint() {
  tk::Canvas& canvas = Canvas();
  canvas.Brush.Color = Color();
  canvas.FillRect(ClientRect());
  canvas.Pen.Color = tk::clBlack;
  // Diagonal lines every 4 pixels from the right edge to the bottom edge: a 16-pixel grip draws
  // them at d = 3, 7, 11 and 15.
  for (int d = 3; d < Width(); d += 4) {
    canvas.MoveTo(Width() - 1, d);
    canvas.LineTo(d, Height() - 1);
  }
}

void PushButton::Paint() {
  tk::Canvas& canvas = Canvas();
  canvas.Pen.Color = tk::clBlack;
  canvas.Brush.Color = Color();
  canvas.Rectangle(ClientRect());
  canvas.Font = Font();
  canvas.Brush.Style = tk::BrushStyle::Clear;
  // Centres the caption: a 90-pixel button with a 50-pixel caption puts it at x = 20.
  int x = (Width() - canvas.TextWidth(Caption())) / 2;
  int y = (Height() - canvas.TextHeight(Caption())) / 2;
  canvas.TextOut(x, y, Caption());
}

TextField::TextField(tk::Component* owner) : tk::WinControl(owner) {
  TabStop = true;
  SetColor(tk::clWhite);
}

void TextField::MouseDown(tk::TMouseButton Button, tk::TShiftState Shift, int X, int Y) {
  // Focus comes first, so the keys typed after a click reach this field.
  SetFocus();
  tk::WinControl::MouseDown(Button, Shift, X, Y);
}

void TextField::KeyPress(char32_t& Key) {
  // Key is checked only after the base handler; 0, Enter, Escape and Tab change nothing and raise
  // no OnChange.
  tk::WinControl::KeyPress(Key);
  if (Key == 0 || Key == 13 || Key == 27 || Key == 9) return;
  if (Key == 8) {
    // Removes the last character with all its UTF-8 continuation bytes.
    while (!FText.empty() && (static_cast<unsigned char>(FText.back()) & 0xC0) == 0x80) {
      FText.pop_back();
    }
    if (!FText.empty()) FText.pop_back();
  } else {
    char32_t ch = Key;
    // UTF-8 encoding by range: U+2013 is below 0x10000 and becomes E2 80 93.
    if (ch < 0x80) {
      FText += static_cast<char>(ch);
    } else if (ch < 0x800) {
      FText += static_cast<char>(0xC0 | (ch >> 6));
      FText += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
      FText += static_cast<char>(0xE0 | (ch >> 12));
      FText += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      FText += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      FText += static_cast<char>(0xF0 | (ch >> 18));
      FText += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
      FText += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      FText += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  Invalidate();
  // Backspace on empty text still raises OnChange.
  if (OnChange) OnChange(this);
}

void TextField::Paint() {
  tk::Canvas& canvas = Canvas();
  canvas.Pen.Color = Focused() ? tk::clNavy : tk::clBlack;
  canvas.Brush.Color = Color();
  canvas.Rectangle(ClientRect());
  canvas.Font = Font();
  canvas.TextOut(4, (Height() - canvas.TextHeight(FText)) / 2, FText);
}

E2eForm::E2eForm(tk::Component* owner, const std::string& name, tk::Rect bounds, EventLog& log)
    : tk::Form(owner), FLog(log) {
  Name = name;
  SetCaption(name);
  // Starts grey; WMActivate turns the title blue when the form becomes active.
  SetColor(InactiveChrome);
  SetBoundsRect(bounds);
  Constraints = {160, 120};

  FTitle = tk::New<TitleBar>(this);
  FTitle->Name = "titlebar";
  FTitle->SetParent(this);
  // 21 pixels tall across the full width; the anchors keep it as wide as the form when it is
  // sized.
  FTitle->SetBounds(0, 0, bounds.Width(), 21);
  FTitle->SetAnchors({tk::akLeft, tk::akTop, tk::akRight});
  FTitle->SetCaption(name);
  FTitle->SetFont(tk::Font("Arial", 13, tk::clWhite));
  FTitle->SetColor(InactiveChrome);

  FGrip = tk::New<SizeGrip>(this);
  FGrip->Name = "sizebox";
  FGrip->SetParent(this);
  // The bottom-right 16×16 corner, anchored there: for a 300×220 form it sits at 284,204.
  FGrip->SetBounds(bounds.Width() - 16, bounds.Height() - 16, 16, 16);
  FGrip->SetAnchors({tk::akRight, tk::akBottom});
  FGrip->SetColor(ActiveChrome);
}

tk::HitTest E2eForm::NCHitTest(tk::Point screen) {
  // Screen to form coordinates: a form at 100,120 clicked at 150,130 gives 50,10, inside the
  // title, so Caption.
  tk::Point p = screen - tk::Point{Left(), Top()};
  if (FTitle->BoundsRect().Contains(p)) return tk::HitTest::Caption;
  if (FGrip->BoundsRect().Contains(p)) return tk::HitTest::BottomRight;
  return tk::HitTest::Client;
}

void E2eForm::WMActivate(bool active) {
  FTitle->SetColor(active ? ActiveChrome : InactiveChrome);
  // Logs "activate <name>", the line tests wait for before interacting.
  FLog.Write(std::string(active ? "activate " : "deactivate ") + Name);
  tk::Form::WMActivate(active);
}

void E2eForm::LogLayout(tk::Control* control) {
  tk::Point origin = control->OriginInForm();
  FLog.Write("control " + Name + " " + control->Name + " " + std::to_string(origin.X) + " " +
             std::to_string(origin.Y) + " " + std::to_string(control->Width()) + " " +
             std::to_string(control->Height()));
}

void E2eForm::BoundsChanged(const tk::Rect& old) {
  tk::Form::BoundsChanged(old);
  // Bounds set before the form is shown are not logged.
  if (Visible()) {
    FLog.Write("bounds " + Name + " " + std::to_string(Left()) + " " + std::to_string(Top()) +
               " " + std::to_string(Width()) + " " + std::to_string(Height()));
  }
}
