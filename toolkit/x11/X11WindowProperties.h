#pragma once

#include <X11/Xlib.h>

#include <string>

#include "toolkit/x11/X11Connection.h"

namespace tk {

// The properties by which a top-level window tells window managers, task lists and other
// clients what it is (ICCCM section 4.1.2 and the EWMH application window properties).

// WM_CLASS: the instance part names the window (the form's class), the class part the program.
// An empty program class repeats the instance.
void SetWindowClass(::Display* display, ::Window window, const std::string& instance,
                    const std::string& programClass);

// WM_NAME in the ICCCM encodings (STRING when the text is Latin-1, COMPOUND_TEXT otherwise) and
// _NET_WM_NAME in UTF-8, from UTF-8 text.
void SetWindowName(const X11Connection& connection, ::Window window, const std::string& utf8);

// WM_TRANSIENT_FOR: the window this one belongs to; None removes the hint.
void SetTransientFor(::Display* display, ::Window window, ::Window owner);

// _NET_WM_WINDOW_TYPE with one type.
void SetWindowType(const X11Connection& connection, ::Window window, Atom type);

// _NET_WM_PID and WM_CLIENT_MACHINE: which process on which host owns the window.
void SetOwningProcess(const X11Connection& connection, ::Window window);

}  // namespace tk
