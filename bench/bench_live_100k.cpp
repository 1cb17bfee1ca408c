// A drawer window following a directory that changes 100,000 times a second (AUTOUPDATE=YES)
// does not stall the loop: the desktop's handling of those changes (reading every event through
// its directory watch, and bringing the window in line once per gathering pause, as the live
// drawers do) costs at most three times a bare inotify read loop over the same events, both
// measured in this run (processor time of this thread, median of rounds: SteadyRatio.h). The
// changes themselves (files made and removed) are made between the timed parts.

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "DesktopBenchMachine.h"
#include "SteadyRatio.h"
#include "desktop/drawer/DrawerSync.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/live/LiveDrawers.h"
#include "desktop/icons/uCommon.h"
#include "platform/DirWatch.h"

namespace {

constexpr double Limit = 3.0;
constexpr int ChangesPerSecond = 100000;
// Changes made before each reading: well under the kernel's default queue of 16,384 events.
constexpr int ChangesPerRead = 5000;
// The changes that come in one gathering pause at that pace; the window is updated once each.
constexpr int ChangesPerPause = ChangesPerSecond / 1000 * TLiveDrawers::GatherMs;
constexpr int StableFiles = 100;

// Makes count changes in dir: files made and removed again, two changes each.
void Churn(const std::string& dir, int count) {
  for (int i = 0; i < count / 2; ++i) {
    const std::string file = dir + "/churn" + std::to_string(i);
    const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    ::unlink(file.c_str());
  }
}

// The least any watcher does: reads every waiting event and looks at each.
unsigned long ReadAllEvents(int fd) {
  alignas(inotify_event) char buffer[64 * 1024];
  unsigned long seen = 0;
  for (;;) {
    const ssize_t length = ::read(fd, buffer, sizeof buffer);
    if (length < 0 && errno == EINTR) continue;
    if (length <= 0) break;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      seen += event->mask;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return seen;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kdbench::Machine machine;
  const std::string dir = machine.MakeDirectory("busy", StableFiles);
  const std::string hostDir = machine.HostPath("busy");

  auto* window = machine.App().CreateForm<TKsWindow>();
  window->Hint = dir;
  FillIconArea(dir, *window->ScrollBox1, 0);
  const int icons = window->ScrollBox1->ControlCount();

  bool everyChangeSeen = true;
  bool windowRight = true;
  // A second's changes as the live drawers take them: only the readings and updates are timed.
  const auto desktop = [&] {
    platform::DirWatch watch;
    watch.Watch(dir);
    double spent = 0;
    int sincePause = 0;
    for (int made = 0; made < ChangesPerSecond; made += ChangesPerRead) {
      Churn(hostDir, ChangesPerRead);
      const double start = kdbench::ThreadCpuSeconds();
      everyChangeSeen = everyChangeSeen && watch.TakeChanged().contains(dir);
      sincePause += ChangesPerRead;
      if (sincePause >= ChangesPerPause) {
        SyncDrawerIcons(*window);
        sincePause = 0;
      }
      spent += kdbench::ThreadCpuSeconds() - start;
    }
    windowRight = windowRight && window->ScrollBox1->ControlCount() == icons;
    return spent;
  };
  const auto bare = [&] {
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(fd, hostDir.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                               IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    double spent = 0;
    unsigned long seen = 0;
    for (int made = 0; made < ChangesPerSecond; made += ChangesPerRead) {
      Churn(hostDir, ChangesPerRead);
      const double start = kdbench::ThreadCpuSeconds();
      seen += ReadAllEvents(fd);
      spent += kdbench::ThreadCpuSeconds() - start;
    }
    benchmark::DoNotOptimize(seen);
    ::close(fd);
    return spent;
  };

  std::vector<double> seconds;
  const auto measured = [&] {
    const double spent = desktop();
    seconds.push_back(spent);
    return spent;
  };
  const double ratio = kdbench::MedianRatio("live-100k", measured, bare, 5, 0.0);
  std::printf("live-100k: a second of %d changes costs the loop %.1f ms (median)\n",
              ChangesPerSecond, kdbench::Median(seconds) * 1e3);
  benchmark::Shutdown();
  if (!everyChangeSeen || !windowRight) {
    std::printf("the watch missed changes or the window went wrong\n");
    return 1;
  }
  return kdbench::ReportTarget("live-100k", ratio, 1.0, Limit);
}
