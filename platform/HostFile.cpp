#include "platform/HostFile.h"

#include <unistd.h>

namespace platform {

FileHandle::~FileHandle() {
  if (FFd >= 0) close(FFd);
}

bool UserMayWrite(const std::string& hostPath, const struct stat& info) {
  return (info.st_mode & 0222) != 0 && access(hostPath.c_str(), W_OK) == 0;
}

}  // namespace platform
