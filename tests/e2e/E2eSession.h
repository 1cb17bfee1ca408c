#pragma once

#include <sys/types.h>

#include <chrono>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/Geometry.h"

// Helpers for tests that drive programs on the X display named by $DISPLAY (set up by
// xvfb_session.sh): running the X command-line tools, reading windows and pixels, and the
// end-to-end program as a child process with its event log.
namespace e2e {

using namespace std::chrono_literals;

// Whether a display is there; tests skip with this message when it is not.
bool HasDisplay();
constexpr const char* NoDisplayMessage =
    "no X display: run the end-to-end tests through tests/e2e/xvfb_session.sh (ctest -L e2e)";
// Whether a window manager runs in this session (KD_E2E_WM names it).
bool UnderWindowManager();

// Runs a shell command and returns its standard output; throws when it fails.
std::string Run(const std::string& command);
// Runs xdotool with the given arguments.
void Xdotool(const std::string& arguments);
// A click, and a press-move-release in small steps, of an X button (1 left, 3 right).
void Click(tk::Point at, int button = 1);
void Drag(tk::Point from, tk::Point to, int button = 1);

// The windows whose WM_CLASS is className, optionally only those of one process.
std::vector<unsigned long> FindWindows(const std::string& className, pid_t pid = 0);

// The window manager's active window (_NET_ACTIVE_WINDOW), 0 when it names none.
unsigned long ManagersActiveWindow();

struct WindowInfo {
  tk::Rect Bounds;  // screen coordinates
  bool Viewable = false;
};
WindowInfo ReadWindow(unsigned long window);

// The colour of a screen pixel as 0xRRGGBB.
uint32_t ScreenPixel(int x, int y);

// Repeats check every 20 ms until it holds or timeout passes; returns the last answer.
template <class Check>
bool WaitUntil(Check check, std::chrono::milliseconds timeout = 5000ms);

// The end-to-end program, started with a fresh log in a private directory. Its standard input
// is a pipe: closing it ends the program, which lets it clean up (and the sanitizers report).
class AppProcess {
public:
  explicit AppProcess(const std::vector<std::string>& extraArgs = {});
  ~AppProcess();
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  pid_t Pid() const { return FPid; }
  std::vector<std::string> Lines() const;
  // Waits for a log line that begins with prefix, after the first `skip` such lines.
  bool WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout = 5000ms,
                   size_t skip = 0) const;
  size_t CountLines(const std::string& prefix) const;
  // The rectangle logged as "control <form> <name> x y w h", in form coordinates.
  tk::Rect ControlRect(const std::string& form, const std::string& name) const;
  // The window of a form (class "TE2e" + form) of this process, once it is viewable.
  unsigned long FormWindow(const std::string& form) const;
  // What the program wrote on stderr (sanitizer reports, errors).
  std::string ErrorOutput() const;
  // Closes the program's input and waits for it to end; returns its exit status (-1 when it
  // had to be killed).
  int Finish();

private:
  std::string FDir;
  pid_t FPid = -1;
  int FInput = -1;
};

template <class Check>
bool WaitUntil(Check check, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (check()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
}

}  // namespace e2e
