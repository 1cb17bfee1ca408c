// The base directory where a program runs as built and where it is installed, and the search
// of data in the base directory and then in the installed data directory.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/BaseDirectory.h"
#include "tests/platform/TempDrives.h"

namespace {

namespace fs = std::filesystem;
using kdtest::ScopedEnv;

// Builds directory layouts under the temporary root that TempDrives provides; Host turns a
// root-relative path into a host path.
class BaseDirectoryTest : public kdtest::TempDrives {
 protected:
  // A program directory <Root>/<prefix>/bin/ laid out as an installation.
  std::string InstalledBin(const std::string& prefix = "usr") const {
    // An installation is recognised by <prefix>/share/kestledesk/env/sys/symbols beside
    // <prefix>/bin.
    MakeDir(prefix + "/bin");
    MakeDir(prefix + "/share/kestledesk/env/sys/symbols");
    return Host(prefix + "/bin/");
  }

  // Returns the permission bits, including set-id and sticky bits, or 0 when stat fails.
  static unsigned Mode(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
  }
};

TEST_F(BaseDirectoryTest, AProgramBesideItsEnvDirectoryRunsWhereBuilt) {
  MakeDir("build/bin/env/sys");
  const std::string bin = Host("build/bin/");
  ScopedEnv data("XDG_DATA_HOME", Host("data"));
  // An env directory beside the program marks a build tree. The program's own directory is the
  // base, and there is no installed data directory.
  EXPECT_TRUE(platform::RunsWhereBuilt(bin));
  EXPECT_EQ(platform::BaseDirOf(bin), bin);
  EXPECT_EQ(platform::InstalledDataDirOf(bin), "");
  // XDG_DATA_HOME is set so the test can show that a built program creates nothing there.
  EXPECT_FALSE(fs::exists(Host("data")));  // nothing is made for the user
}

TEST_F(BaseDirectoryTest, AnEnvFileIsNoBuildTree) {
  // An env entry that is a file does not count as a build tree.
  MakeFile("odd/bin/env", "not a directory");
  EXPECT_FALSE(platform::RunsWhereBuilt(Host("odd/bin/")));
}

TEST_F(BaseDirectoryTest, InstalledTheDataLiesBesideTheProgramsDirectory) {
  const std::string bin = InstalledBin("opt/kd");
  EXPECT_FALSE(platform::RunsWhereBuilt(bin));
  // The installed data lies in share/kestledesk/ under the parent of the program's bin directory.
  EXPECT_EQ(platform::InstalledDataDirOf(bin), Host("opt/kd/share/kestledesk/"));
}

TEST_F(BaseDirectoryTest, InstalledTheBaseIsTheUsersMadeAtTheFirstStart) {
  const std::string bin = InstalledBin();
  ScopedEnv data("XDG_DATA_HOME", Host("home/data"));
  // An installed program's base is $XDG_DATA_HOME/kestledesk/, and env/sys is created under it at
  // the first start.
  EXPECT_EQ(platform::BaseDirOf(bin), Host("home/data/kestledesk/"));
  EXPECT_TRUE(fs::is_directory(Host("home/data/kestledesk/env/sys")));
  // Directories it makes are the user's alone.
  EXPECT_EQ(Mode(Host("home/data")), 0700u);
  EXPECT_EQ(Mode(Host("home/data/kestledesk/env/sys")), 0700u);
  // A second start finds it and keeps what the user put there.
  MakeFile("home/data/kestledesk/env/sys/varnel.prefs", "SYMBOLSSET=mine\r\n");
  EXPECT_EQ(platform::BaseDirOf(bin), Host("home/data/kestledesk/"));
  EXPECT_EQ(ReadHost(Host("home/data/kestledesk/env/sys/varnel.prefs")), "SYMBOLSSET=mine\r\n");
}

TEST_F(BaseDirectoryTest, AnExistingDataDirectoryKeepsItsMode) {
  MakeDir("shared");
  // A data home that already exists keeps its mode. The trailing slash in XDG_DATA_HOME must not
  // give a doubled separator.
  chmod(Host("shared").c_str(), 0755);
  ScopedEnv data("XDG_DATA_HOME", Host("shared") + "/");
  EXPECT_EQ(platform::UserBaseDir(), Host("shared/kestledesk/"));
  EXPECT_EQ(Mode(Host("shared")), 0755u);
}

TEST_F(BaseDirectoryTest, WithoutAnAbsoluteDataHomeTheHomeDirectorysIsTaken) {
  // An empty or relative XDG_DATA_HOME is ignored in favour of $HOME/.local/share/kestledesk/.
  for (const char* value : {"", "relative/data"}) {
    SCOPED_TRACE(value);
    ScopedEnv data("XDG_DATA_HOME", value);
    ScopedEnv home("HOME", Host("home"));
    EXPECT_EQ(platform::UserBaseDir(), Host("home/.local/share/kestledesk/"));
    EXPECT_TRUE(fs::is_directory(Host("home/.local/share/kestledesk/env/sys")));
  }
}

TEST_F(BaseDirectoryTest, DataIsSoughtInTheBaseFirstThenAmongTheInstalledData) {
  const std::string installed = Host("usr/share/kestledesk/");
  MakeDir("usr/share/kestledesk/env/sys/symbols/classic_set");
  MakeDir("usr/share/kestledesk/env/sys/symbols/both_set");
  MakeFile("usr/share/kestledesk/Tools/ed.exe");
  MakeDir("c/base/env/sys/symbols/both_set");
  MakeDir("c/base/env/sys/symbols/own_set");
  // The base is given in drive-letter form, and the test expects it to reach the directories made
  // under c/base.
  const std::string base = "C:\\base\\";

  // The base's path keeps the backslash form it was given, while the installed one is joined with
  // slashes.
  EXPECT_EQ(platform::DataSearchPaths(base, "env\\sys\\symbols", installed),
            (std::vector<std::string>{"C:\\base\\env\\sys\\symbols",
                                      installed + "env/sys/symbols"}));
  struct Case {
    const char* Relative;
    std::string Found;
  };
  // The base wins when both hold the path. When neither holds it, the path is named in the base as
  // if it were there.
  const Case cases[] = {
      {"env\\sys\\symbols\\own_set", base + "env\\sys\\symbols\\own_set"},
      {"env\\sys\\symbols\\both_set", base + "env\\sys\\symbols\\both_set"},  // the user's wins
      {"env\\sys\\symbols\\classic_set", installed + "env/sys/symbols/classic_set"},
      {"Tools\\ed.exe", installed + "Tools/ed.exe"},
      {"env\\sys\\symbols\\no_set", base + "env\\sys\\symbols\\no_set"},  // named where missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Relative);
    EXPECT_EQ(platform::FindDataPath(base, c.Relative, installed), c.Found);
  }
}

TEST_F(BaseDirectoryTest, WhereBuiltOnlyTheBaseIsSought) {
  MakeFile("usr/share/kestledesk/Tools/ed.exe");
  // A base without a trailing separator gets exactly one.
  EXPECT_EQ(platform::DataSearchPaths(Host("bin"), "Tools\\ed.exe", ""),
            std::vector<std::string>{Host("bin") + "\\Tools\\ed.exe"});
  // A base that already ends in a separator gets none added, and the relative part is appended
  // unchanged.
  EXPECT_EQ(platform::FindDataPath(Host("bin/"), "Tools\\ed.exe", ""), Host("bin/Tools\\ed.exe"));
}

}  // namespace
