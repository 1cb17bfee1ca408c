#pragma once
// Small helpers over host files shared by the platform's services.

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>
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

// Renames fromHost to toHost unless something exists under toHost: a plain POSIX rename would
// silently destroy it. False with errno set (EEXIST when the name is taken) on failure.
bool RenameWithoutReplacing(const std::string& fromHost, const std::string& toHost);

// Makes a file-size limit (ulimit -f) show as the error EFBIG of the write that passes it
// instead of ending the program with SIGXFSZ. Process-wide and done once; programs started
// later get the default again.
void IgnoreFileSizeSignal();

// Every byte of the regular file at hostPath, read as ReadFileBytes (TextFile.h) promises: opened
// without blocking, nothing but a regular file, at most maxSize bytes. Errors name the file as
// path, the name the caller knows it by. Throws EFileError.
std::string ReadHostFile(const std::string& hostPath, std::string_view path, size_t maxSize);

}  // namespace platform
