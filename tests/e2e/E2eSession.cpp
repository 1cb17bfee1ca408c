/*
 * These helpers drive a real X display through command-line tools: xdotool for input and window
 * search, xprop and xwininfo for window state, and ImageMagick's import for one screen pixel.
 * Every command goes through Run, which throws when the command exits non-zero. AppProcess spawns
 * the test application with a log file, stdout and stderr files in a fresh temporary directory,
 * and a pipe as its standard input. Tests poll that log through Lines, WaitForLine and
 * ControlRect. Finish closes the pipe and waits for the child, killing it after twenty seconds;
 * the destructor calls Finish and then deletes the directory.
 */
#include "tests/e2e/E2eSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/BuildPaths.h"

// The spawned application gets the test's environment, DISPLAY included.
extern char** environ;

namespace e2e {

namespace {

// A missing or unreadable file yields an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// stoi skips the spaces after the label, so "Width: 300" gives 300. A value that is not a number
// also throws.
int FieldAfter(const std::string& text, const std::string& label) {
  size_t at = text.find(label);
  if (at == std::string::npos) throw std::runtime_error("xwininfo gave no \"" + label + "\"");
  return std::stoi(text.substr(at + label.size()));
}

}  // namespace

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

// Any value other than "none" counts as running under a manager; unset means none.
bool UnderWindowManager() {
  const char* wm = std::getenv("KD_E2E_WM");
  return wm != nullptr && std::string(wm) != "none";
}

// popen runs the command through the shell, so callers can use redirections and "|| true". Only
// standard output is captured, and it is included in the exception's message.
std::string Run(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string output;
  std::array<char, 4096> buffer{};
  size_t count = 0;
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), count);
  int status = pclose(pipe);
  if (status != 0) throw std::runtime_error("\"" + command + "\" failed: " + output);
  return output;
}

void Xdotool(const std::string& arguments) { Run("xdotool " + arguments); }

namespace {

// xdotool takes a negative number for an option: drags stop at the screen's edge.
std::string Coordinates(tk::Point p) {
  // Negative values are clamped to zero, so (-5, 40) becomes "0 40".
  return std::to_string(std::max(0, p.X)) + " " + std::to_string(std::max(0, p.Y));
}

}  // namespace

void Click(tk::Point at, int button) {
  Xdotool("mousemove " + Coordinates(at) + " click " + std::to_string(button));
}

// The drag takes eight moves found by integer division, so the last one lands exactly on to. For
// example, x from 100 to 400 goes 137, 175, and so on, up to 400. The whole drag runs as one
// xdotool command.
void Drag(tk::Point from, tk::Point to, int button) {
  constexpr int Steps = 8;
  std::string b = std::to_string(button);
  std::string command = "mousemove " + Coordinates(from) + " mousedown " + b;
  for (int i = 1; i <= Steps; ++i) {
    tk::Point p{from.X + (to.X - from.X) * i / Steps, from.Y + (to.Y - from.Y) * i / Steps};
    command += " sleep 0.03 mousemove " + Coordinates(p);
  }
  command += " sleep 0.05 mouseup " + b;
  Xdotool(command);
}

// With pid zero or less every client is searched. The anchors make the class name match whole.
std::vector<unsigned long> FindWindows(const std::string& className, pid_t pid) {
  std::string command = "xdotool search --all";
  if (pid > 0) command += " --pid " + std::to_string(pid);
  // xdotool answers with status 1 when nothing matches.
  command += " --classname '^" + className + "$' 2>/dev/null || true";
  std::vector<unsigned long> windows;
  std::istringstream lines(Run(command));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) windows.push_back(std::stoul(line));
  }
  return windows;
}

// xprop prints the id as "# 0x…"; parsing from "0x" with base 16 accepts the prefix. An absent
// property gives 0.
unsigned long ManagersActiveWindow() {
  std::string text = Run("xprop -root _NET_ACTIVE_WINDOW 2>/dev/null || true");
  size_t hash = text.find("# 0x");
  return hash == std::string::npos ? 0 : std::stoul(text.substr(hash + 2), nullptr, 16);
}

// Coordinates are absolute on the screen. A missing field throws through FieldAfter.
WindowInfo ReadWindow(unsigned long window) {
  WindowInfo info;
  std::string text;
  try {
    text = Run("xwininfo -id " + std::to_string(window) + " 2>/dev/null");
  } catch (const std::runtime_error&) {
    return info;  // the window is gone
  }
  int x = FieldAfter(text, "Absolute upper-left X:");
  int y = FieldAfter(text, "Absolute upper-left Y:");
  info.Bounds = tk::Rect::FromSize(x, y, FieldAfter(text, "Width:"), FieldAfter(text, "Height:"));
  info.Viewable = text.find("Map State: IsViewable") != std::string::npos;
  return info;
}

uint32_t ScreenPixel(int x, int y) {
  std::string text = Run("import -window root -crop 1x1+" + std::to_string(x) + "+" +
                         std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
  // Without "0,0:" the first find gives npos, so the search for '#' also fails and the function
  // throws. Otherwise the six hex digits read as 0xRRGGBB.
  size_t hash = text.find('#', text.find("0,0:"));
  if (hash == std::string::npos) throw std::runtime_error("no pixel in: " + text);
  return static_cast<uint32_t>(std::stoul(text.substr(hash + 1, 6), nullptr, 16));
}

AppProcess::AppProcess(const std::vector<std::string>& extraArgs) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kd-e2e.XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, which is why pattern holds the final path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory");
  FDir = pattern;
  std::vector<std::string> args{KD_E2E_APP, "--log", FDir + "/events.log"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  // argv points into the strings of args, which must stay alive until posix_spawn has run.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  // After the dup2 the child closes both pipe ends, so only the parent holds the write end.
  // Closing it later gives the child end of file on its input.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::string out = FDir + "/stdout.txt";
  std::string err = FDir + "/stderr.txt";
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int failed = posix_spawn(&FPid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The read end is closed in the parent whether or not the spawn succeeded.
  close(fds[0]);
  FInput = fds[1];
  if (failed != 0) {
    close(FInput);
    throw std::runtime_error(std::string("cannot start ") + KD_E2E_APP);
  }
}

AppProcess::~AppProcess() {
  Finish();
  std::error_code ignored;
  std::filesystem::remove_all(FDir, ignored);
}

// A second call returns -1 at once, since FPid is reset.
int AppProcess::Finish() {
  if (FPid <= 0) return -1;
  if (FInput >= 0) {
    close(FInput);
    FInput = -1;
  }
  int status = 0;
  bool ended = WaitUntil([&] { return waitpid(FPid, &status, WNOHANG) == FPid; }, 20000ms);
  if (!ended) {
    kill(FPid, SIGKILL);
    waitpid(FPid, &status, 0);
  }
  FPid = -1;
  // The result is -1 when the child was killed or did not exit normally.
  return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> AppProcess::Lines() const {
  std::vector<std::string> lines;
  std::istringstream text(ReadFile(FDir + "/events.log"));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

size_t AppProcess::CountLines(const std::string& prefix) const {
  size_t count = 0;
  for (const std::string& line : Lines()) {
    if (line.rfind(prefix, 0) == 0) ++count;
  }
  return count;
}

// The wait ends once more than skip lines start with prefix; skip 1 waits for the second such
// line.
bool AppProcess::WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout,
                             size_t skip) const {
  return WaitUntil([&] { return CountLines(prefix) > skip; }, timeout);
}

// A line "control Alpha dragSource 10 20 100 50" gives FromSize(10, 20, 100, 50). The first
// matching line wins, and numbers that fail to parse stay 0.
tk::Rect AppProcess::ControlRect(const std::string& form, const std::string& name) const {
  std::string prefix = "control " + form + " " + name + " ";
  for (const std::string& line : Lines()) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::istringstream numbers(line.substr(prefix.size()));
    int x = 0, y = 0, w = 0, h = 0;
    numbers >> x >> y >> w >> h;
    return tk::Rect::FromSize(x, y, w, h);
  }
  throw std::runtime_error("the log names no control " + form + "." + name);
}

// The first viewable window of the child whose class is "TE2e" followed by the form's name is
// chosen. If none appears before WaitUntil gives up, found stays 0 and the call throws.
unsigned long AppProcess::FormWindow(const std::string& form) const {
  unsigned long found = 0;
  WaitUntil([&] {
    for (unsigned long window : FindWindows("TE2e" + form, FPid)) {
      if (ReadWindow(window).Viewable) {
        found = window;
        return true;
      }
    }
    return false;
  });
  if (found == 0) throw std::runtime_error("no viewable window for the form " + form);
  return found;
}

std::string AppProcess::ErrorOutput() const { return ReadFile(FDir + "/stderr.txt"); }

}  // namespace e2e
