/*
 * Works out the work area and hides other programs' desktop windows for a desktop shell.
 * CandidateWindows takes the manager's client list, or else the root's children; IsDesktopType
 * keeps those typed as desktop. HideForeignDesktops unmaps the mapped ones that are not ours and
 * records them in FHidden; ShowForeignDesktops maps each recorded window again and empties the
 * list, and the destructor calls it so nothing stays hidden after the object goes.
 */
#include "toolkit/x11/X11DesktopWindows.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace tk {

X11DesktopWindows::~X11DesktopWindows() { ShowForeignDesktops(); }

Rect X11DesktopWindows::WorkArea() const {
  ::Display* dpy = FConnection.Display();
  const X11Atoms& atoms = FConnection.Atoms();
  Rect screen = Rect::FromSize(0, 0, FConnection.ScreenWidth(), FConnection.ScreenHeight());
  auto areas = ReadCardinals(dpy, FConnection.Root(), atoms.NetWorkarea, XA_CARDINAL);
  // _NET_WORKAREA holds four cardinals per desktop: x, y, width, height.
  if (areas.size() < 4) return screen;
  auto current = ReadCardinals(dpy, FConnection.Root(), atoms.NetCurrentDesktop, XA_CARDINAL);
  std::size_t desktop = current.empty() ? 0 : current[0];
  // With two desktops published (eight values) and current desktop 2, (2+1)*4 = 12 exceeds 8, so
  // desktop 0's area is used.
  if ((desktop + 1) * 4 > areas.size()) desktop = 0;
  const unsigned long* area = areas.data() + desktop * 4;
  Rect work = Rect::FromSize(static_cast<int>(area[0]), static_cast<int>(area[1]),
                             static_cast<int>(area[2]), static_cast<int>(area[3]));
  work = work.Intersect(screen);
  // An area lying wholly off the screen intersects to empty, and the whole screen is used instead.
  return work.IsEmpty() ? screen : work;
}

std::vector<::Window> X11DesktopWindows::CandidateWindows() const {
  ::Display* dpy = FConnection.Display();
  std::vector<::Window> result;
  // A window manager lists the client windows it manages (not its frames); without one, the
  // top-level windows are the root's children.
  for (unsigned long id :
       ReadCardinals(dpy, FConnection.Root(), FConnection.Atoms().NetClientList, XA_WINDOW)) {
    result.push_back(static_cast<::Window>(id));
  }
  // The root's children are queried only when no client list is published.
  if (!result.empty()) return result;
  ::Window rootReturn = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(dpy, FConnection.Root(), &rootReturn, &parent, &children, &count) != 0 &&
      children != nullptr) {
    result.assign(children, children + count);
    XFree(children);
  }
  return result;
}

bool X11DesktopWindows::IsDesktopType(::Window window) const {
  const X11Atoms& atoms = FConnection.Atoms();
  auto types = ReadCardinals(FConnection.Display(), window, atoms.NetWmWindowType, XA_ATOM);
  return std::find(types.begin(), types.end(), atoms.NetWmWindowTypeDesktop) != types.end();
}

int X11DesktopWindows::HideForeignDesktops(const std::vector<::Window>& own) {
  ::Display* dpy = FConnection.Display();
  // Another program's windows may vanish at any moment; the trap keeps such errors harmless.
  X11ErrorTrap trap(dpy);
  int hidden = 0;
  for (::Window window : CandidateWindows()) {
    if (std::find(own.begin(), own.end(), window) != own.end()) continue;
    if (!IsDesktopType(window)) continue;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(dpy, window, &attributes) == 0) continue;
    if (attributes.map_state == IsUnmapped) continue;
    XUnmapWindow(dpy, window);
    // A window hidden again after its owner mapped it is recorded once, so ShowForeignDesktops
    // maps it once.
    if (std::find(FHidden.begin(), FHidden.end(), window) == FHidden.end()) {
      FHidden.push_back(window);
    }
    ++hidden;
  }
  XFlush(dpy);
  return hidden;
}

void X11DesktopWindows::ShowForeignDesktops() {
  ::Display* dpy = FConnection.Display();
  X11ErrorTrap trap(dpy);
  // A recorded window destroyed meanwhile raises BadWindow, which the trap absorbs.
  for (::Window window : FHidden) XMapWindow(dpy, window);
  FHidden.clear();
  XFlush(dpy);
}

}  // namespace tk
