#include "platform/DesktopChannel.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/Paths.h"

namespace platform {
namespace {

constexpr std::uint32_t kMagic = 0x4B445331;  // "KDS1"
constexpr size_t kMaxClients = 64;
// A sender writes its request right after connecting: a connection silent for this long is
// stuck or hostile.
constexpr auto kRequestTimeout = std::chrono::seconds(2);
// How long a sender waits to be taken and to send its request.
constexpr timeval kSendTimeout{5, 0};
// How long a sender waits for the answer, which comes when the work is done: a rebuild of the
// desktop takes a moment, never this long.
constexpr timeval kAnswerTimeout{60, 0};

struct Request {
  std::uint32_t Magic;
  std::uint32_t Message;
};

struct Answer {
  std::uint32_t Magic;
  std::uint32_t Reserved;
  std::int64_t Result;
};

// The servers alive in this process, the newest last; requests of the process go to it.
std::vector<DesktopServer*>& LocalServers() {
  static std::vector<DesktopServer*> servers;
  return servers;
}

// A directory only this user can enter: made when missing, refused when it belongs to someone
// else or is a symbolic link, tightened when it is open to others.
bool MakePrivateDir(const std::string& dir) {
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  if (lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
    return false;
  if ((info.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) return false;
  return true;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool PeerIsSameUser(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
         credentials.uid == geteuid();
}

// A blocking connection to the desktop of this user, or an invalid handle.
FileHandle ConnectToDesktop() {
  sockaddr_un address{};
  if (!FillAddress(DesktopSocketPath(), address)) return FileHandle();
  FileHandle fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.Get() < 0) return FileHandle();
  // The send time-out also bounds the connect, which waits while the desktop's queue is full.
  setsockopt(fd.Get(), SOL_SOCKET, SO_SNDTIMEO, &kSendTimeout, sizeof kSendTimeout);
  setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &kAnswerTimeout, sizeof kAnswerTimeout);
  int result;
  do {
    result = connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  if (result != 0 || !PeerIsSameUser(fd.Get())) return FileHandle();
  return fd;
}

bool SendAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t sent = send(fd, bytes + done, size - done, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    done += static_cast<size_t>(sent);
  }
  return true;
}

bool ReceiveAll(int fd, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = recv(fd, bytes + done, size - done, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

std::string DesktopChannelDir() {
  std::vector<std::string> candidates;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    std::string dir = runtime;
    if (dir.back() != '/') dir += '/';
    candidates.push_back(dir + "kestledesk/");
  }
  candidates.push_back(ConfigDir() + "run/");
  candidates.push_back("/tmp/kestledesk-" + std::to_string(geteuid()) + "/");
  for (const std::string& dir : candidates) {
    sockaddr_un address{};
    if (FillAddress(dir + "desktop.sock", address) && MakePrivateDir(dir)) return dir;
  }
  return {};
}

std::string DesktopSocketPath() {
  const std::string dir = DesktopChannelDir();
  return dir.empty() ? std::string() : dir + "desktop.sock";
}

namespace {

DesktopServer* LocalServer() {
  const auto& servers = LocalServers();
  return !servers.empty() && servers.back()->BelongsToThisProcess() ? servers.back() : nullptr;
}

}  // namespace

DesktopServer::DesktopServer(Handler handler)
    : FHandler(std::move(handler)), FOwnerPid(static_cast<int>(getpid())) {
  LocalServers().push_back(this);
  Listen();
}

DesktopServer::~DesktopServer() {
  std::erase(LocalServers(), this);
  FClients.clear();
  if (Listening() && BelongsToThisProcess()) {
    // Remove the socket only while it is still the one this server made.
    struct stat info {};
    if (stat(FSocketPath.c_str(), &info) == 0 && info.st_ino == FSocketInode)
      unlink(FSocketPath.c_str());
  }
}

bool DesktopServer::BelongsToThisProcess() const { return FOwnerPid == static_cast<int>(getpid()); }

void DesktopServer::Listen() {
  const std::string dir = DesktopChannelDir();
  if (dir.empty()) return;
  // The lock is held for the server's life; the kernel drops it when the process dies, so a
  // socket found without a lock holder was left by a desktop that crashed.
  FileHandle lock(open((dir + "desktop.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.Get() < 0 || flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) return;

  FSocketPath = dir + "desktop.sock";
  sockaddr_un address{};
  if (!FillAddress(FSocketPath, address)) return;
  unlink(FSocketPath.c_str());
  FileHandle listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (listener.Get() < 0) return;
  if (bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return;
  chmod(FSocketPath.c_str(), 0600);
  struct stat info {};
  if (listen(listener.Get(), 16) != 0 || stat(FSocketPath.c_str(), &info) != 0) {
    unlink(FSocketPath.c_str());
    return;
  }
  FileHandle poll(epoll_create1(EPOLL_CLOEXEC));
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = listener.Get();
  if (poll.Get() < 0 || epoll_ctl(poll.Get(), EPOLL_CTL_ADD, listener.Get(), &event) != 0) {
    unlink(FSocketPath.c_str());
    return;
  }
  FSocketInode = info.st_ino;
  FLock = std::move(lock);
  FListener = std::move(listener);
  FPoll = std::move(poll);
}

void DesktopServer::HandleReady() {
  if (!Listening()) return;
  epoll_event events[16];
  const int count = epoll_wait(FPoll.Get(), events, 16, 0);
  for (int i = 0; i < count; ++i) {
    if (events[i].data.fd == FListener.Get())
      AcceptAll();
    else
      Serve(events[i].data.fd);
  }
}

void DesktopServer::AcceptAll() {
  for (;;) {
    FileHandle client(accept4(FListener.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (client.Get() < 0) return;
    // Another user's process is dropped without a word.
    if (!PeerIsSameUser(client.Get())) continue;
    MakeRoomForClient();
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = client.Get();
    if (epoll_ctl(FPoll.Get(), EPOLL_CTL_ADD, client.Get(), &event) != 0) continue;
    const int fd = client.Get();
    FClients.emplace(fd, Client{std::move(client), {}, std::chrono::steady_clock::now()});
  }
}

void DesktopServer::Drop(std::map<int, Client>::iterator client) {
  epoll_ctl(FPoll.Get(), EPOLL_CTL_DEL, client->first, nullptr);
  FClients.erase(client);
}

void DesktopServer::MakeRoomForClient() {
  const auto now = std::chrono::steady_clock::now();
  for (auto it = FClients.begin(); it != FClients.end();) {
    const auto next = std::next(it);
    if (now - it->second.Since >= kRequestTimeout) Drop(it);
    it = next;
  }
  if (FClients.size() < kMaxClients) return;
  Drop(std::min_element(FClients.begin(), FClients.end(), [](const auto& a, const auto& b) {
    return a.second.Since < b.second.Since;
  }));
}

void DesktopServer::Serve(int fd) {
  // A nested call from the handler may have closed this connection already.
  auto found = FClients.find(fd);
  if (found == FClients.end()) return;
  std::string& received = found->second.Received;
  char buffer[sizeof(Request)];
  const ssize_t got = recv(fd, buffer, sizeof(Request) - received.size(), 0);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (got <= 0) {
    Drop(found);
    return;
  }
  received.append(buffer, static_cast<size_t>(got));
  if (received.size() < sizeof(Request)) return;

  // One request per connection: take it out of the watch list before the handler runs, which
  // may run a nested loop that calls HandleReady again.
  FileHandle client = std::move(found->second.Connection);
  Request request{};
  std::memcpy(&request, received.data(), sizeof request);
  Drop(found);
  if (request.Magic != kMagic) return;

  // The handler's own nested loops may serve other requests meanwhile: each call asks for
  // itself whether its answer waits.
  const bool outer = std::exchange(FAnswerLater, false);
  const Answer answer{kMagic, 0, FHandler(request.Message)};
  if (std::exchange(FAnswerLater, outer)) {
    FWaiting.push_back(std::move(client));
    return;
  }
  // The answer is small and the socket fresh: it fits the socket buffer at once.
  SendAll(client.Get(), &answer, sizeof answer);
}

std::int64_t DesktopServer::Dispatch(std::uint32_t message) {
  const bool outer = std::exchange(FAnswerLater, false);
  const std::int64_t result = FHandler(message);
  FAnswerLater = outer;
  return result;
}

void DesktopServer::AnswerWaiting(std::int64_t result) {
  const Answer answer{kMagic, 0, result};
  // A sender that gave up meanwhile has closed its end: the send fails without a signal.
  for (const FileHandle& client : FWaiting) SendAll(client.Get(), &answer, sizeof answer);
  FWaiting.clear();
}

std::int64_t FindDesktop() {
  if (LocalServer()) return 1;
  return ConnectToDesktop().Get() >= 0 ? 1 : 0;
}

std::int64_t SendDesktopRequest(std::uint32_t message) {
  if (DesktopServer* local = LocalServer()) return local->Dispatch(message);
  const FileHandle desktop = ConnectToDesktop();
  if (desktop.Get() < 0) return 0;
  const Request request{kMagic, message};
  Answer answer{};
  if (!SendAll(desktop.Get(), &request, sizeof request) ||
      !ReceiveAll(desktop.Get(), &answer, sizeof answer) || answer.Magic != kMagic)
    return 0;
  return answer.Result;
}

}  // namespace platform
