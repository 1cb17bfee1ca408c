#include "toolkit/x11/X11Displays.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <memory>

namespace tk {

X11Displays::X11Displays(X11Connection& connection) : FConnection(connection) {
  ::Display* dpy = FConnection.Display();
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  FRandr = XRRQueryExtension(dpy, &FRandrEvents, &errorBase) == True &&
           XRRQueryVersion(dpy, &major, &minor) != 0 && (major > 1 || minor >= 2);
  FMonitorRequests = FRandr && (major > 1 || minor >= 5);
  if (FRandr) XRRSelectInput(dpy, FConnection.Root(), RRScreenChangeNotifyMask);
  // Defining or removing a monitor reaches clients only as a configure notice of the root; the
  // window manager's work area is a property of the root. Both may be selected by any number of
  // clients.
  XSelectInput(dpy, FConnection.Root(), StructureNotifyMask | PropertyChangeMask);
  FMonitors = QueryMonitors();
  FLast = Current();
}

X11Displays::State X11Displays::Current() const {
  return {FConnection.ScreenWidth(), FConnection.ScreenHeight(), FMonitors};
}

X11Displays::Notice X11Displays::Note(XEvent& event) {
  const ::Window root = FConnection.Root();
  const X11Atoms& atoms = FConnection.Atoms();
  if (event.type == PropertyNotify && event.xproperty.window == root) {
    const bool workArea = event.xproperty.atom == atoms.NetWorkarea ||
                          event.xproperty.atom == atoms.NetCurrentDesktop;
    return workArea ? Notice::Changed : Notice::Unchanged;
  }
  const bool screenChange = FRandr && event.type == FRandrEvents + RRScreenChangeNotify;
  const bool rootConfigure = event.type == ConfigureNotify && event.xconfigure.window == root;
  if (!screenChange && !rootConfigure) return Notice::Other;
  // Xlib keeps the screen's size from the time of connecting until it is told of the change.
  if (FRandr) XRRUpdateConfiguration(&event);
  FMonitors = QueryMonitors();
  State now = Current();
  if (now == FLast) return Notice::Unchanged;
  FLast = std::move(now);
  return Notice::Changed;
}

std::vector<X11Monitor> X11Displays::QueryMonitors() const {
  if (!FRandr) return {};
  if (!FMonitorRequests) return QueryCrtcs();
  ::Display* dpy = FConnection.Display();
  int count = 0;
  std::unique_ptr<XRRMonitorInfo, decltype(&XRRFreeMonitors)> infos(
      XRRGetMonitors(dpy, FConnection.Root(), True, &count), &XRRFreeMonitors);
  std::vector<X11Monitor> monitors;
  for (int i = 0; infos != nullptr && i < count; ++i) {
    const XRRMonitorInfo& info = infos.get()[i];
    if (info.width <= 0 || info.height <= 0) continue;
    X11Monitor monitor{Rect::FromSize(info.x, info.y, info.width, info.height), info.mwidth};
    // The primary monitor first: it is where a program shows itself when nothing else decides.
    if (info.primary) {
      monitors.insert(monitors.begin(), monitor);
    } else {
      monitors.push_back(monitor);
    }
  }
  return monitors;
}

std::vector<X11Monitor> X11Displays::QueryCrtcs() const {
  ::Display* dpy = FConnection.Display();
  std::unique_ptr<XRRScreenResources, decltype(&XRRFreeScreenResources)> resources(
      XRRGetScreenResourcesCurrent(dpy, FConnection.Root()), &XRRFreeScreenResources);
  std::vector<X11Monitor> monitors;
  if (resources == nullptr) return monitors;
  for (int i = 0; i < resources->ncrtc; ++i) {
    std::unique_ptr<XRRCrtcInfo, decltype(&XRRFreeCrtcInfo)> crtc(
        XRRGetCrtcInfo(dpy, resources.get(), resources->crtcs[i]), &XRRFreeCrtcInfo);
    if (crtc == nullptr || crtc->mode == None || crtc->width == 0 || crtc->height == 0) continue;
    int widthMm = 0;
    if (crtc->noutput > 0) {
      std::unique_ptr<XRROutputInfo, decltype(&XRRFreeOutputInfo)> output(
          XRRGetOutputInfo(dpy, resources.get(), crtc->outputs[0]), &XRRFreeOutputInfo);
      if (output != nullptr) widthMm = static_cast<int>(output->mm_width);
    }
    const Rect area = Rect::FromSize(crtc->x, crtc->y, static_cast<int>(crtc->width),
                                     static_cast<int>(crtc->height));
    // Mirrored outputs share one picture: one monitor.
    if (std::none_of(monitors.begin(), monitors.end(),
                     [&](const X11Monitor& m) { return m.Area == area; })) {
      monitors.push_back({area, widthMm});
    }
  }
  return monitors;
}

}  // namespace tk
