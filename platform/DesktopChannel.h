#pragma once
// The channel between the desktop and the other programs of the session: a Unix-domain socket
// in a private directory ($XDG_RUNTIME_DIR/kestledesk/, else the configuration directory's
// "run/", else /tmp/kestledesk-<uid>/), served by the desktop's own message loop.
//
// A request is a message number; the answer is an integer, sent when the desktop's handler has
// returned, so the sender waits until the desktop has done the work. Only processes of the
// desktop's own user are served. Both sides wait with a time-out: a connection that sends no
// request in time is closed, and a sender gives up when the desktop does not take or answer
// its request in time. A request a program sends while it runs a server itself is
// handled in-process, without the socket.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/HostFile.h"

namespace platform {

inline constexpr std::uint32_t kDesktopRebuild = 0x0EA1;      // answer 1 once rebuilt
inline constexpr std::uint32_t kDesktopTitleHandle = 0x0EA2;  // answer: the title's handle

// The private directory of the channel, created with mode 0700 and ending in '/'; "" when no
// candidate can be made private.
std::string DesktopChannelDir();
std::string DesktopSocketPath();

// The desktop's end. At most one desktop of a user serves at a time: a server constructed while
// another one lives does not listen (requests of its own process still reach it in-process).
// A socket left behind by a desktop that crashed is replaced.
//
// The server owns no loop: the message loop watches WatchFd() for reading and calls
// HandleReady(), which never blocks except inside the handler. The handler may run nested
// message loops; the server must outlive every call of its handler.
class DesktopServer {
 public:
  using Handler = std::function<std::int64_t(std::uint32_t message)>;

  explicit DesktopServer(Handler handler);
  DesktopServer(const DesktopServer&) = delete;
  DesktopServer& operator=(const DesktopServer&) = delete;
  ~DesktopServer();

  bool Listening() const { return FListener.Get() >= 0; }
  int WatchFd() const { return Listening() ? FPoll.Get() : -1; }
  void HandleReady();

  // Handles a request of this process itself.
  std::int64_t Dispatch(std::uint32_t message);
  bool BelongsToThisProcess() const;

  // Called by the handler: the sender of the request being handled waits for AnswerWaiting
  // instead of taking what the handler returns, for work that is done later. A request of
  // this process itself takes the handler's answer all the same.
  void AnswerLater() { FAnswerLater = true; }
  // Answers every sender waiting since AnswerLater, in the order they came.
  void AnswerWaiting(std::int64_t result);
  bool AnswersWaiting() const { return !FWaiting.empty(); }

 private:
  void Listen();
  void AcceptAll();
  void Serve(int fd);

  Handler FHandler;
  int FOwnerPid;  // a forked child is another program: it reaches this server by the socket
  std::string FSocketPath;
  FileHandle FLock;
  FileHandle FListener;
  FileHandle FPoll;
  unsigned long FSocketInode = 0;
  // A connection whose request is not complete yet.
  struct Client {
    FileHandle Connection;
    std::string Received;
    std::chrono::steady_clock::time_point Since;
  };
  void Drop(std::map<int, Client>::iterator client);
  // Closes the connections that waited too long for their request and, when every place is
  // still taken, the oldest one, so idle connections can never shut the others out.
  void MakeRoomForClient();

  std::map<int, Client> FClients;  // by descriptor
  std::vector<FileHandle> FWaiting;  // senders whose answer waits
  bool FAnswerLater = false;
};

// Non-zero when a desktop accepts requests: one in this process, or one of this user on the
// socket.
std::int64_t FindDesktop();

// Sends a request and waits for the answer; 0 when no desktop answers.
std::int64_t SendDesktopRequest(std::uint32_t message);

}  // namespace platform
