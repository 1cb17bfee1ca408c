// A drawer following its folder (AUTOUPDATE=YES) never stalls the loop, however many icons it
// shows, and churn leaves no backlog behind:
//
// - live-follow: the loop's longest turn while 10 files come into a drawer of 100,000 icons is
//   at most four times that in a drawer of 1,000 (processor time of this thread). The same
//   figure as they go again is printed beside it.
// - live-settle: after files were made and removed in the 100,000-icon drawer for 40
//   gathering pauses, the loop brings the window in line at most five times the work of
//   following one change of 10 files there.
//
// The loop runs as the desktop's does: the listings come beside it, each turn handles what is
// pending and paints the window, which is on screen.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DesktopBenchMachine.h"
#include "SteadyRatio.h"
#include "desktop/drawer/DrawerSync.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/drawer/ListingApply.h"
#include "desktop/icons/uCommon.h"
#include "desktop/live/LiveDrawers.h"

namespace {

constexpr double StallLimit = 4.0;
constexpr double SettleLimit = 5.0;
constexpr int SmallCount = 1000;
constexpr int LargeCount = 100000;
constexpr int Changed = 10;
constexpr int ChurnPauses = 40;
constexpr int ChurnPerPause = 500;

void MakeFiles(const std::string& hostDir, const std::string& prefix, int from, int to) {
  for (int i = from; i < to; ++i) {
    const std::string file = hostDir + "/" + prefix + std::to_string(i);
    const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
}

void RemoveFiles(const std::string& hostDir, const std::string& prefix, int from, int to) {
  for (int i = from; i < to; ++i) ::unlink((hostDir + "/" + prefix + std::to_string(i)).c_str());
}

class Follower {
 public:
  Follower(kdbench::Machine& machine, const std::string& name, int count)
      : FMachine(machine), FHostDir(machine.HostPath(name)) {
    const std::string dir = machine.MakeDirectory(name, count);
    FWindow = machine.App().CreateForm<TKsWindow>();
    FWindow->Hint = dir;
    FWindow->Show();
    FillIconArea(dir, *FWindow->ScrollBox1, 0);
  }

  size_t Icons() const {
    size_t icons = 0;
    for (tk::Control* c : FWindow->ScrollBox1->Controls())
      if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && icon->IsIcon) ++icons;
    return icons;
  }

  // Runs the loop until the window shows icons icons and no work is left; gives the
  // processor seconds of the loop's longest turn, and adds the whole to spent.
  double RunUntil(size_t icons, double& spent) {
    double longest = 0;
    for (int idle = 0; idle < 20000; ++idle) {
      const double start = kdbench::ThreadCpuSeconds();
      FMachine.App().ProcessMessages();
      const double turn = kdbench::ThreadCpuSeconds() - start;
      longest = std::max(longest, turn);
      spent += turn;
      if (RunningListingApply(*FWindow) == nullptr && Icons() == icons) return longest;
      FMachine.App().Sleep(1);
      ::usleep(200);
    }
    Right = false;
    return longest;
  }

  // The turn of the live drawers' timer that asks the window to follow; its processor seconds.
  double Follow(double& spent) {
    const double start = kdbench::ThreadCpuSeconds();
    FollowDrawerIcons(*FWindow);
    const double turn = kdbench::ThreadCpuSeconds() - start;
    spent += turn;
    return turn;
  }

  // Ten files come, then go again, each followed as the live drawers do: the longest turn of
  // each.
  struct Turns {
    double Coming = 0;
    double Going = 0;
  };
  Turns ComeAndGo(double& spent) {
    const size_t before = Icons();
    Turns longest;
    MakeFiles(FHostDir, "new", 0, Changed);
    longest.Coming = Follow(spent);
    longest.Coming = std::max(longest.Coming, RunUntil(before + Changed, spent));
    RemoveFiles(FHostDir, "new", 0, Changed);
    double ignored = 0;
    longest.Going = Follow(ignored);
    longest.Going = std::max(longest.Going, RunUntil(before, ignored));
    return longest;
  }

  // Files made and removed for pauses gathering pauses, the window followed after each with a
  // few turns of the loop; then the processor seconds until the window is in line.
  double SettleAfterChurn() {
    const size_t before = Icons();
    for (int pause = 0; pause < ChurnPauses; ++pause) {
      MakeFiles(FHostDir, "churn", pause * ChurnPerPause, (pause + 1) * ChurnPerPause);
      if (pause > 0) RemoveFiles(FHostDir, "churn", (pause - 1) * ChurnPerPause, pause * ChurnPerPause);
      FollowDrawerIcons(*FWindow);
      for (int turn = 0; turn < 5; ++turn) {
        FMachine.App().ProcessMessages();
        FMachine.App().Sleep(1);
      }
    }
    RemoveFiles(FHostDir, "churn", (ChurnPauses - 1) * ChurnPerPause, ChurnPauses * ChurnPerPause);
    double spent = 0;
    Follow(spent);
    RunUntil(before, spent);
    return spent;
  }

  bool Right = true;

 private:
  kdbench::Machine& FMachine;
  std::string FHostDir;
  TKsWindow* FWindow = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kdbench::Machine machine;
  Follower small(machine, "small", SmallCount);
  Follower large(machine, "large", LargeCount);

  std::vector<double> smallTurns;
  std::vector<double> largeTurns;
  std::vector<double> smallGoing;
  std::vector<double> largeGoing;
  std::vector<double> largeFollow;
  for (int round = 0; round < 7; ++round) {
    double spent = 0;
    const auto smallRound = small.ComeAndGo(spent);
    spent = 0;
    const auto largeRound = large.ComeAndGo(spent);
    largeFollow.push_back(spent);
    smallTurns.push_back(smallRound.Coming);
    largeTurns.push_back(largeRound.Coming);
    smallGoing.push_back(smallRound.Going);
    largeGoing.push_back(largeRound.Going);
    std::printf("live-follow round %d: longest turn as 10 files come %.3f ms at %d icons, %.3f ms "
                "at %d; as they go %.3f ms and %.3f ms\n",
                round + 1, largeRound.Coming * 1e3, LargeCount, smallRound.Coming * 1e3, SmallCount,
                largeRound.Going * 1e3, smallRound.Going * 1e3);
  }
  std::vector<double> settles;
  for (int round = 0; round < 3; ++round) {
    settles.push_back(large.SettleAfterChurn());
    std::printf("live-settle round %d: %.1f ms to settle after churn, %.1f ms to follow a change\n",
                round + 1, settles.back() * 1e3, kdbench::Median(largeFollow) * 1e3);
  }
  benchmark::Shutdown();
  if (!small.Right || !large.Right) {
    std::printf("a window did not come in line with its folder\n");
    return 1;
  }
  std::printf("live-follow: as the files go, the longest turn is %.1f times that at %d icons\n",
              kdbench::Median(largeGoing) / kdbench::Median(smallGoing), SmallCount);
  const int stall = kdbench::ReportTarget("live-follow", kdbench::Median(largeTurns),
                                          kdbench::Median(smallTurns), StallLimit);
  const int settle = kdbench::ReportTarget("live-settle", kdbench::Median(settles),
                                           kdbench::Median(largeFollow), SettleLimit);
  machine.RemoveFiles();
  std::fflush(stdout);
  _exit(stall | settle);
}
