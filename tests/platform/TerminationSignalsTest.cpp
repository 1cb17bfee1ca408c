// The termination signals turned into a readable descriptor.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <stdexcept>

#include "platform/TerminationSignals.h"

namespace {

bool Readable(int fd) {
  pollfd entry{fd, POLLIN, 0};
  return poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

void (*Disposition(int signal))(int) {
  struct sigaction action{};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

// Each test starts from the default dispositions, whatever the test program inherited: a
// program started in the background by a shell without job control finds SIGINT ignored.
// What was found comes back afterwards.
class DefaultDispositions {
 public:
  DefaultDispositions() {
    for (int i = 0; i < 3; ++i) {
      struct sigaction fallback{};
      fallback.sa_handler = SIG_DFL;
      sigaction(Signals[i], &fallback, &FFound[i]);
    }
  }
  ~DefaultDispositions() {
    for (int i = 0; i < 3; ++i) sigaction(Signals[i], &FFound[i], nullptr);
  }
  DefaultDispositions(const DefaultDispositions&) = delete;
  DefaultDispositions& operator=(const DefaultDispositions&) = delete;

 private:
  static constexpr int Signals[3] = {SIGTERM, SIGINT, SIGHUP};
  struct sigaction FFound[3] {};
};

class TerminationSignalsTest : public ::testing::TestWithParam<int> {
  DefaultDispositions FDefaults;
};

class TerminationSignalsLifetime : public ::testing::Test {
  DefaultDispositions FDefaults;
};

TEST_P(TerminationSignalsTest, ASignalWakesTheDescriptorInsteadOfKilling) {
  platform::TerminationSignals signals;
  EXPECT_FALSE(Readable(signals.ReadFd()));
  ASSERT_EQ(raise(GetParam()), 0);
  EXPECT_TRUE(Readable(signals.ReadFd()));
  EXPECT_TRUE(signals.Take());
  EXPECT_FALSE(Readable(signals.ReadFd()));
  EXPECT_FALSE(signals.Take());
}

TEST_P(TerminationSignalsTest, TheFirstSignalRestoresTheDefaultForASecond) {
  platform::TerminationSignals signals;
  EXPECT_NE(Disposition(SIGTERM), SIG_DFL);
  ASSERT_EQ(raise(GetParam()), 0);
  EXPECT_EQ(Disposition(SIGTERM), SIG_DFL);
  EXPECT_EQ(Disposition(SIGINT), SIG_DFL);
  EXPECT_EQ(Disposition(SIGHUP), SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(EachSignal, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST_F(TerminationSignalsLifetime, UninstallRestoresTheDispositionsFound) {
  ASSERT_EQ(Disposition(SIGTERM), SIG_DFL);
  signal(SIGHUP, SIG_IGN);
  {
    platform::TerminationSignals signals;
    EXPECT_NE(Disposition(SIGTERM), SIG_DFL);
    EXPECT_NE(Disposition(SIGINT), SIG_DFL);
    // An ignored signal stays ignored, as a program started with nohup expects.
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
  }
  EXPECT_EQ(Disposition(SIGTERM), SIG_DFL);
  EXPECT_EQ(Disposition(SIGINT), SIG_DFL);
  EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
}

TEST_F(TerminationSignalsLifetime, OnlyOneInstanceAtATime) {
  {
    platform::TerminationSignals first;
    EXPECT_THROW(platform::TerminationSignals second, std::logic_error);
    // The refused one left the installed one working.
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_TRUE(first.Take());
  }
  platform::TerminationSignals again;
  ASSERT_EQ(raise(SIGINT), 0);
  EXPECT_TRUE(again.Take());
}

}  // namespace
