#include "toolkit/x11/X11InputRouter.h"

#include <algorithm>

#include "toolkit/x11/X11Backend.h"
#include "toolkit/x11/X11Keyboard.h"
#include "toolkit/x11/X11NativeWindow.h"

namespace tk {

namespace {

constexpr unsigned AnyButtonMask = Button1Mask | Button2Mask | Button3Mask;

// Wheel "buttons" (4 and up) are not mouse buttons of the toolkit.
bool ButtonOf(unsigned int x, TMouseButton& button, unsigned int& mask) {
  switch (x) {
    case Button1: button = mbLeft; mask = Button1Mask; return true;
    case Button2: button = mbMiddle; mask = Button2Mask; return true;
    case Button3: button = mbRight; mask = Button3Mask; return true;
    default: return false;
  }
}

// Decodes UTF-8 text into characters; a malformed byte stands for itself.
std::vector<char32_t> Characters(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(byte);
      ++i;
      continue;
    }
    char32_t ch = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(ch);
    i += length;
  }
  return out;
}

}  // namespace

uint64_t X11InputRouter::EventTime(Time server) {
  // Server times are exact between events, so double clicks are judged by when the user
  // pressed, not by when the program got round to the events. They are pinned to the local
  // clock once and again whenever the two drift apart (a server restart, a wrap after 49 days).
  uint64_t now = FBackend.NowMs();
  auto mapped = [&] {
    return FLocalBase + static_cast<uint32_t>(static_cast<uint32_t>(server) -
                                              static_cast<uint32_t>(FServerBase));
  };
  if (!FTimeKnown || mapped() > now + 1000 || mapped() + 10000 < now) {
    FTimeKnown = true;
    FServerBase = server;
    FLocalBase = now;
  }
  return mapped();
}

X11NativeWindow* X11InputRouter::Receiver(::Window window) const {
  X11NativeWindow* native = FBackend.Find(window);
  return native != nullptr && native->Enabled() ? native : nullptr;
}

void X11InputRouter::Forget(::Window window) {
  if (FGrab == window) FGrab = 0;
  if (FPressed == window) FPressed = 0;
  if (FMoving == window) {
    FMoving = 0;
    FMoveSize.End();
  }
}

X11NativeWindow* X11InputRouter::PressTarget(::Window window, Point screen, HitTest& answer) {
  X11NativeWindow* native = Receiver(window);
  answer = HitTest::Client;
  if (native == nullptr || native->Kind() != WindowKind::Form) return native;
  answer = native->Events().HitTest(screen);
  if (answer != HitTest::Transparent) return Receiver(window);
  // The press belongs to the program's next window below that does not let it through.
  std::vector<::Window> stack = FBackend.OwnWindowsAt(screen);
  auto below = std::find(stack.begin(), stack.end(), window);
  if (below == stack.end()) return nullptr;
  for (++below; below != stack.end(); ++below) {
    X11NativeWindow* candidate = Receiver(*below);
    if (candidate == nullptr || candidate->Kind() != WindowKind::Form) return nullptr;
    answer = candidate->Events().HitTest(screen);
    if (answer != HitTest::Transparent) return Receiver(*below);
  }
  return nullptr;
}

void X11InputRouter::SetGrab(::Window window) {
  if (window == 0 && FGrab != 0 && FPressed == FGrab) FSwallowRelease = true;
  FGrab = window;
}

X11NativeWindow* X11InputRouter::ClientAt(::Window window, Point screen) {
  HitTest answer = HitTest::Client;
  X11NativeWindow* target = PressTarget(window, screen, answer);
  return answer == HitTest::Client ? target : nullptr;
}

void X11InputRouter::Press(const XButtonEvent& event) {
  TMouseButton button = mbLeft;
  unsigned int mask = 0;
  if (!ButtonOf(event.button, button, mask)) {
    Wheel(event);
    return;
  }
  const Point screen = FBackend.Connection().Scale().FromServer({event.x_root, event.y_root});
  MouseEvent mouse{button, screen, ShiftStateOf(event.state | mask), EventTime(event.time)};
  if (FGrab != 0) {
    FPressed = FGrab;
    if (X11NativeWindow* grab = FBackend.Find(FGrab); grab != nullptr) {
      grab->Events().MouseDown(mouse);
    }
    return;
  }
  if (FPressed != 0) {
    // Another button while one is held goes where the first went; it ends no move or size.
    X11NativeWindow* pressed = Receiver(FPressed);
    if (FMoving == 0 && pressed != nullptr) pressed->Events().MouseDown(mouse);
    return;
  }

  HitTest answer = HitTest::Client;
  X11NativeWindow* target = nullptr;
  {
    struct PressedButtons {
      X11Keyboard& Keyboard;
      ~PressedButtons() { Keyboard.SetButtonsInPress(0); }
    } held{FBackend.Keyboard()};
    held.Keyboard.SetButtonsInPress(mask);
    target = PressTarget(event.window, screen, answer);
  }
  if (target == nullptr) return;
  ::Window id = target->Id();
  if (target->Kind() == WindowKind::Form) {
    target->Raise();
    if (FBackend.ActiveWindow() != id) FBackend.RequestActivation(*target);
    if (answer != HitTest::Client) {
      if (button == mbLeft && (answer == HitTest::Caption || answer == HitTest::BottomRight)) {
        FMoving = FPressed = id;
        FMoveSize.Begin(answer == HitTest::Caption ? X11MoveSize::Mode::Move
                                                   : X11MoveSize::Mode::Size,
                        target->Bounds(), screen, target->MinSize());
      }
      return;
    }
  }
  FPressed = id;
  target->Events().MouseDown(mouse);
}

void X11InputRouter::Wheel(const XButtonEvent& event) {
  // Buttons 4 and 5 are the wheel's turns up and down, 6 and 7 left and right.
  if (event.button < 4 || event.button > 7 || FMoving != 0) return;
  const bool vertical = event.button <= 5;
  const bool back = event.button == 4 || event.button == 6;
  const Point screen = FBackend.Connection().Scale().FromServer({event.x_root, event.y_root});
  const WheelEvent wheel{screen, ShiftStateOf(event.state),
                         vertical ? WheelAxis::Vertical : WheelAxis::Horizontal, back ? -1 : 1};
  X11NativeWindow* target = FGrab != 0      ? FBackend.Find(FGrab)
                            : FPressed != 0 ? Receiver(FPressed)
                                            : ClientAt(event.window, screen);
  if (target != nullptr) target->Events().MouseWheel(wheel);
}

void X11InputRouter::Move(const XMotionEvent& event) {
  const Point screen = FBackend.Connection().Scale().FromServer({event.x_root, event.y_root});
  if (FMoving != 0) {
    X11NativeWindow* native = FBackend.Find(FMoving);
    if (native == nullptr) return;
    Rect bounds = FMoveSize.Track(screen);
    if (bounds == native->Bounds()) return;
    native->Window().SetBounds(bounds);
    native->Events().BoundsChanged(bounds);
    return;
  }
  MouseEvent mouse{mbLeft, screen, ShiftStateOf(event.state), EventTime(event.time)};
  X11NativeWindow* target = FGrab != 0      ? FBackend.Find(FGrab)
                            : FPressed != 0 ? Receiver(FPressed)
                                            : ClientAt(event.window, screen);
  if (target != nullptr) target->Events().MouseMove(mouse);
}

void X11InputRouter::Release(const XButtonEvent& event) {
  TMouseButton button = mbLeft;
  unsigned int mask = 0;
  if (!ButtonOf(event.button, button, mask)) return;
  unsigned int remaining = event.state & ~mask;
  bool held = (remaining & AnyButtonMask) != 0;
  const Point screen = FBackend.Connection().Scale().FromServer({event.x_root, event.y_root});
  if (FSwallowRelease || FMoving != 0) {
    if (!held) {
      FSwallowRelease = false;
      FMoving = FPressed = 0;
      FMoveSize.End();
    }
    return;
  }
  MouseEvent mouse{button, screen, ShiftStateOf(remaining), EventTime(event.time)};
  X11NativeWindow* target = FGrab != 0      ? FBackend.Find(FGrab)
                            : FPressed != 0 ? Receiver(FPressed)
                                            : ClientAt(event.window, screen);
  // The pressed window keeps the pointer until every button is up.
  if (!held) FPressed = 0;
  if (target != nullptr) target->Events().MouseUp(mouse);
}

void X11InputRouter::Key(XKeyEvent& event) {
  X11Keyboard& keyboard = FBackend.Keyboard();
  int key = keyboard.VirtualKey(event);
  TShiftState shift = ShiftStateOf(event.state);
  // The text is looked up for every press, so that the input method sees each key once.
  std::string text = event.type == KeyPress ? keyboard.Text(event) : std::string();
  // Keys belong to the active form (the server's focus), or to an open menu.
  auto receiver = [&] { return Receiver(FGrab != 0 ? FGrab : FBackend.ActiveWindow()); };
  X11NativeWindow* native = receiver();
  if (native == nullptr) return;
  if (event.type == KeyRelease) {
    if (key != 0) native->Events().KeyUp(key, shift);
    return;
  }
  if (key != 0) native->Events().KeyDown(key, shift);
  for (char32_t ch : Characters(text)) {
    // A handler may have closed the window meanwhile.
    native = receiver();
    if (native == nullptr) return;
    native->Events().KeyChar(ch);
  }
}

}  // namespace tk
