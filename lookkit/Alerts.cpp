#include "lookkit/Alerts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/Application.h"
#include "toolkit/Backend.h"
#include "toolkit/Canvas.h"
#include "toolkit/Form.h"

namespace {

// Far outside any screen: confining the pointer there parks it at the screen's edge.
constexpr tk::Rect ParkArea{20000, 2000, 20001, 20001};
constexpr int FrameInset = 20;
constexpr int FrameBottom = 80;
constexpr int FramePenWidth = 5;
constexpr tk::Point TextAt{40, 35};
constexpr int TextPoints = 13;
// How often the left button is looked at while a cycle waits.
constexpr int PollMs = 10;
constexpr int FlashMs = 100;

// Parks the pointer for its lifetime and puts it back where it was, also when the alert is
// left by an exception.
class ParkedPointer {
 public:
  explicit ParkedPointer(tk::Backend& backend) : FBackend(backend), FWhere(backend.PointerPos()) {
    FBackend.ConfinePointer(ParkArea);
  }
  ~ParkedPointer() {
    FBackend.ConfinePointer(std::nullopt);
    FBackend.SetPointerPos(FWhere);
  }
  ParkedPointer(const ParkedPointer&) = delete;
  ParkedPointer& operator=(const ParkedPointer&) = delete;

 private:
  tk::Backend& FBackend;
  tk::Point FWhere;
};

void DrawAlertText(tk::Overlay& overlay, std::string_view text) {
  tk::Canvas& canvas = overlay.Surface().Canvas();
  tk::CanvasState saved(canvas);
  tk::Font font("Arial", 0, AlertColor);
  font.SetSize(TextPoints);
  canvas.Font = font;
  canvas.Brush = {tk::clBlack, tk::BrushStyle::Solid, {}};
  canvas.Mode = tk::DrawMode::Copy;
  canvas.TextOut(TextAt.X, TextAt.Y, text);
}

void DrawAlert(tk::Overlay& overlay, std::string_view text, bool frameShown) {
  tk::Bitmap& surface = overlay.Surface();
  tk::Canvas& canvas = surface.Canvas();
  {
    tk::CanvasState saved(canvas);
    const int width = surface.Width();
    canvas.Mode = tk::DrawMode::Copy;
    canvas.Brush = {tk::clBlack, tk::BrushStyle::Solid, {}};
    canvas.FillRect(surface.BoundsRect());
    canvas.Pen = {frameShown ? AlertColor : tk::clBlack, FramePenWidth};
    const std::array<tk::Point, 4> frame{{{FrameInset, FrameInset},
                                          {width - FrameInset, FrameInset},
                                          {width - FrameInset, FrameBottom},
                                          {FrameInset, FrameBottom}}};
    canvas.Polygon(frame);
  }
  DrawAlertText(overlay, text);
  overlay.Present(surface.BoundsRect());
}

// Handles messages for one cycle; true when the left button was seen down meanwhile, or a
// press came as an event since the alert began (pressesBefore), however short it was.
bool WaitOneCycle(tk::Application& app, uint64_t pressesBefore) {
  bool clicked = false;
  const uint64_t start = app.TickCount();
  for (;;) {
    app.ProcessMessages();
    if (app.KeyState(tk::VK_LBUTTON) || app.Backend().LeftPresses() > pressesBefore) clicked = true;
    const uint64_t elapsed = app.TickCount() - start;
    if (elapsed >= static_cast<uint64_t>(AlertCycleMs)) return clicked;
    app.Backend().Wait(std::min<int>(PollMs, AlertCycleMs - static_cast<int>(elapsed)));
  }
}

void XorScreen(tk::Overlay& overlay, const tk::Bitmap& image) {
  tk::Canvas& canvas = overlay.Surface().Canvas();
  {
    tk::CanvasState saved(canvas);
    canvas.Mode = tk::DrawMode::Xor;
    canvas.Draw(0, 0, image);
  }
  overlay.Present(overlay.Surface().BoundsRect());
}

}  // namespace

void ShowAlert(std::string_view Text, int TimeMs) {
  tk::Application& app = tk::App();
  app.NoteMessage(std::string(Text));
  tk::Backend& backend = app.Backend();
  {
    ParkedPointer parked(backend);
    const uint64_t start = app.TickCount();
    const uint64_t pressesBefore = backend.LeftPresses();
    const std::unique_ptr<tk::Overlay> overlay = backend.CreateOverlay();
    bool blink = true;
    bool done = false;
    do {
      DrawAlert(*overlay, Text, blink);
      if (WaitOneCycle(app, pressesBefore)) done = true;
      DrawAlertText(*overlay, Text);
      overlay->Present(overlay->Surface().BoundsRect());
      if (app.TickCount() - start > static_cast<uint64_t>(std::max(TimeMs, 0))) done = true;
      if (app.KeyState(tk::VK_LBUTTON)) done = true;
      app.ProcessMessages();
      blink = !blink;
    } while (!done);
  }
  // Whatever the windows drew under the alert is shown afresh.
  for (tk::Form* form : app.Forms()) form->Invalidate();
}

void FlashScreen() {
  tk::Application& app = tk::App();
  tk::Backend& backend = app.Backend();
  const std::unique_ptr<tk::Overlay> overlay = backend.CreateOverlay();
  const tk::Bitmap& surface = overlay->Surface();
  const tk::Bitmap image(surface.Width(), surface.Height(), tk::clBtnFace);
  XorScreen(*overlay, image);
  backend.Beep();
  app.Sleep(FlashMs);
  XorScreen(*overlay, image);
}
