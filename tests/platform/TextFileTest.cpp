/*
 * Tests the text file functions on temporary drives. ReadTextLines splits at CR, LF or CRLF and
 * stops at a NUL byte, and WriteTextLines ends every line with CRLF. WriteFileAtomic replaces a
 * file as a whole: it keeps its mode and any symbolic link and leaves no temporary file. Read and
 * write failures throw EFileError, which keeps the path as given and names the file by its host
 * path in its message. ResolveInfoFile finds an existing info file whose suffix differs only in
 * letter case.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "tests/platform/TempDrives.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using kdtest::TempDrives;
using Lines = std::vector<std::string>;

class TextFileTest : public TempDrives {};

TEST_F(TextFileTest, LineEndsAndNul) {
  const struct {
    std::string Bytes;
    Lines Expected;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\n\r", {"a", ""}},
      {"\r\n\r\n", {"", ""}},
      {"\r\r", {"", ""}},
      {"k=v=w \t\r\n", {"k=v=w \t"}},
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},
      {std::string("\0abc", 4), {}},
      {"\xff\xfe\x01=\x80\n", {"\xff\xfe\x01=\x80"}},
  };
  // Traces: "a\n\r" gives "a" then "", since LF ends a and the lone CR ends an empty line. A final
  // terminator adds no empty line. Blanks and tabs are kept. A NUL ends the text, dropping "c" and
  // "d". Other bytes pass unchanged.
  for (const auto& c : cases) {
    MakeFile("c/t.txt", c.Bytes);
    EXPECT_EQ(platform::ReadTextLines("C:\\t.txt"), c.Expected) << testing::PrintToString(c.Bytes);
  }
}

TEST_F(TextFileTest, ReadsVeryLongLines) {
  // A 200000-character line comes back whole, and the CRLF and LF around it still split.
  const std::string longLine(200000, 'x');
  MakeFile("c/long.txt", "a\r\n" + longLine + "\nb");
  EXPECT_THAT(platform::ReadTextLines("C:\\long.txt"), ElementsAre("a", longLine, "b"));
}

// Messages name a file where the user finds it on Linux: its host path, with no Windows
// separators in it; a path no drive maps stays as given.
TEST_F(TextFileTest, ReadingErrorsNameTheFileByItsHostPath) {
  MakeDir("c/folder");
  const struct {
    std::string Path, Shown;
  } cases[] = {{"C:\\missing.prefs", Host("c/missing.prefs")},
               {"C:\\folder", Host("c/folder")},
               {Host("c") + "/env\\sys\\varnel.prefs", Host("c/env/sys/varnel.prefs")},
               {"Q:\\x.prefs", "Q:\\x.prefs"}};
  for (const auto& c : cases) {
    try {
      platform::ReadTextLines(c.Path);
      ADD_FAILURE() << "no error for " << c.Path;
    } catch (const platform::EFileError& error) {
      EXPECT_THAT(error.what(), HasSubstr("\"" + c.Shown + "\""));
      EXPECT_EQ(error.FileName(), c.Path);
    }
  }
}

TEST_F(TextFileTest, UnreadableFileRaisesAnErrorNamingIt) {
  MakeFile("c/secret.prefs", "A=1\n");
  ASSERT_EQ(chmod(Host("c/secret.prefs").c_str(), 0), 0);
  // Permissions do not stop the superuser: read as another user in a child process then.
  const bool switchUser = geteuid() == 0;
  if (switchUser) {
    // The temporary root is made searchable so the switched user reaches the file, and the error
    // comes from the file's own mode.
    ASSERT_EQ(chmod(Root.c_str(), 0755), 0);
  }
  // Forked so the user switch affects only the child; the child ends with _exit, and its exit code
  // tells the parent the outcome.
  const pid_t child = fork();
  if (child == 0) {
    if (switchUser && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    try {
      platform::ReadTextLines("C:\\secret.prefs");
    } catch (const platform::EFileError& error) {
      _exit(std::string(error.what()).find(Host("c/secret.prefs")) != std::string::npos ? 0 : 3);
    }
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: cannot switch user, 3: message lacks the name, 4: no error";
}

TEST_F(TextFileTest, WriteTextLinesEndsEveryLineWithCrLf) {
  // The last line ends with CRLF too, and an empty list writes an empty file.
  platform::WriteTextLines("C:\\out.txt", {"A=1", "", "b"});
  EXPECT_EQ(ReadHost(Host("c/out.txt")), "A=1\r\n\r\nb\r\n");
  platform::WriteTextLines("C:\\out.txt", {});
  EXPECT_EQ(ReadHost(Host("c/out.txt")), "");
}

TEST_F(TextFileTest, AtomicWriteReplacesTheFileAsAWhole) {
  // A file written again at every start skips the wait for the disk, and is replaced all the
  // same.
  for (const platform::FileDurability durability :
       {platform::FileDurability::Durable, platform::FileDurability::RewrittenAtStart}) {
    SCOPED_TRACE(durability == platform::FileDurability::Durable ? "durable" : "rewritten");
    MakeFile("c/f.prefs", "old contents");
    ASSERT_EQ(chmod(Host("c/f.prefs").c_str(), 0640), 0);
    // Opened before the write, so it holds the old file; a replacement that wrote into the same
    // file would change what it reads.
    const int reader = open(Host("c/f.prefs").c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);

    platform::WriteFileAtomic("C:\\f.prefs", "new", durability);

    // A reader that opened the old file keeps reading the old file whole.
    char buffer[64] = {};
    // 12 is the length of "old contents".
    EXPECT_EQ(read(reader, buffer, sizeof buffer), 12);
    EXPECT_STREQ(buffer, "old contents");
    close(reader);
    EXPECT_EQ(ReadHost(Host("c/f.prefs")), "new");
    struct stat info {};
    ASSERT_EQ(stat(Host("c/f.prefs").c_str(), &info), 0);
    // The mode 0640 of the replaced file is kept.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // No temporary file is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host("c")))
      names.push_back(entry.path().filename());
    EXPECT_THAT(names, ElementsAre("f.prefs"));
  }
}

TEST_F(TextFileTest, AtomicWriteKeepsASymbolicLink) {
  MakeFile("d/real.prefs", "old");
  ASSERT_EQ(symlink(Host("d/real.prefs").c_str(), Host("c/link.prefs").c_str()), 0);
  // The new contents go to the link's target, and the link itself stays a link.
  platform::WriteFileAtomic("C:\\link.prefs", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(Host("c/link.prefs")));
  EXPECT_EQ(ReadHost(Host("d/real.prefs")), "new");
}

TEST_F(TextFileTest, AtomicWriteFailuresNameTheFileAndKeepTheOld) {
  MakeFile("c/ro.prefs", "keep");
  ASSERT_EQ(chmod(Host("c/ro.prefs").c_str(), 0444), 0);
  MakeDir("c/dir.prefs");
  const struct {
    std::string Path, Shown;
  } cases[] = {{"C:\\ro.prefs", Host("c/ro.prefs")},
               {"C:\\no\\such\\dir.prefs", Host("c/no/such/dir.prefs")},
               {"C:\\dir.prefs", Host("c/dir.prefs")},
               {"Q:\\x", "Q:\\x"}};
  for (const auto& c : cases) {
    try {
      platform::WriteFileAtomic(c.Path, "new");
      ADD_FAILURE() << "no error for " << c.Path;
    } catch (const platform::EFileError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.Shown));
    }
  }
  // The failed write left the read-only file's old contents.
  EXPECT_EQ(ReadHost(Host("c/ro.prefs")), "keep");
}

TEST_F(TextFileTest, InfoSuffixIsFoundInAnyLetterCase) {
  MakeFile("c/Docs/letter.txt.~INFO", "COMMENT=x\r\n");
  MakeFile("c/Games.~Info");
  // "C:.~info" below is drive-relative, so it is looked up in C:'s current directory, C:\Docs.
  MakeFile("c/Docs/.~iNfO");  // the info file of the volume, in C's current directory
  MakeFile("c/Docs/exact.txt.~info");
  ASSERT_TRUE(platform::SetCurrentDir("C:\\Docs"));
  const struct {
    const char* Asked;
    const char* Found;
  } cases[] = {
      {"C:\\Docs\\letter.txt.~info", "C:\\Docs\\letter.txt.~INFO"},
      {"letter.txt.~Info", "letter.txt.~INFO"},
      {"C:\\Games.~INFO", "C:\\Games.~Info"},
      {"C:.~info", "C:.~iNfO"},
      {"C:\\Docs\\exact.txt.~info", "C:\\Docs\\exact.txt.~info"},
      {"C:\\Docs\\EXACT.txt.~info", "C:\\Docs\\EXACT.txt.~info"},  // only the suffix may differ
      {"C:\\Docs\\new.txt.~INFO", "C:\\Docs\\new.txt.~INFO"},
      {"C:\\Docs\\letter.txt", "C:\\Docs\\letter.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ResolveInfoFile(c.Asked), c.Found) << c.Asked;
  EXPECT_THAT(platform::ReadTextLines(platform::ResolveInfoFile("C:\\Docs\\letter.txt.~info")),
              ElementsAre("COMMENT=x"));
}

TEST_F(TextFileTest, InfoFileCreatedAfterALookupIsFound) {
  MakeFile("c/a.txt");
  // An old directory time lets the lookup remember the directory's info files.
  const timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimes(Host("c").c_str(), old), 0);
  EXPECT_EQ(platform::ResolveInfoFile("C:\\a.txt.~info"), "C:\\a.txt.~info");
  // Made after the first lookup, so the second must not answer from what the first remembered of
  // the directory.
  MakeFile("c/a.txt.~INFO");
  EXPECT_EQ(platform::ResolveInfoFile("C:\\a.txt.~info"), "C:\\a.txt.~INFO");
}

}  // namespace
