/*
 * Turns X key events into the toolkit's virtual keys, shift states and UTF-8 text, and tells
 * whether a key or button is down. The constructor turns on detectable auto-repeat and picks a
 * locale. The input method opens only at the first key event seen by Filter. From then on, every
 * window given to AddWindow, whether earlier or later, gets an input context, and Text reads
 * composed text through it. Without an input method or a context, Text falls back to
 * XLookupString. KeyState asks the server on each call and adds the buttons the router marks as in
 * press.
 */
#include "toolkit/x11/X11Keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <array>
#include <clocale>
#include <cstring>
#include <vector>

namespace tk {

namespace {

// Pairs a key symbol with the virtual key number it reports; several symbols share one number, as
// keypad and main keys do.
struct KeyName {
  KeySym Sym;
  int Key;
};

// Keys with a virtual number of their own; letters and digits are mapped by range.
constexpr KeyName NamedKeys[] = {
    {XK_BackSpace, VK_BACK},  {XK_Tab, VK_TAB},         {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},   {XK_KP_Enter, VK_RETURN}, {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},   {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},      {XK_Alt_R, VK_MENU},      {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},     {XK_Prior, VK_PRIOR},     {XK_KP_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},       {XK_KP_Next, VK_NEXT},    {XK_End, VK_END},
    {XK_KP_End, VK_END},      {XK_Home, VK_HOME},       {XK_KP_Home, VK_HOME},
    {XK_Left, VK_LEFT},       {XK_KP_Left, VK_LEFT},    {XK_Up, VK_UP},
    {XK_KP_Up, VK_UP},        {XK_Right, VK_RIGHT},     {XK_KP_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},       {XK_KP_Down, VK_DOWN},    {XK_Delete, VK_DELETE},
    {XK_KP_Delete, VK_DELETE}, {XK_Insert, 0x2D},       {XK_KP_Insert, 0x2D},
    {XK_Menu, VK_APPS},
};

// Lowercase letters become capitals (XK_c gives 'A' + 2, 'C'), capitals and digits keep their
// value, which is their ASCII code, F1 to F12 count up from VK_F1, the rest come from NamedKeys,
// and anything else gives 0.
int VirtualKeyOfSym(KeySym sym) {
  if (sym >= XK_a && sym <= XK_z) return static_cast<int>('A' + (sym - XK_a));
  if (sym >= XK_A && sym <= XK_Z) return static_cast<int>(sym);
  if (sym >= XK_0 && sym <= XK_9) return static_cast<int>(sym);
  if (sym >= XK_F1 && sym <= XK_F12) return static_cast<int>(VK_F1 + (sym - XK_F1));
  for (const KeyName& named : NamedKeys) {
    if (named.Sym == sym) return named.Key;
  }
  return 0;
}

// The key symbols whose keys make up a virtual key, for asking the server about it.
std::vector<KeySym> SymsOfVirtualKey(int key) {
  // The reverse of VirtualKeyOfSym: a letter yields only its lowercase symbol, and a named key
  // yields every symbol sharing its number, so VK_RETURN asks about both Return and keypad Enter.
  std::vector<KeySym> syms;
  if (key >= 'A' && key <= 'Z') syms.push_back(XK_a + (key - 'A'));
  if (key >= '0' && key <= '9') syms.push_back(XK_0 + (key - '0'));
  if (key >= VK_F1 && key < VK_F1 + 12) syms.push_back(XK_F1 + (key - VK_F1));
  for (const KeyName& named : NamedKeys) {
    if (named.Key == key) syms.push_back(named.Sym);
  }
  return syms;
}

// One code point becomes one to four bytes; e.g. U+00E9 gives 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80
// | (0xE9 & 0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Input methods need a locale Xlib supports; the user's own comes first, and C.UTF-8 stands in
// for the plain C locale so that text beyond ASCII still arrives.
void ChooseInputLocale() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  bool plain = current == nullptr || std::strcmp(current, "C") == 0 ||
               std::strcmp(current, "POSIX") == 0;
  // An unset or plain locale first tries the environment's; the check repeats because the
  // environment may name the plain locale too.
  if (plain) std::setlocale(LC_CTYPE, "");
  current = std::setlocale(LC_CTYPE, nullptr);
  plain = current == nullptr || std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0;
  // Only LC_CTYPE is changed here.
  if (plain || XSupportsLocale() == False) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

// Mod1 is read as Alt, and the three button bits become mouse shift states, so a button event's
// state reports held buttons too.
TShiftState ShiftStateOf(unsigned int state) {
  TShiftState shift;
  if ((state & ShiftMask) != 0) shift.Include(ssShift);
  if ((state & ControlMask) != 0) shift.Include(ssCtrl);
  if ((state & Mod1Mask) != 0) shift.Include(ssAlt);
  if ((state & Button1Mask) != 0) shift.Include(ssLeft);
  if ((state & Button2Mask) != 0) shift.Include(ssMiddle);
  if ((state & Button3Mask) != 0) shift.Include(ssRight);
  return shift;
}

X11Keyboard::X11Keyboard(X11Connection& connection) : FConnection(connection) {
  ::Display* dpy = FConnection.Display();
  // Without this a held key sends a release before every repeated press.
  XkbSetDetectableAutoRepeat(dpy, True, nullptr);
  // The locale is settled here, before OpenInputMethod opens the input method at the first key.
  ChooseInputLocale();
}

X11Keyboard::~X11Keyboard() {
  // Contexts are destroyed before the input method they came from is closed.
  for (auto& [window, context] : FContexts) XDestroyIC(context);
  if (FInputMethod != nullptr) XCloseIM(FInputMethod);
}

void X11Keyboard::AddWindow(::Window window) {
  // The window is remembered even before the input method opens, so OpenInputMethod can give it a
  // context then.
  FWindows.insert(window);
  if (FInputMethodOpened) AddContext(window);
}

void X11Keyboard::RemoveWindow(::Window window) {
  // Erasing from both the set and the map keeps a later OpenInputMethod from making a context for
  // a window that is gone.
  FWindows.erase(window);
  auto found = FContexts.find(window);
  if (found == FContexts.end()) return;
  XDestroyIC(found->second);
  FContexts.erase(found);
}

void X11Keyboard::OpenInputMethod() {
  // Set before the attempt, so a failed or unsupported open is never retried and Text stays on the
  // XLookupString path.
  FInputMethodOpened = true;
  if (XSupportsLocale() == True) {
    XSetLocaleModifiers("");
    FInputMethod = XOpenIM(FConnection.Display(), nullptr, nullptr, nullptr);
  }
  for (::Window window : FWindows) AddContext(window);
}

void X11Keyboard::AddContext(::Window window) {
  // No input method means no contexts; a window already holding one is skipped, so repeated calls
  // make no duplicate.
  if (FInputMethod == nullptr || FContexts.count(window) != 0) return;
  XIC context = XCreateIC(FInputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                          XNClientWindow, window, XNFocusWindow, window, nullptr);
  if (context != nullptr) FContexts[window] = context;
}

bool X11Keyboard::Filter(XEvent& event) {
  // Opening the input method reads the locale's compose table, the largest part of a start;
  // nothing needs it before the first key.
  if (!FInputMethodOpened && (event.type == KeyPress || event.type == KeyRelease))
    OpenInputMethod();
  // Passing None filters the event for its own window.
  return XFilterEvent(&event, None) == True;
}

int X11Keyboard::VirtualKey(XKeyEvent& event) const {
  // The unshifted symbol names the key, as virtual keys do ("A" for both a and A).
  return VirtualKeyOfSym(XLookupKeysym(&event, 0));
}

std::string X11Keyboard::Text(XKeyEvent& event) {
  std::string text;
  KeySym sym = NoSymbol;
  auto found = FContexts.find(event.window);
  if (found != FContexts.end()) {
    std::array<char, 64> buffer{};
    Status status = 0;
    int length = Xutf8LookupString(found->second, &event, buffer.data(),
                                   static_cast<int>(buffer.size()), &sym, &status);
    // On overflow the call returns the length it needs, so the second call gets a buffer of
    // exactly that size.
    if (status == XBufferOverflow) {
      std::vector<char> larger(static_cast<size_t>(length));
      length = Xutf8LookupString(found->second, &event, larger.data(), length, &sym, &status);
      // Only statuses that carry characters yield text; a lookup giving just a symbol leaves it
      // empty.
      if (status == XLookupChars || status == XLookupBoth) text.assign(larger.data(), length);
    } else if (status == XLookupChars || status == XLookupBoth) {
      text.assign(buffer.data(), length);
    }
    // A window with a context never falls back, even when its text is empty.
    return text;
  }
  // No input method: Latin-1 and Unicode key symbols still give their characters.
  std::array<char, 16> buffer{};
  int length = XLookupString(&event, buffer.data(), static_cast<int>(buffer.size()), &sym, nullptr);
  // A Unicode key symbol is its code point plus 0x01000000; e.g. 0x01000100 gives U+0100.
  if (sym >= 0x01000100 && sym <= 0x0110FFFF) {
    AppendUtf8(text, static_cast<char32_t>(sym - 0x01000000));
  } else {
    // XLookupString text is Latin-1, so each byte is taken as a code point: 0xE9 becomes 0xC3
    // 0xA9.
    for (int i = 0; i < length; ++i) AppendUtf8(text, static_cast<unsigned char>(buffer[i]));
  }
  return text;
}

bool X11Keyboard::KeyState(int key) const {
  ::Display* dpy = FConnection.Display();
  if (key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON) {
    ::Window root = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    // Only the button mask is used from XQueryPointer on the root window.
    XQueryPointer(dpy, FConnection.Root(), &root, &child, &rootX, &rootY, &x, &y, &mask);
    unsigned int wanted = key == VK_LBUTTON ? Button1Mask
                          : key == VK_RBUTTON ? Button3Mask
                                              : Button2Mask;
    // FButtonsInPress counts a button as down while its press is hit-tested, even if the server
    // already saw the release.
    return ((mask | FButtonsInPress) & wanted) != 0;
  }
  std::array<char, 32> keys{};
  // The keymap has one bit per keycode: keycode 38 is bit 38 % 8 = 6 of byte 38 / 8 = 4.
  XQueryKeymap(dpy, keys.data());
  for (KeySym sym : SymsOfVirtualKey(key)) {
    KeyCode code = XKeysymToKeycode(dpy, sym);
    // Any key producing one of the symbols counts; a symbol with no key gives code 0 and is
    // skipped.
    if (code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0) return true;
  }
  return false;
}

}  // namespace tk
