/*
 * Writes the identity properties of a top-level window: its class, its name, the window it belongs
 * to, its window type and its owning process. The functions do not depend on each other and none
 * calls XFlush, so the requests go to the server with the caller's next flush. Text is passed as a
 * terminated, writable copy because Xlib's text and class calls take char*.
 */
#include "toolkit/x11/X11WindowProperties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <vector>

namespace tk {

namespace {

// Xlib's class and text calls take char* rather than const char*, so they get this writable,
// NUL-terminated copy, which lives as long as the caller's vector.
std::vector<char> Terminated(const std::string& text) {
  std::vector<char> chars(text.begin(), text.end());
  chars.push_back('\0');
  return chars;
}

// Sets a text property in the encoding ICCCM asks for; Xlib picks STRING when the text fits
// Latin-1.
void SetTextProperty(::Display* display, ::Window window, const std::string& utf8, Atom property) {
  std::vector<char> chars = Terminated(utf8);
  char* list[] = {chars.data()};
  XTextProperty text{};
  // A negative result is a conversion error and leaves nothing to set; a positive one counts
  // characters that had no match in the chosen encoding, and the property is still written.
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &text) < Success) return;
  XSetTextProperty(display, window, &text, property);
  XFree(text.value);
}

}  // namespace

void SetWindowClass(::Display* display, ::Window window, const std::string& instance,
                    const std::string& programClass) {
  std::vector<char> name = Terminated(instance);
  std::vector<char> program = Terminated(programClass.empty() ? instance : programClass);
  XClassHint hint{name.data(), program.data()};
  XSetClassHint(display, window, &hint);
}

void SetWindowName(const X11Connection& connection, ::Window window, const std::string& utf8) {
  ::Display* display = connection.Display();
  SetTextProperty(display, window, utf8, XA_WM_NAME);
  XChangeProperty(display, window, connection.Atoms().NetWmName, connection.Atoms().Utf8String, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));
}

void SetTransientFor(::Display* display, ::Window window, ::Window owner) {
  if (owner == None) {
    XDeleteProperty(display, window, XA_WM_TRANSIENT_FOR);
  } else {
    XSetTransientForHint(display, window, owner);
  }
}

void SetWindowType(const X11Connection& connection, ::Window window, Atom type) {
  XChangeProperty(connection.Display(), window, connection.Atoms().NetWmWindowType, XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
}

void SetOwningProcess(const X11Connection& connection, ::Window window) {
  ::Display* display = connection.Display();
  // Xlib takes format-32 property data as an array of long, so the pid is widened before its
  // address is passed.
  long pid = getpid();
  XChangeProperty(display, window, connection.Atoms().NetWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  std::array<char, HOST_NAME_MAX + 1> host{};
  // The array is zeroed and its last byte is held back, so the name stays terminated even when it
  // is cut short; when the call fails, WM_CLIENT_MACHINE is not set.
  if (gethostname(host.data(), host.size() - 1) != 0) return;
  SetTextProperty(display, window, host.data(), XA_WM_CLIENT_MACHINE);
}

}  // namespace tk
