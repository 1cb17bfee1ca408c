/*
 * Maps a Windows path to the host and makes one directory there, mode 0777 less the umask.
 */
#include "platform/MakeDirectory.h"

#include <sys/stat.h>

#include <string>

#include "platform/Paths.h"

namespace platform {

bool MakeDirectory(std::string_view path) {
  std::string host = HostPath(path);
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  // Stripping keeps a lone "/", so only an empty mapping fails here.
  if (host.empty()) return false;
  return mkdir(host.c_str(), 0777) == 0;
}

}  // namespace platform
