/*
 * Starts a program detached by a double fork. The command line is split into words, the program is
 * found either as an explicit path through HostPath or on PATH, and words naming a mapped drive
 * are turned into host paths. The argument vector and working directory are built before forking.
 * The child starts a new session, forks the grandchild and exits at once, and the parent reaps it,
 * so nothing is left to wait for. A close-on-exec pipe carries the errno of a failed exec back to
 * the parent, and end-of-file on it means the exec happened.
 */
#include "platform/ProgramStart.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/DriveMap.h"
#include "platform/HostFile.h"
#include "platform/Paths.h"

extern char** environ;

namespace platform {
namespace {

// True when the first two characters are a letter and a colon naming a drive in the table.
bool IsMappedDrivePath(std::string_view word) {
  return word.size() >= 2 && word[1] == ':' && std::isalpha(static_cast<unsigned char>(word[0])) &&
         DriveTable::Instance().Find(word[0]) != nullptr;
}

std::string TranslateWord(const std::string& word) {
  return IsMappedDrivePath(word) ? HostPath(word) : word;
}

// Only a regular file that this user may execute counts.
bool IsRunnable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program file for the first word; sets error when there is none.
std::string FindProgram(const std::string& word, int& error) {
  // error starts as ENOENT and becomes EACCES once a candidate exists but cannot be run. A later
  // runnable candidate still wins: with PATH "/a:/b", where /a/prog is not executable and /b/prog
  // is, the result is /b/prog.
  error = ENOENT;
  // A word with a separator or a drive prefix is never searched on PATH.
  if (word.find_first_of("/\\") != std::string::npos || IsMappedDrivePath(word)) {
    const std::string host = HostPath(word);
    if (IsRunnable(host)) return host;
    if (!host.empty() && access(host.c_str(), F_OK) == 0) error = EACCES;
    return {};
  }
  const char* path = std::getenv("PATH");
  const std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t pos = 0;
  // The loop runs while pos is no greater than the size, so a trailing empty entry is visited and
  // then skipped.
  while (pos <= dirs.size()) {
    size_t end = dirs.find(':', pos);
    if (end == std::string_view::npos) end = dirs.size();
    std::string dir(dirs.substr(pos, end - pos));
    pos = end + 1;
    if (dir.empty() || dir[0] != '/') continue;  // never the current directory
    const std::string candidate = dir + "/" + word;
    if (IsRunnable(candidate)) return candidate;
    if (access(candidate.c_str(), F_OK) == 0) error = EACCES;
  }
  return {};
}

// False on end-of-file before size bytes arrive, which is how a pipe closed by exec with nothing
// written reads.
bool ReadAll(int fd, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, bytes + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

// Example: say "x ""y""" gives the words say and x "y". A bare "" makes an empty word, because a
// quote alone sets inWord.
std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (size_t i = 0; i < commandLine.size(); ++i) {
    const char c = commandLine[i];
    if (c == '"') {
      if (quoted && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
        word += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

int StartProgram(std::string_view commandLine) {
  const std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.empty()) return EINVAL;
  int error = 0;
  const std::string program = FindProgram(words[0], error);
  if (program.empty()) return error;

  // Everything the children need is prepared here: after fork only plain system calls are made.
  std::vector<std::string> args{words[0]};
  // The first word is passed as typed; only the later words are translated.
  for (size_t i = 1; i < words.size(); ++i) args.push_back(TranslateWord(words[i]));
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Empty when the current drive has no host root.
  const std::string workDir = HostPath(GetCurrentDir());

  // The grandchild reports a failed exec through this pipe; a successful exec closes it.
  int report[2];
  // Close-on-exec means a successful execve closes the grandchild's copy of the write end.
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
  FileHandle readEnd(report[0]);
  FileHandle writeEnd(report[1]);

  const pid_t child = fork();
  if (child < 0) return errno;
  // The child leaves the caller's session, forks and exits. The grandchild is reparented, so the
  // parent waits only for this short-lived child.
  if (child == 0) {
    setsid();
    const pid_t grandchild = fork();
    // Exit status 1 when the second fork fails, which the parent reports as EAGAIN.
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    // Clears the blocked signals and the ignored dispositions the grandchild inherits, which
    // execve would otherwise keep.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    // When the directory is gone the program starts in the one it inherited.
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) errno = 0;
    execve(program.c_str(), argv.data(), environ);
    const int failure = errno;
    [[maybe_unused]] const ssize_t reported = write(writeEnd.Get(), &failure, sizeof failure);
    _exit(127);
  }
  // The parent's own write end must be closed, or the read below would never see end-of-file.
  writeEnd = FileHandle();
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int failure = 0;
  // A whole int means execve failed with that errno. This is checked before the child's status, so
  // an exec error wins over EAGAIN.
  if (ReadAll(readEnd.Get(), &failure, sizeof failure)) return failure;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return EAGAIN;
  return 0;
}

}  // namespace platform
