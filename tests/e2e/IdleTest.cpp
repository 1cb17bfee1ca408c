// An idle program sleeps in the kernel: left alone it must use (almost) no processor time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/E2eSession.h"

namespace {

using namespace std::chrono_literals;

// User plus system time of a process, in clock ticks (fields 14 and 15 of /proc/<pid>/stat).
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name may hold blanks; the fields after it are counted from its closing ')'.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) utime = std::stol(field);
    if (index == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

TEST(Idle, TheProgramLeftAloneUsesUnderOnePercentOfACore) {
  if (!e2e::HasDisplay()) GTEST_SKIP() << e2e::NoDisplayMessage;
  e2e::AppProcess app;
  ASSERT_TRUE(app.WaitForLine("ready", 20s)) << app.ErrorOutput();
  app.FormWindow("Alpha");
  // Let the start-up painting settle first.
  std::this_thread::sleep_for(1s);
  long before = CpuTicks(app.Pid());
  std::this_thread::sleep_for(10s);
  long used = CpuTicks(app.Pid()) - before;
  double share = static_cast<double>(used) / static_cast<double>(sysconf(_SC_CLK_TCK)) / 10.0;
  EXPECT_LT(share, 0.01) << used << " ticks in 10 seconds";
  EXPECT_EQ(app.Finish(), 0) << app.ErrorOutput();
}

}  // namespace
