// Dragging an icon asks the X server little: over the desktop's screen and two drawer windows
// the program sends at most 4 requests per pointer motion, counted by its connection (the
// figure is absolute: the baseline is one request).
//
// It needs an X server: bench.sh runs it inside a fresh Xvfb (tests/e2e/xvfb_session.sh). The
// desktop's screen and two drawer windows of 50 files each are shown; an icon of the first
// drawer is dragged from where it lies across the screen into the second drawer and back,
// each motion handled and painted before the next; the drag ends without a drop.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DesktopBenchMachine.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/icons/uCommon.h"
#include "desktop/screen/KestledeskProgram.h"
#include "toolkit/DragManager.h"
#include "toolkit/x11/DisplayBackend.h"
#include "toolkit/x11/X11Backend.h"

namespace {

constexpr double Limit = 4;
constexpr int Motions = 120;

TKsWindow* OpenWindow(tk::Form& screen, const std::string& dir, const tk::Rect& bounds) {
  auto* window = tk::New<TKsWindow>(&screen);
  FillIconArea(dir, *window->ScrollBox1, 0);
  window->Hint = dir;
  window->SetBoundsRect(bounds);
  window->Show();
  return window;
}

// Handles what the server has to say until it has nothing more.
void Settle(tk::Application& app, tk::X11Backend& backend) {
  for (int round = 0; round < 20; ++round) {
    XSync(backend.Connection().Display(), False);
    app.ProcessMessages();
  }
}

}  // namespace

int main() {
  if (!tk::DisplayConfigured()) {
    std::printf("TARGET drag-requests: not measured, no X display (limit %.1f) MISSED\n", Limit);
    return 1;
  }
  kdbench::Machine machine("/tmp", tk::CreateDisplayBackend());
  tk::Application& app = machine.App();
  auto* backend = dynamic_cast<tk::X11Backend*>(&app.Backend());
  if (backend == nullptr) {
    std::printf("TARGET drag-requests: not measured, no X11 backend (limit %.1f) MISSED\n", Limit);
    return 1;
  }
  app.OnException = [](const std::exception& e) { std::printf("error: %s\n", e.what()); };
  const std::string left = machine.MakeDirectory("left", 50);
  const std::string right = machine.MakeDirectory("right", 50);
  TKestledeskProgram program(std::string(KD_BIN_DIR) + "/");
  Settle(app, *backend);
  tk::Form& screen = *KSScreen;
  TKsWindow* from = OpenWindow(screen, left, tk::Rect::FromSize(40, 300, 535, 291));
  TKsWindow* to = OpenWindow(screen, right, tk::Rect::FromSize(700, 300, 535, 291));
  Settle(app, *backend);

  TAPanel* icon = nullptr;
  for (tk::Control* c : from->ScrollBox1->Controls())
    if (auto* panel = dynamic_cast<TAPanel*>(c); panel != nullptr && panel->IsIcon) icon = panel;
  if (icon == nullptr) {
    std::printf("the drawer shows no icon\n");
    return 1;
  }
  // From the icon, up over the screen, down into the other drawer and back.
  const tk::Point start = icon->ClientToScreen({icon->Width() / 2, icon->Height() / 2});
  const std::vector<tk::Point> stops = {start, {640, 150}, {900, 450}, {640, 150}, start};
  std::vector<tk::Point> path;
  const int legs = static_cast<int>(stops.size()) - 1;
  for (int leg = 0; leg < legs; ++leg)
    for (int step = 1; step <= Motions / legs; ++step) {
      const tk::Point a = stops[static_cast<size_t>(leg)];
      const tk::Point b = stops[static_cast<size_t>(leg) + 1];
      path.push_back({a.X + (b.X - a.X) * step * legs / Motions, a.Y + (b.Y - a.Y) * step * legs / Motions});
    }

  tk::DragManager& drag = app.DragManager();
  icon->BeginDrag(true);
  Settle(app, *backend);
  if (!drag.Dragging()) {
    std::printf("the drag did not start\n");
    return 1;
  }
  const unsigned long before = backend->RequestsSent();
  bool overOther = false;
  for (const tk::Point& p : path) {
    drag.PointerMoved(p);
    app.ProcessMessages();
    overOther = overOther || (drag.Target() != nullptr && drag.Target()->ParentForm() == to);
  }
  const unsigned long requests = backend->RequestsSent() - before;
  drag.CancelDrag();
  if (!overOther) {
    std::printf("the drag never reached the other drawer\n");
    return 1;
  }
  std::printf("%lu requests in %zu motions\n", requests, path.size());
  return kdbench::ReportTarget("drag-requests",
                               static_cast<double>(requests) / static_cast<double>(path.size()), 1.0,
                               Limit);
}
