#pragma once
// Small helpers over host files shared by the platform's services.

#include <sys/stat.h>

#include <string>
#include <utility>

namespace platform {

// Owns a file descriptor and closes it when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd = -1) : FFd(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle(FileHandle&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    std::swap(FFd, other.FFd);
    return *this;
  }
  ~FileHandle();
  int Get() const { return FFd; }
  int Release() { return std::exchange(FFd, -1); }

 private:
  int FFd;
};

// Whether the user may change an existing file. A file without any write permission counts as
// read-only even for the superuser, so "read-only" means the same to every user.
bool UserMayWrite(const std::string& hostPath, const struct stat& info);

}  // namespace platform
