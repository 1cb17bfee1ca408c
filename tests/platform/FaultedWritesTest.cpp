// Writing and copying into trouble: names at the length limit, a file-size limit, temporary
// files a killed program left, a folder reached again through a bind mount, a name another
// program takes while we write.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/HostFile.h"
#include "platform/ShellCopy.h"
#include "platform/TempFiles.h"
#include "platform/TextFile.h"
#include "tests/platform/TempDrives.h"

namespace {

using ::testing::HasSubstr;
using kdtest::TempDrives;

class FaultedWritesTest : public TempDrives {
 protected:
  // Runs body in a child process; its exit code, or -signal when a signal ended it.
  static int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

  std::vector<std::string> Listing(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host(relative)))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(FaultedWritesTest, FilesOfTheLongestNamesCanBeWritten) {
  for (const size_t length : {238u, 250u, 255u}) {
    const std::string name = std::string(length - 6, 'n') + ".~info";
    ASSERT_EQ(name.size(), length);
    platform::WriteFileAtomic("C:\\" + name, "COMMENT=long\r\n");
    EXPECT_EQ(ReadHost(Host("c/" + name)), "COMMENT=long\r\n");
    platform::WriteFileAtomic("C:\\" + name, "COMMENT=again\r\n");
    EXPECT_EQ(ReadHost(Host("c/" + name)), "COMMENT=again\r\n");
  }
}

TEST_F(FaultedWritesTest, StaleTemporaryFilesAreRemovedWhenTheFolderIsWritten) {
  const auto age = [this](const std::string& relative, int seconds) {
    const timespec when[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Host(relative).c_str(), when, 0), 0);
  };
  MakeFile("c/.kd-4242-7.~tmp", "left by a killed writer");
  age("c/.kd-4242-7.~tmp", 3600);
  MakeFile("c/.kd-4243-1.~tmp", "being written right now");
  MakeFile("c/.kd-notes.~tmp", "not of our pattern");
  age("c/.kd-notes.~tmp", 3600);
  MakeDir("c/.kd-4244-2.~tmp");
  age("c/.kd-4244-2.~tmp", 3600);
  platform::WriteFileAtomic("C:\\a.prefs", "A=1\r\n");
  EXPECT_EQ(Listing("c"), (std::vector<std::string>{".kd-4243-1.~tmp", ".kd-4244-2.~tmp",
                                                    ".kd-notes.~tmp", "a.prefs"}));
}

TEST_F(FaultedWritesTest, TemporaryNamesAreShortAndOfOurPattern) {
  const std::string name = platform::TempFileName(4000000000u);
  EXPECT_LT(name.size(), 40u);
  EXPECT_TRUE(platform::IsTempFileName(name));
  for (const char* other : {".kd-1-2.tmp", ".kd--2.~tmp", ".kd-1-.~tmp", "kd-1-2.~tmp", ".kd-1-2x.~tmp"})
    EXPECT_FALSE(platform::IsTempFileName(other)) << other;
}

// Past a file-size limit the program goes on: the copy fails naming the reason, the atomic write
// fails keeping the old file, and nothing half-written stays behind.
TEST_F(FaultedWritesTest, AFileSizeLimitIsAnErrorNotTheEnd) {
  MakeFile("c/big.bin", std::string(1 << 20, 'b'));
  MakeFile("c/keep.prefs", "A=old\r\n");
  MakeDir("d/into");
  const int result = InChild([] {
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    const platform::CopyResult copy = platform::ShellCopy("C:\\big.bin", "D:\\into");
    if (copy.Ok || copy.Message.find("too large") == std::string::npos) return 3;
    try {
      platform::WriteFileAtomic("C:\\keep.prefs", std::string(1 << 20, 'x'));
      return 4;
    } catch (const platform::EFileError&) {
    }
    return 0;
  });
  EXPECT_EQ(result, 0) << "2: no limit, 3: the copy did not fail, 4: the write did not fail, "
                          "negative: ended by that signal";
  EXPECT_TRUE(Listing("d/into").empty());
  EXPECT_EQ(Listing("c"), (std::vector<std::string>{"big.bin", "keep.prefs"}));
  EXPECT_EQ(ReadHost(Host("c/keep.prefs")), "A=old\r\n");
}

// A copy stopped part way, by an error or by the end of the program, shows nothing under the
// copy's name: a file is there whole or not at all, and a folder never shows half its content.
// A killed copy leaves only its hidden temporary item, of a pattern of our own.
TEST_F(FaultedWritesTest, ACopyCutShortShowsNothingUnderItsName) {
  MakeFile("c/big.bin", std::string(1 << 20, 'b'));
  MakeFile("c/src/a.txt", "small");
  MakeFile("c/src/z.bin", std::string(1 << 20, 'z'));
  const struct {
    const char* Source;
    bool Killed;
  } cases[] = {{"C:\\big.bin", true}, {"C:\\src", true}, {"C:\\big.bin", false}, {"C:\\src", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Source) + (c.Killed ? ", killed" : ", an error"));
    std::filesystem::remove_all(Host("d/into"));
    MakeDir("d/into");
    const int result = InChild([&c] {
      // Past the file-size limit the write raises SIGXFSZ: left at its default, it ends the
      // program in the middle of the copy.
      platform::IgnoreFileSizeSignal();
      if (c.Killed) signal(SIGXFSZ, SIG_DFL);
      const rlimit noCore{0, 0};
      const rlimit limit{64 * 1024, 64 * 1024};
      if (setrlimit(RLIMIT_CORE, &noCore) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
      const platform::CopyResult copy = platform::ShellCopy(c.Source, "D:\\into");
      return copy.Ok ? 3 : 0;
    });
    EXPECT_EQ(result, c.Killed ? -SIGXFSZ : 0) << "2: no limit, 3: copied";
    for (const std::string& name : Listing("d/into")) {
      EXPECT_TRUE(c.Killed) << name;
      EXPECT_TRUE(name.starts_with(".kd-") && name.ends_with(".~part")) << name;
    }
  }
}

// D:\view is the folder C:\src again, mounted a second time: copying C:\src into D:\view\sub
// would copy it into itself.
TEST_F(FaultedWritesTest, CopyIntoItselfThroughABindMountIsRefused) {
  MakeFile("c/src/a.txt", "a");
  MakeDir("c/src/sub");
  MakeDir("d/view");
  const int result = InChild([this] {
    const int flags = geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    if (unshare(flags) != 0) return 2;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 2;
    if (mount(Host("c/src").c_str(), Host("d/view").c_str(), nullptr, MS_BIND, nullptr) != 0) return 2;
    const platform::CopyResult copy = platform::ShellCopy("C:\\src", "D:\\view\\sub");
    if (copy.Ok) return 3;
    if (copy.Message.find("subfolder of the source") == std::string::npos) return 4;
    return std::filesystem::is_empty(Host("c/src/sub")) ? 0 : 5;
  });
  if (result == 2) GTEST_SKIP() << "no bind mounts here";
  EXPECT_EQ(result, 0) << "3: copied, 4: another failure, 5: something was written";
  EXPECT_TRUE(std::filesystem::is_empty(Host("c/src/sub")));
}

// The name is taken by a link to nothing: a look for an existing file does not see it, as it
// would not see a file another program creates right after the look.
TEST_F(FaultedWritesTest, NewFileNeverReplacesWhatTookItsName) {
  std::filesystem::create_symlink(Host("c/nowhere"), Host("c/copy.txt.~info"));
  EXPECT_FALSE(platform::WriteNewFileAtomic("C:\\copy.txt.~info", "COMMENT=mine\r\n"));
  EXPECT_TRUE(std::filesystem::is_symlink(Host("c/copy.txt.~info")));
  EXPECT_FALSE(std::filesystem::exists(Host("c/nowhere")));
  EXPECT_TRUE(platform::WriteNewFileAtomic("C:\\fresh.~info", "COMMENT=mine\r\n"));
  EXPECT_EQ(ReadHost(Host("c/fresh.~info")), "COMMENT=mine\r\n");
  EXPECT_EQ(Listing("c"), (std::vector<std::string>{"copy.txt.~info", "fresh.~info"}));
}

}  // namespace
