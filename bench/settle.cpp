// settle: how long a program takes until the screen stops changing.
//
//   settle [--quiet MS] [--timeout MS] [--pidfile FILE] -- COMMAND [ARGS...]
//
// Grabs the root window of $DISPLAY through MIT-SHM every 10 ms, starts COMMAND (not waited
// for: a desktop keeps running), and ends once the picture has not changed for the quiet
// period (default 1000 ms) after its first change, or at the time-out (default 30000 ms). It
// prints one line, "settled MS", the time from starting COMMAND to the last change of the
// picture, and exits 0; or "settled never" and exits 1 when nothing changed. COMMAND is left
// running; the caller ends it, by the process id written to FILE when asked.
//
// Polling every 10 ms is what makes the figure exact to about 10 ms; tools that poll for a
// window every half second cannot time a start-up of tens of milliseconds.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A hash of the picture, a 64-bit word at a time (a grab is megabytes, taken every 10 ms):
// two grabs with the same hash show the same picture.
std::uint64_t Hash(const char* data, size_t size) {
  std::uint64_t hash = 1469598103934665603ull;
  size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + i, sizeof word);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
  return hash;
}

int Usage() {
  std::fprintf(stderr,
               "usage: settle [--quiet MS] [--timeout MS] [--pidfile FILE] -- COMMAND [ARGS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double quietMs = 1000;
  double timeoutMs = 30000;
  const char* pidFile = nullptr;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string_view arg = argv[first];
    if (arg == "--") {
      ++first;
      break;
    }
    if (first + 1 >= argc) return Usage();
    if (arg == "--quiet")
      quietMs = std::atof(argv[++first]);
    else if (arg == "--timeout")
      timeoutMs = std::atof(argv[++first]);
    else if (arg == "--pidfile")
      pidFile = argv[++first];
    else
      return Usage();
  }
  if (first >= argc) return Usage();

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || !XShmQueryExtension(display)) {
    std::fprintf(stderr, "settle: no X display with MIT-SHM\n");
    return 2;
  }
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  XShmSegmentInfo segment{};
  XImage* image = XShmCreateImage(display, DefaultVisual(display, screen),
                                  static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap,
                                  nullptr, &segment, static_cast<unsigned>(DisplayWidth(display, screen)),
                                  static_cast<unsigned>(DisplayHeight(display, screen)));
  const size_t size = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
  segment.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  segment.readOnly = False;
  XShmAttach(display, &segment);
  // Marked for removal now, so that the segment goes with the process however it ends.
  shmctl(segment.shmid, IPC_RMID, nullptr);

  XShmGetImage(display, root, image, 0, 0, AllPlanes);
  std::uint64_t last = Hash(image->data, size);

  const double start = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    // The command writes to standard error: standard output carries only the figure, and a
    // reader of it sees its end when settle ends, though the command goes on.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    execvp(argv[first], argv + first);
    std::perror("settle: cannot start the command");
    _exit(127);
  }
  if (pidFile != nullptr) {
    if (FILE* file = std::fopen(pidFile, "w")) {
      std::fprintf(file, "%d\n", static_cast<int>(child));
      std::fclose(file);
    }
  }
  double lastChange = -1;
  for (;;) {
    usleep(10000);
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    XShmGetImage(display, root, image, 0, 0, AllPlanes);
    const double now = NowMs();
    const std::uint64_t hash = Hash(image->data, size);
    if (hash != last) {
      last = hash;
      lastChange = now;
    }
    if (lastChange >= 0 && now - lastChange >= quietMs) break;
    if (now - start >= timeoutMs) break;
  }
  XShmDetach(display, &segment);
  shmdt(segment.shmaddr);
  XCloseDisplay(display);
  if (lastChange < 0) {
    std::printf("settled never\n");
    return 1;
  }
  std::printf("settled %.0f\n", lastChange - start);
  return 0;
}
