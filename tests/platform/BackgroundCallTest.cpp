// Calls beside the loop: the answer or the error comes back, the descriptor tells when, and a
// call held in a stand-in for a dead volume waits without holding up its caller.

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/BackgroundCall.h"
#include "platform/HeldVolumes.h"

namespace {

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

TEST(BackgroundCallTest, AnswerComesBackAndTheDescriptorSaysSo) {
  platform::BackgroundCall<std::string> call([] { return std::string("answer"); });
  ASSERT_TRUE(call.WaitFor(5000));
  EXPECT_TRUE(call.Ready());
  EXPECT_TRUE(Readable(call.ReadyFd()));
  EXPECT_EQ(call.Take(), "answer");
}

TEST(BackgroundCallTest, ErrorOfTheWorkIsRaisedByTake) {
  platform::BackgroundCall<int> call([]() -> int { throw std::runtime_error("no server"); });
  ASSERT_TRUE(call.WaitFor(5000));
  EXPECT_THROW(
      {
        try {
          call.Take();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "no server");
          throw;
        }
      },
      std::runtime_error);
}

TEST(BackgroundCallTest, HeldCallWaitsUntilReleasedAndTheCallerDoesNot) {
  const std::string dir = "/held/volume";
  platform::HoldVolume(dir);
  platform::BackgroundCall<int> call([dir] {
    platform::WaitWhileHeld(dir + "/folder");
    return 7;
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(call.WaitFor(50));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(call.Ready());
  EXPECT_FALSE(Readable(call.ReadyFd()));
  // A directory beside the held one, whose name only begins alike, is not held.
  platform::WaitWhileHeld(dir + "s/other");
  platform::ReleaseVolume(dir);
  ASSERT_TRUE(call.WaitFor(5000));
  EXPECT_EQ(call.Take(), 7);
}

TEST(BackgroundCallTest, AbandonedCallEndsOnItsOwn) {
  const std::string dir = "/held/abandoned";
  auto finished = std::make_shared<std::atomic<bool>>(false);
  platform::HoldVolume(dir);
  {
    platform::BackgroundCall<int> call([dir, finished] {
      platform::WaitWhileHeld(dir);
      finished->store(true);
      return 1;
    });
    EXPECT_FALSE(call.WaitFor(10));
  }
  platform::ReleaseVolume(dir);
  for (int i = 0; i < 500 && !finished->load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(finished->load());
}

}  // namespace
