#pragma once

#include <cstdint>
#include <string>

#include "toolkit/Control.h"

// How the programs of the session reach the running desktop: finding it, asking it to rebuild
// itself in a new look, and the desktop's own way to put its screen title on screen. The
// requests travel over the platform's desktop channel; a request the desktop sends to itself is
// handled at once, in-process.

// Non-zero when a desktop answers requests; 0 when none runs.
std::int64_t FindDesktop();

// Asks the desktop to free every window, reload the look and build its screen anew, and waits
// until it has done so. Returns the desktop's answer (1), or 0 when no desktop answered.
std::int64_t SendDesktopRebuild();

// Handles by which a request's answer names a control of the answering program. A control keeps
// its handle for its life; handles are never 0 and never reused.
std::int64_t ControlHandle(tk::Control& control);
// The control of that handle, or nullptr when it is gone or the handle names none here.
tk::Control* FindControlByHandle(std::int64_t handle);

// With Target 0: asks the desktop which control shows its screen title and gives that control
// the caption Text. Nothing happens for another Target, when no desktop answers, or when the
// answer names no control of this program.
void SetDesktopTitle(int Target, const std::string& Text);
