// The desktop channel's server with several connections sending any bytes in any order: partial
// requests, junk, several requests on one connection, connections closed half way. The server
// never blocks or fails, and afterwards a proper request on a new connection gets its answer.

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "platform/DesktopChannel.h"

namespace {

// The word that opens every request and answer; the answer check compares it.
constexpr std::uint32_t Magic = 0x4B445331;
constexpr int MaxConnections = 8;

// The handler: message 5 answers 16; 64 bits hold the largest message's result.
std::int64_t Answer(std::uint32_t message) { return std::int64_t{message} * 3 + 1; }

platform::DesktopServer& Server() {
  static platform::DesktopServer* server = [] {
    const std::string runtime = kdfuzz::TheScratch().Path("runtime/x");
    // The runtime folder is set before the server is built, so its socket lies in the scratch
    // folder; dropping "/x" leaves the folder Path created.
    setenv("XDG_RUNTIME_DIR", runtime.substr(0, runtime.size() - 2).c_str(), 1);
    return new platform::DesktopServer(Answer);
  }();
  return *server;
}

platform::FileHandle Connect() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = platform::DesktopSocketPath();
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // Non-blocking, so sends and reads never stall the loop.
  platform::FileHandle fd(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return platform::FileHandle();
  return fd;
}

void Serve(int rounds) {
  for (int i = 0; i < rounds; ++i) Server().HandleReady();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kdfuzz::Check(Server().Listening(), "the server listens");
  FuzzedDataProvider input(data, size);
  std::vector<platform::FileHandle> connections(MaxConnections);
  while (input.remaining_bytes() > 0) {
    // Each step picks a slot and an action: connect, send junk, drop the connection, or serve one
    // round.
    platform::FileHandle& connection = connections[input.ConsumeIntegralInRange<size_t>(0, MaxConnections - 1)];
    switch (input.ConsumeIntegralInRange(0, 3)) {
      case 0:
        connection = Connect();
        break;
      case 1:
        if (connection.Get() >= 0) {
          const std::string bytes = input.ConsumeRandomLengthString(24);
          // Neither a closed peer nor a full buffer can stop the run; short or failed sends are
          // part of the input.
          send(connection.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        break;
      case 2:
        connection = platform::FileHandle();
        break;
      default:
        Serve(1);
        break;
    }
  }
  // Dropping every connection and serving four rounds lets the server see the closes before the
  // final request.
  connections.clear();
  Serve(4);

  // A proper request still gets its answer.
  platform::FileHandle client = Connect();
  kdfuzz::Check(client.Get() >= 0, "a new connection is taken");
  // The low bit set keeps the message nonzero.
  const std::uint32_t message = input.ConsumeIntegral<std::uint32_t>() | 1;
  const std::uint32_t request[2] = {Magic, message};
  kdfuzz::Check(send(client.Get(), request, sizeof request, MSG_NOSIGNAL) == sizeof request, "the request is sent");
  struct {
    std::uint32_t Magic;
    std::uint32_t Reserved;
    std::int64_t Result;
  } answer{};
  ssize_t got = -1;
  // Up to 64 rounds, each serving once before a non-blocking read, until anything arrives.
  for (int round = 0; round < 64 && got <= 0; ++round) {
    Serve(1);
    got = recv(client.Get(), &answer, sizeof answer, MSG_DONTWAIT);
  }
  // A whole answer is 16 bytes: magic, a reserved word and the result.
  kdfuzz::Check(got == sizeof answer, "the answer comes whole");
  kdfuzz::Check(answer.Magic == Magic && answer.Result == Answer(message), "the answer is the handler's");
  return 0;
}
