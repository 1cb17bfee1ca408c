/*
 * Exercises the Unix-socket channel through which other programs send a numbered request to the
 * running desktop and get back a 64-bit answer. A DesktopServer listens on a socket in a private
 * per-user directory and calls its handler for each request. Its owner polls WatchFd and calls
 * HandleReady, as RunClient does while a forked child acts as the client through FindDesktop and
 * SendDesktopRequest. The fixture points XDG_RUNTIME_DIR at a fresh 0700 directory, so each test
 * has its own socket. Children leave with _exit, so the parent's test state and destructors are
 * not run twice.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/DesktopChannel.h"
#include "platform/Paths.h"
#include "tests/platform/TempDrives.h"

namespace {

using kdtest::ScopedEnv;
using kdtest::TempDrives;
using platform::DesktopServer;
using platform::FileHandle;

class DesktopChannelTest : public TempDrives {
 protected:
  void SetUp() override {
    TempDrives::SetUp();
    MakeDir("runtime");
    // The runtime directory is made private before it is used, as the channel's directory lives
    // inside it.
    ASSERT_EQ(chmod(Host("runtime").c_str(), 0700), 0);
    // The optional keeps the ScopedEnv alive for the whole test, so XDG_RUNTIME_DIR is restored
    // when the fixture ends.
    FRuntime.emplace("XDG_RUNTIME_DIR", Host("runtime"));
  }

  // A client in another process finds the desktop and gets the answer to a rebuild request
  // (the servers here answer message + 1).
  static bool ClientIsAnswered(DesktopServer& server) {
    // The child exits with 0 only when it finds the desktop and gets back the message + 1 answer
    // these servers give to a rebuild request.
    return RunClient(server, [] {
             return platform::FindDesktop() != 0 &&
                            platform::SendDesktopRequest(platform::kDesktopRebuild) == 0x0EA2
                        ? 0
                        : 1;
           }) == 0;
  }

  // Runs body in a child process while this process serves the server; the child's exit code.
  static int RunClient(DesktopServer& server, const std::function<int()>& body) {
    // The server lives in this process and the child blocks in its request, so the parent must
    // keep serving until the child ends, or both would wait forever.
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    // WNOHANG lets the loop poll the server for 20 ms between checks on the child.
    while (waitpid(child, &status, WNOHANG) == 0) {
      pollfd watch{server.WatchFd(), POLLIN, 0};
      if (poll(&watch, 1, 20) > 0) server.HandleReady();
    }
    // A child that did not exit normally, for example one killed by a signal, counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::optional<ScopedEnv> FRuntime;
};

TEST_F(DesktopChannelTest, ChannelDirectoryIsPrivate) {
  const std::string dir = platform::DesktopChannelDir();
  // The channel directory is kestledesk/ inside XDG_RUNTIME_DIR, and asking for it creates it with
  // mode 0700.
  EXPECT_EQ(dir, Host("runtime") + "/kestledesk/");
  struct stat info {};
  ASSERT_EQ(stat(dir.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Opened to others by someone, it is closed again.
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  // Asking again must reset the directory to 0700 after it was opened to others.
  platform::DesktopChannelDir();
  ASSERT_EQ(stat(dir.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DesktopChannelTest, FallsBackUnderTheConfigurationDirectory) {
  // With XDG_RUNTIME_DIR unset, the channel moves under the configuration directory's run/.
  ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  EXPECT_EQ(platform::DesktopChannelDir(), platform::ConfigDir() + "run/");
}

TEST_F(DesktopChannelTest, AnswersOnlyAfterTheHandlerReturns) {
  // The desktop runs in a child process; the parent is the preference program.
  int ready[2];
  // The ready pipe lets the child report whether it listens. Closing the quit pipe's write end
  // makes the child's loop end.
  int quit[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(quit), 0);
  const std::string marker = Host("rebuilt");
  const pid_t desktop = fork();
  if (desktop == 0) {
    close(ready[0]);
    close(quit[1]);
    {
    DesktopServer server([&](std::uint32_t message) -> std::int64_t {
      if (message == platform::kDesktopTitleHandle) return 4242;
      if (message != platform::kDesktopRebuild) return 0;
      // The delay makes an answer sent before the handler finished detectable, since the marker
      // would not exist yet.
      usleep(200000);  // a rebuild takes a while
      std::ofstream(marker) << "done";
      return 1;
    });
    // The parent waits for this byte, so it never looks for the desktop before the socket listens.
    const char ok = server.Listening() ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    for (;;) {
      pollfd watch[2] = {{server.WatchFd(), POLLIN, 0}, {quit[0], POLLIN, 0}};
      poll(watch, 2, 1000);
      // The quit pipe turns readable at end of file when the parent closes its write end.
      if (watch[1].revents) break;
      if (watch[0].revents) server.HandleReady();
    }
    }
    _exit(0);
  }
  close(ready[1]);
  close(quit[0]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');

  EXPECT_NE(platform::FindDesktop(), 0);
  EXPECT_EQ(platform::SendDesktopRequest(platform::kDesktopRebuild), 1);
  // The marker is written just before the handler returns, so its presence proves the answer
  // waited for the handler.
  EXPECT_TRUE(std::filesystem::exists(marker)) << "answered before the rebuild was done";
  EXPECT_EQ(platform::SendDesktopRequest(platform::kDesktopTitleHandle), 4242);
  // A message the handler does not know gets the handler's 0.
  EXPECT_EQ(platform::SendDesktopRequest(0x1234), 0);

  // Closing quit[1] ends the child's loop. The child then destroys its server and exits with 0.
  close(quit[1]);
  close(ready[0]);
  int status = 0;
  ASSERT_EQ(waitpid(desktop, &status, 0), desktop);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The desktop removed its socket when it ended.
  EXPECT_FALSE(std::filesystem::exists(platform::DesktopSocketPath()));
  // With the socket gone, no desktop is found.
  EXPECT_EQ(platform::FindDesktop(), 0);
}

TEST_F(DesktopChannelTest, AnAnswerLeftForLaterReachesTheSenderWhenGiven) {
  // The handler cannot do the work yet: the sender waits for the answer given afterwards, not
  // for what the handler returned. A request of this process itself takes that at once.
  DesktopServer* self = nullptr;
  // The handler defers its answer through a pointer to its own server, which can only be set once
  // the server exists.
  DesktopServer server([&](std::uint32_t) -> std::int64_t {
    self->AnswerLater();
    return 1;
  });
  self = &server;
  ASSERT_TRUE(server.Listening());
  // A request from the server's own process gets the handler's return value at once, and nothing
  // is left waiting.
  EXPECT_EQ(platform::SendDesktopRequest(platform::kDesktopRebuild), 1);
  EXPECT_FALSE(server.AnswersWaiting());

  const pid_t child = fork();
  // The child succeeds only if its answer is the 7 given later, not the handler's 1.
  if (child == 0) _exit(platform::SendDesktopRequest(platform::kDesktopRebuild) == 7 ? 0 : 1);
  int status = 0;
  // This serves for up to 500 turns of 20 ms until the child's request has been taken and left
  // waiting.
  for (int turn = 0; turn < 500 && !server.AnswersWaiting(); ++turn) {
    pollfd watch{server.WatchFd(), POLLIN, 0};
    if (poll(&watch, 1, 20) > 0) server.HandleReady();
  }
  ASSERT_TRUE(server.AnswersWaiting());
  // The child must still be blocked while its answer is pending.
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "the sender was answered before its time";
  // Gives 7 to the waiting sender, which leaves nothing waiting.
  server.AnswerWaiting(7);
  EXPECT_FALSE(server.AnswersWaiting());
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(DesktopChannelTest, NoDesktopGivesZero) {
  EXPECT_EQ(platform::FindDesktop(), 0);
  // With no server anywhere, both the lookup and a request give 0.
  EXPECT_EQ(platform::SendDesktopRequest(platform::kDesktopRebuild), 0);
}

TEST_F(DesktopChannelTest, StaleSocketOfACrashedDesktopIsReplaced) {
  // A socket file nobody listens on, as a desktop that crashed leaves it.
  const std::string path = platform::DesktopSocketPath();
  {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Binding and closing without listening leaves a socket file nobody accepts on.
    close(fd);
  }
  ASSERT_TRUE(std::filesystem::exists(path));
  // The new server must take over the path despite the leftover file.
  DesktopServer server([](std::uint32_t message) -> std::int64_t { return message + 1; });
  ASSERT_TRUE(server.Listening());
  EXPECT_TRUE(ClientIsAnswered(server));
}

TEST_F(DesktopChannelTest, IdleConnectionsDoNotShutOthersOut) {
  DesktopServer server([](std::uint32_t message) -> std::int64_t { return message + 1; });
  ASSERT_TRUE(server.Listening());
  // More silent connections than the desktop keeps places for, all taken by the server.
  std::vector<FileHandle> idle;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, platform::DesktopSocketPath().c_str());
  // Eighty connections that never send anything; HandleReady after each one lets the server accept
  // it.
  for (int i = 0; i < 80; ++i) {
    idle.emplace_back(socket(AF_UNIX, SOCK_STREAM, 0));
    ASSERT_EQ(connect(idle.back().Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    server.HandleReady();
  }
  // A real client must still be served despite the idle connections.
  EXPECT_TRUE(ClientIsAnswered(server));
}

TEST_F(DesktopChannelTest, ASecondDesktopDoesNotTakeTheSocket) {
  int firstCalls = 0;
  // The first server is held in a unique_ptr so it can be destroyed in the middle of the test.
  auto first = std::make_unique<DesktopServer>([&](std::uint32_t) -> std::int64_t {
    ++firstCalls;
    return 1;
  });
  ASSERT_TRUE(first->Listening());
  {
    DesktopServer second([](std::uint32_t) -> std::int64_t { return 2; });
    EXPECT_FALSE(second.Listening());
    // A server that failed to listen has no descriptor to watch.
    EXPECT_EQ(second.WatchFd(), -1);
    // Its own process reaches it in-process.
    EXPECT_EQ(platform::SendDesktopRequest(platform::kDesktopRebuild), 2);
    // A client in another process still reaches the first server through the socket.
    EXPECT_EQ(RunClient(*first, [] {
                return platform::SendDesktopRequest(platform::kDesktopRebuild) == 1 ? 0 : 1;
              }),
              0);
  }
  // Only the child's request reached the first server's handler.
  EXPECT_EQ(firstCalls, 1);
  first.reset();
  DesktopServer third([](std::uint32_t) -> std::int64_t { return 3; });
  // Once the first server is gone, a new one can take the socket.
  EXPECT_TRUE(third.Listening());
}

TEST_F(DesktopChannelTest, RequestsOfTheDesktopItselfAreHandledInProcess) {
  int calls = 0;
  DesktopServer server([&](std::uint32_t message) -> std::int64_t {
    ++calls;
    return message == platform::kDesktopTitleHandle ? 77 : 1;
  });
  // Inside the desktop's own process the desktop is found and requests go straight to the handler,
  // once each.
  EXPECT_NE(platform::FindDesktop(), 0);
  EXPECT_EQ(platform::SendDesktopRequest(platform::kDesktopTitleHandle), 77);
  EXPECT_EQ(calls, 1);
}

TEST_F(DesktopChannelTest, RequestsOfAnotherUserAreRefused) {
  // Changing to another user id needs root, so the test is skipped otherwise.
  if (geteuid() != 0) GTEST_SKIP() << "switching to another user id needs root";
  int calls = 0;
  DesktopServer server([&](std::uint32_t) -> std::int64_t {
    ++calls;
    return 1;
  });
  ASSERT_TRUE(server.Listening());
  const std::string path = platform::DesktopSocketPath();
  // An arbitrary user id other than the test's own.
  constexpr uid_t kOther = 65534;

  // Through the private directory the other user cannot even reach the socket.
  EXPECT_EQ(RunClient(server, [] {
              // The group must be changed first, because after setuid the process can no longer
              // change its group. A child that cannot switch exits with 2.
              if (setgid(kOther) != 0 || setuid(kOther) != 0) return 2;
              // The private channel directory alone must keep the other user from finding or
              // reaching the desktop.
              return platform::FindDesktop() == 0 &&
                             platform::SendDesktopRequest(platform::kDesktopRebuild) == 0
                         ? 0
                         : 1;
            }),
            0);

  // With the directory and socket opened up, the desktop itself refuses the other user.
  ASSERT_EQ(chmod(Root.c_str(), 0755), 0);
  ASSERT_EQ(chmod(Host("runtime").c_str(), 0755), 0);
  ASSERT_EQ(chmod(platform::DesktopChannelDir().c_str(), 0755), 0);
  ASSERT_EQ(chmod(path.c_str(), 0777), 0);
  EXPECT_EQ(RunClient(server, [&path] {
              if (setgid(kOther) != 0 || setuid(kOther) != 0) return 2;
              sockaddr_un address{};
              address.sun_family = AF_UNIX;
              std::strcpy(address.sun_path, path.c_str());
              const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
              if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                return 3;
              // A request written by hand: two 32-bit words, a fixed leading value followed by the
              // message.
              const std::uint32_t request[2] = {0x4B445331, platform::kDesktopRebuild};
              // A send that fails also counts as refused; MSG_NOSIGNAL keeps a closed connection
              // from raising SIGPIPE.
              if (send(fd, request, sizeof request, MSG_NOSIGNAL) != sizeof request) return 0;
              char answer[16];
              // Refusal means the connection closes or fails without answer bytes; any answer
              // makes the child exit with 1.
              return recv(fd, answer, sizeof answer, 0) <= 0 ? 0 : 1;
            }),
            0);
  // The handler was never called for either attempt.
  EXPECT_EQ(calls, 0);
}

}  // namespace
