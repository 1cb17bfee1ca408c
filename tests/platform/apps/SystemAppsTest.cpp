// Content types, default and registered applications, choosing a default, and starting
// applications, in a private XDG tree, each answer checked against GLib's and xdg-utils' own
// command-line tools for the same tree.

#include "platform/apps/SystemApps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/apps/AppLaunch.h"
#include "platform/apps/ContentType.h"
#include "tests/support/XdgAppsTree.h"

namespace {

using ::testing::ElementsAre;
using kdtest::XdgAppsTree;

// The length is given because the literal holds NUL bytes, which would otherwise end the string
// early; the cases expect these bytes to read as image/png.
const std::string PngBytes = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// SetUpTestSuite fills the shared XDG tree once for all tests, while SetUp and TearDown give each
// test a fresh directory for its files.
class SystemAppsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    XdgAppsTree& tree = XdgAppsTree::Get();
    const std::string user = tree.UserData() + "/applications";
    const std::string system = tree.SystemData() + "/applications";
    // The third argument is what follows the recorder on the Exec line; %f, %F and %U pass the
    // files, and the record keeps each argument it got.
    tree.AddEntry(user, "kd-text.desktop", "%f", "Name=Text Recorder\nMimeType=text/plain;\n");
    tree.AddEntry(system, "kd-alt-text.desktop", "%f",
                  "Name=Another Text Recorder\nMimeType=text/plain;\n");
    tree.AddEntry(system, "kd-image.desktop", "%f", "Name=Image Recorder\nMimeType=image/png;\n");
    tree.AddEntry(system, "kd-paper.desktop", "%U", "MimeType=application/pdf;\n");
    // Two CSV handlers and no default among them, so the choosing test picks between them.
    tree.AddEntry(system, "kd-csv-a.desktop", "%f", "MimeType=text/csv;\n");
    tree.AddEntry(system, "kd-csv-b.desktop", "%f", "MimeType=text/csv;\n");
    // The system's choice for plain text is the other recorder, the user's own is the first.
    XdgAppsTree::Write(tree.SystemConfig() + "/mimeapps.list",
                       "[Default Applications]\ntext/plain=kd-alt-text.desktop\n");
    XdgAppsTree::Write(tree.UserConfig() + "/mimeapps.list",
                       "[Default Applications]\ntext/plain=kd-text.desktop\n");
    // Each directory's index is rebuilt once all entries are written.
    tree.UpdateIndex(user);
    tree.UpdateIndex(system);
  }

  void SetUp() override {
    // mkdtemp fills in the Xs in place, so the pattern must be a writable array, not a string
    // literal.
    char pattern[] = "/tmp/kd-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    FDir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(FDir); }

  std::string File(const std::string& name, const std::string& bytes) const {
    const std::string path = FDir + "/" + name;
    XdgAppsTree::Write(path, bytes);
    return path;
  }

  // What "gio mime TYPE" answers for the tree: the default, then the registered applications.
  static std::vector<std::string> GioMime(const std::string& type) {
    // The type is single-quoted for the shell, and 2>&1 folds errors into the text, so an unknown
    // type yields an empty list. The default is the last word of its line; registered ids are the
    // tab-indented lines after "Registered applications" and before "Recommended applications".
    std::istringstream lines(XdgAppsTree::Output("gio mime '" + type + "' 2>&1"));
    std::vector<std::string> answer;
    bool registered = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("Default application for")) answer.push_back(line.substr(line.rfind(' ') + 1));
      if (line.starts_with("Registered applications")) registered = true;
      if (line.starts_with("Recommended applications")) registered = false;
      if (registered && line.starts_with("\t")) answer.push_back(line.substr(1));
    }
    return answer;
  }

  std::string FDir;
};

TEST_F(SystemAppsTest, FilesOpenInTheApplicationGioNamesForTheirType) {
  struct Case {
    const char* Name;
    std::string Bytes;
    const char* Type;
    const char* App;
  };
  // "notes" has no extension and ".dat" says nothing about the content, so their type must come
  // from the bytes.
  const std::vector<Case> cases = {
      {"memo.txt", "Dear Ann,\n", "text/plain", "kd-text.desktop"},
      {"photo.png", PngBytes, "image/png", "kd-image.desktop"},
      // Without an extension, or with one that says nothing, the content decides.
      {"notes", "just some words\n", "text/plain", "kd-text.desktop"},
      {"picture.dat", PngBytes, "image/png", "kd-image.desktop"},
      {"paper.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", "application/pdf", "kd-paper.desktop"},
  };
  XdgAppsTree& tree = XdgAppsTree::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = File(c.Name, c.Bytes);
    const std::string type = platform::ContentTypeOf(path);
    EXPECT_EQ(type, c.Type);
    const std::optional<platform::AppEntry> app = platform::DefaultAppFor(type);
    ASSERT_TRUE(app.has_value());
    EXPECT_EQ(app->Id, c.App);
    ASSERT_FALSE(GioMime(type).empty());
    // gio's first answer is its default, which must be the one DefaultAppFor chose.
    EXPECT_EQ(GioMime(type).front(), app->Id);

    // The record is named after the id without ".desktop"; an earlier one is removed, so
    // WaitForRecord sees only this launch.
    const std::string record = app->Id.substr(0, app->Id.rfind(".desktop"));
    std::filesystem::remove(tree.RecordFile(record));
    // nullopt means the application started.
    EXPECT_EQ(platform::LaunchApp(app->Id, {path}), std::nullopt);
    EXPECT_THAT(tree.WaitForRecord(record), ElementsAre(path));
  }
  // A file that does not exist has no type, so the answer is an empty string.
  EXPECT_EQ(platform::ContentTypeOf(FDir + "/missing.txt"), "");
}

TEST_F(SystemAppsTest, ATypeWithoutApplicationsHasNone) {
  EXPECT_EQ(platform::DefaultAppFor("application/x-kd-nothing"), std::nullopt);
  EXPECT_TRUE(platform::AppsFor("application/x-kd-nothing").empty());
}

TEST_F(SystemAppsTest, TheApplicationsForATypeAreWhatGioListsDefaultFirstThenByName) {
  for (const char* type : {"text/plain", "image/png"}) {
    SCOPED_TRACE(type);
    std::vector<std::string> ids;
    std::vector<std::string> names;
    for (const platform::AppEntry& app : platform::AppsFor(type)) {
      ids.push_back(app.Id);
      names.push_back(app.Name);
    }
    std::vector<std::string> gio = GioMime(type);
    ASSERT_FALSE(gio.empty());
    // gio names the default, then lists it again among the registered ones.
    std::vector<std::string> registered(gio.begin() + 1, gio.end());
    EXPECT_EQ(ids.front(), gio.front());
    std::sort(registered.begin(), registered.end());
    std::vector<std::string> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, registered);
    // After the default, the applications are in order of their Name.
    EXPECT_TRUE(std::is_sorted(names.begin() + 1, names.end()));
  }
  std::vector<std::string> text;
  for (const platform::AppEntry& app : platform::AppsFor("text/plain")) text.push_back(app.Name);
  // For text/plain the user's default comes first, then the other recorder.
  EXPECT_THAT(text, ElementsAre("Text Recorder", "Another Text Recorder"));
}

TEST_F(SystemAppsTest, ADefaultChosenIsWhatXdgMimeAnswers) {
  // xdg-mime is asked before any choice is made; the last check needs only a non-empty answer.
  const std::string before = XdgAppsTree::Output("xdg-mime query default text/csv");
  for (const char* chosen : {"kd-csv-b.desktop", "kd-csv-a.desktop"}) {
    SCOPED_TRACE(chosen);
    // An empty string means success; each choice must then show in xdg-mime, which ends its answer
    // with a newline, in DefaultAppFor and in gio.
    EXPECT_EQ(platform::SetDefaultAppFor("text/csv", chosen), "");
    EXPECT_EQ(XdgAppsTree::Output("xdg-mime query default text/csv"), std::string(chosen) + "\n");
    ASSERT_TRUE(platform::DefaultAppFor("text/csv").has_value());
    EXPECT_EQ(platform::DefaultAppFor("text/csv")->Id, chosen);
    EXPECT_EQ(GioMime("text/csv").front(), chosen);
  }
  // An unknown id gives a message and leaves the last choice, kd-csv-a.desktop, in place.
  EXPECT_NE(platform::SetDefaultAppFor("text/csv", "kd-no-such.desktop"), "");
  EXPECT_EQ(platform::DefaultAppFor("text/csv")->Id, "kd-csv-a.desktop");
  EXPECT_NE(before, "");
}

TEST_F(SystemAppsTest, AnEntryStartsWithItsFilesAsSeparateArgumentsAndLeavesNoChild) {
  XdgAppsTree& tree = XdgAppsTree::Get();
  const std::string entry = FDir + "/launcher.desktop";
  tree.AddEntry(FDir, "launcher.desktop", "--from-entry %F");
  // Names that a shell would take apart stay whole.
  const std::string odd = File("two words; $(touch x) 'q'.txt", "x");
  const std::string plain = File("plain.txt", "y");
  EXPECT_EQ(platform::LaunchDesktopEntry(entry, {odd, plain}), std::nullopt);
  EXPECT_THAT(tree.WaitForRecord("launcher"), ElementsAre("--from-entry", odd, plain));
  EXPECT_FALSE(std::filesystem::exists(FDir + "/x"));
  // waitpid(-1, ..., WNOHANG) returning -1 with ECHILD shows this process has no child left,
  // waited for or not.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(SystemAppsTest, AnEntryThatCannotStartSaysWhichProgramAndWhy) {
  const std::string notRunnable = File("not-runnable", "#!/bin/sh\n");
  struct Case {
    std::string Text;
    platform::StartFailure Expected;
  };
  // A missing Exec program, a missing TryExec program, a file that cannot run, and an entry of
  // another type each name their program and reason; for the Link entry the program is the entry's
  // file name.
  const std::vector<Case> cases = {
      {"[Desktop Entry]\nType=Application\nName=A\nExec=nosuchprogram %f\n",
       {"nosuchprogram", "No such file or directory"}},
      {"[Desktop Entry]\nType=Application\nName=A\nTryExec=nosuchtry\nExec=true\n",
       {"nosuchtry", "No such file or directory"}},
      {("[Desktop Entry]\nType=Application\nName=A\nExec=" + notRunnable + " %f\n"),
       {notRunnable, "Permission denied"}},
      {"[Desktop Entry]\nType=Link\nName=A\nURL=http://localhost/\n",
       {"broken.desktop", "The entry is not an application"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    // Every case overwrites the same file, so the entry's file name in the expected failure is
    // always "broken.desktop".
    const std::string entry = File("broken.desktop", c.Text);
    EXPECT_EQ(platform::LaunchDesktopEntry(entry), c.Expected);
  }
  const std::optional<platform::StartFailure> garbage =
      platform::LaunchDesktopEntry(File("broken.desktop", "not an entry at all"));
  // For text that is no entry, only the program name is fixed; the reason only has to be
  // non-empty.
  ASSERT_TRUE(garbage.has_value());
  EXPECT_EQ(garbage->Program, "broken.desktop");
  EXPECT_NE(garbage->Reason, "");
  // An unknown id fails with that id as the program and "No such file or directory" as the reason.
  EXPECT_EQ(platform::LaunchApp("kd-no-such.desktop", {}),
            (platform::StartFailure{"kd-no-such.desktop", "No such file or directory"}));
}

TEST_F(SystemAppsTest, ADesktopEntryReadsAsTheApplicationItDescribes) {
  XdgAppsTree& tree = XdgAppsTree::Get();
  tree.AddEntry(FDir, "viewer.desktop", "%f", "Name=Viewer\nCategories=Graphics;Viewer;\n");
  // Executable is the recorder's path, taken from Exec; Categories is kept as written, trailing
  // semicolon included; File is the path that was read. Text that is no entry gives nullopt.
  const std::optional<platform::AppEntry> app = platform::ReadDesktopEntry(FDir + "/viewer.desktop");
  ASSERT_TRUE(app.has_value());
  EXPECT_EQ(app->Name, "Viewer");
  EXPECT_EQ(app->Executable, tree.Recorder());
  EXPECT_EQ(app->Categories, "Graphics;Viewer;");
  EXPECT_EQ(app->File, FDir + "/viewer.desktop");
  EXPECT_EQ(platform::ReadDesktopEntry(File("x.desktop", "nonsense")), std::nullopt);
}

}  // namespace
