// One step of the wheel in a drawer window costs about the same however many icons the drawer
// holds: the processor time of a step (the turn routed to the icon area, the scroll, the repaint
// of the window) in a drawer of 100,000 files is at most 1.5 times that in one of 1,000, and in
// a drawer of 1,000,000 files at most 2 times (SteadyRatio.h: the median of rounds).
//
// The machine's files lie in memory (/dev/shm): a million files on disk would take minutes to
// make and to read.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DesktopBenchMachine.h"
#include "SteadyRatio.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/icons/uCommon.h"
#include "toolkit/headless/HeadlessScreen.h"

namespace {

constexpr double Limit100k = 1.5;
constexpr double Limit1m = 2.0;

// A drawer window showing dir at (left, top) of the screen, as the desktop opens one.
TKsWindow* OpenWindow(kdbench::Machine& machine, const std::string& dir, int left, int top) {
  auto* window = machine.App().CreateForm<TKsWindow>();
  FillIconArea(dir, *window->ScrollBox1, 0);
  window->Hint = dir;
  window->SetLeft(left);
  window->SetTop(top);
  window->Show();
  machine.App().ProcessMessages();
  return window;
}

// One timed run: the wheel turned one notch forward and one back over the middle of the
// window's icon area, each turn handled and painted before the next.
auto WheelSteps(kdbench::Machine& machine, TKsWindow& window) {
  auto& screen = static_cast<tk::HeadlessScreen&>(machine.App().Backend());
  tk::ScrollBox& area = *window.ScrollBox1;
  return kdbench::TimedWhole([&machine, &screen, &area] {
    const tk::Point middle = area.ClientToScreen({area.ClientWidth() / 2, area.ClientHeight() / 2});
    screen.MoveTo(middle.X, middle.Y);
    for (int notches : {1, -1}) {
      screen.Wheel(notches);
      machine.App().ProcessMessages();
    }
  });
}

// Whether the wheel scrolls the area and its picture at all: a step that changed nothing would
// cost nothing.
bool WheelScrolls(kdbench::Machine& machine, TKsWindow& window) {
  auto& screen = static_cast<tk::HeadlessScreen&>(machine.App().Backend());
  tk::ScrollBox& area = *window.ScrollBox1;
  const tk::Point middle = area.ClientToScreen({area.ClientWidth() / 2, area.ClientHeight() / 2});
  const auto position = [&area] {
    return area.HorzScrollBar().Position() + area.VertScrollBar().Position();
  };
  // The area's picture along its middle row, and down its middle column.
  const auto picture = [&area, &window] {
    std::vector<tk::TColor> pixels;
    const tk::Point corner = area.ClientToScreen({0, 0}) - window.BoundsRect().TopLeft();
    for (int x = 0; x < area.ClientWidth(); ++x)
      pixels.push_back(window.Picture().Pixel(corner.X + x, corner.Y + area.ClientHeight() / 2));
    for (int y = 0; y < area.ClientHeight(); ++y)
      pixels.push_back(window.Picture().Pixel(corner.X + area.ClientWidth() / 2, corner.Y + y));
    return pixels;
  };
  const int before = position();
  const std::vector<tk::TColor> shown = picture();
  screen.MoveTo(middle.X, middle.Y);
  screen.Wheel(1);
  machine.App().ProcessMessages();
  const bool moved = position() != before && picture() != shown;
  screen.Wheel(-1);
  machine.App().ProcessMessages();
  return moved && position() == before && picture() == shown;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kdbench::Machine machine("/dev/shm");
  // Side by side, so that the pointer over one window's area is over no other window.
  TKsWindow* few = OpenWindow(machine, machine.MakeDirectory("few", 1000), 0, 0);
  TKsWindow* many = OpenWindow(machine, machine.MakeDirectory("many", 100000), 0, 400);
  TKsWindow* most = OpenWindow(machine, machine.MakeDirectory("most", 1000000), 480, 200);
  for (TKsWindow* window : {few, many, most}) {
    if (!WheelScrolls(machine, *window)) {
      std::printf("the wheel did not scroll the drawer of %s\n", window->Hint.c_str());
      return 1;
    }
  }
  const double ratio100k = kdbench::MedianRatio(
      "scroll-100k, a wheel step among 100,000 icons vs 1,000", WheelSteps(machine, *many),
      WheelSteps(machine, *few));
  const double ratio1m = kdbench::MedianRatio(
      "scroll-1m, a wheel step among 1,000,000 icons vs 1,000", WheelSteps(machine, *most),
      WheelSteps(machine, *few));
  benchmark::Shutdown();
  const int status = kdbench::ReportTarget("scroll-100k", ratio100k, 1.0, Limit100k) |
                     kdbench::ReportTarget("scroll-1m", ratio1m, 1.0, Limit1m);
  // The forms are left to the end of the process: freeing a million icons is not what this
  // measures.
  machine.RemoveFiles();
  std::fflush(stdout);
  _exit(status);
}
