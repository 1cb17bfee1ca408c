// Starting files through their info files: the command lines for programs and other files
// with and without tool types and default tool, a started program receiving them, and the
// "Execute a File" prompt for files without an info file.

#include "desktop/commands/OpenFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DesktopMachine.h"
#include "desktop/dialogs/execute1.h"
#include "platform/TextFile.h"
#include "toolkit/Application.h"

namespace {

using ::testing::ElementsAre;

TEST(FileCommandLineTest, FollowsTheInfoFile) {
  struct Case {
    const char* Caption;
    std::vector<std::string> Info;
    const char* Expected;
  };
  const std::vector<Case> cases = {
      // A program gets its tool types, each after a blank; one in parentheses is off.
      {"run.exe", {"TOOLTYPES=(A),B,C"}, "C:\\Tools\\run.exe  B C"},
      {"RUN.EXE", {"TOOLTYPES=B"}, "C:\\Tools\\RUN.EXE  B"},
      // Without tool types the line ends in a blank; a default tool does not count.
      {"run.exe", {"DEFAULTTOOL=C:\\bin\\view"}, "C:\\Tools\\run.exe "},
      {"run.exe", {}, "C:\\Tools\\run.exe "},
      // Any other file goes through its default tool, ".com" included.
      {"letter.txt", {"DEFAULTTOOL=C:\\bin\\view -r", "TOOLTYPES=x y,(off)"},
       "C:\\bin\\view -r C:\\Tools\\letter.txt  x y"},
      {"old.com", {"DEFAULTTOOL=C:\\bin\\view"}, "C:\\bin\\view C:\\Tools\\old.com "},
      // Without a default tool the line starts with a blank: the file itself is the program.
      {"letter.txt", {"COMMENT=no tool"}, " C:\\Tools\\letter.txt "},
      {"noext", {"tooltypes=\"two words\",\"\"", "defaulttool=view"},
       "view C:\\Tools\\noext  two words "},
      {"archive.exe.txt", {"DEFAULTTOOL=view"}, "view C:\\Tools\\archive.exe.txt "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    EXPECT_EQ(FileCommandLine("C:\\Tools", c.Caption, tk::TStringList(c.Info)), c.Expected);
  }
  EXPECT_EQ(FileCommandLine("C:\\", "a.exe", tk::TStringList()), "C:\\a.exe ")
      << "a directory with its backslash gets no second one";
}

TEST(FileCommandLineTest, PathsThatWouldSplitAreQuoted) {
  const tk::TStringList info({"DEFAULTTOOL=view", "TOOLTYPES=B"});
  EXPECT_EQ(FileCommandLine("C:\\My Docs", "a.txt", info), "view \"C:\\My Docs\\a.txt\"  B");
  EXPECT_EQ(FileCommandLine("C:\\x", "say \"hi\".exe", info), "\"C:\\x\\say \"\"hi\"\".exe\"  B");
}

class OpenFileTest : public kdtest::DesktopMachine {
 protected:
  void SetUp() override {
    DesktopMachine::SetUp();
    // The recording program writes each argument on a line of its own, then moves the file
    // into place so that a reader never sees half of it.
    MakeFile("c/bin/record",
             "#!/bin/sh\n"
             "printf '%s\\n' \"$@\" > \"$KD_RECORD.part\"\n"
             "mv \"$KD_RECORD.part\" \"$KD_RECORD\"\n");
    ASSERT_EQ(chmod(Host("c/bin/record").c_str(), 0755), 0);
    FRecord.emplace("KD_RECORD", Host("record.txt"));
    frmReadStr = nullptr;
  }

  // The arguments the recording program was started with (real time).
  std::vector<std::string> Recorded() {
    const std::string path = Host("record.txt");
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(path)) return {"the program did not run"};
    return platform::ReadTextLines(path);
  }

  std::vector<TfrmReadStr*> Prompts() const {
    std::vector<TfrmReadStr*> shown;
    for (tk::Form* form : app->Forms())
      if (auto* d = dynamic_cast<TfrmReadStr*>(form); d != nullptr && d->Visible())
        shown.push_back(d);
    return shown;
  }

 private:
  std::optional<kdtest::ScopedEnv> FRecord;
};

TEST_F(OpenFileTest, AProgramStartsWithItsToolTypes) {
  MakeFile("c/Tools/tool.exe", "#!/bin/sh\nexec \"$KD_RECORDER\" \"$@\"\n");
  ASSERT_EQ(chmod(Host("c/Tools/tool.exe").c_str(), 0755), 0);
  MakeFile("c/Tools/tool.exe.~INFO", "TOOLTYPES=(A),B,C:\\Docs\\x.txt\r\n");
  const kdtest::ScopedEnv recorder("KD_RECORDER", Host("c/bin/record"));
  EXPECT_EQ(StartOrOfferFile("C:\\Tools", "tool.exe"), TFileOpening::Started);
  EXPECT_THAT(Recorded(), ElementsAre("B", Host("c/Docs/x.txt")));
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(OpenFileTest, AProjectStartsThroughItsDefaultTool) {
  MakeFile("c/Docs/letter.txt", "Dear");
  MakeFile("c/Docs/letter.txt.~info", "DEFAULTTOOL=C:\\bin\\record --view\r\nTOOLTYPES=-q\r\n");
  EXPECT_EQ(StartOrOfferFile("C:\\Docs", "letter.txt"), TFileOpening::Started);
  EXPECT_THAT(Recorded(), ElementsAre("--view", Host("c/Docs/letter.txt"), "-q"));
}

TEST_F(OpenFileTest, ANameWithBlanksReachesTheToolAsOneArgument) {
  MakeFile("c/My Docs/a b.txt", "text");
  MakeFile("c/My Docs/a b.txt.~info", "DEFAULTTOOL=C:\\bin\\record\r\n");
  EXPECT_EQ(StartOrOfferFile("C:\\My Docs", "a b.txt"), TFileOpening::Started);
  EXPECT_THAT(Recorded(), ElementsAre(Host("c/My Docs/a b.txt")));
}

TEST_F(OpenFileTest, AFileWithoutInfoFileIsOfferedInAPromptThatStartsWhatItHolds) {
  MakeFile("c/Tools/tool.exe", "#!/bin/sh\n");
  ASSERT_EQ(chmod(Host("c/Tools/tool.exe").c_str(), 0755), 0);
  EXPECT_EQ(StartOrOfferFile("C:\\Tools", "tool.exe"), TFileOpening::Offered);
  app->ProcessMessages();
  std::vector<TfrmReadStr*> prompts = Prompts();
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0]->titlebar->Caption(), "Execute a File");
  EXPECT_EQ(prompts[0]->Label2->Caption(), "Command : ");
  EXPECT_EQ(prompts[0]->Label1->Caption(), "Enter Command and its Arguments");
  EXPECT_EQ(prompts[0]->cmdline->Text(), "C:\\Tools\\tool.exe");
  EXPECT_TRUE(prompts[0]->RunOnOk);

  // A second file opens a second prompt; the user completes it and starts it.
  MakeFile("c/Docs/a b.txt");
  EXPECT_EQ(StartOrOfferFile("C:\\Docs", "a b.txt"), TFileOpening::Offered);
  app->ProcessMessages();
  prompts = Prompts();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[1]->cmdline->Text(), "\"C:\\Docs\\a b.txt\"");
  prompts[1]->cmdline->SetText("C:\\bin\\record " + prompts[1]->cmdline->Text());
  prompts[1]->btnOkClick(prompts[1]->btnOk);
  EXPECT_THAT(Recorded(), ElementsAre(Host("c/Docs/a b.txt")));
}

}  // namespace
