// Default tools named by info files from elsewhere: on removable media, on a network volume or
// of another user, the tool starts only after the user agrees, asked once per info file; the
// user's own local info files start their tools without a question.

#include "desktop/commands/ToolTrust.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DesktopMachine.h"
#include "desktop/commands/OpenFile.h"
#include "desktop/dialogs/messagebox1.h"
#include "platform/TextFile.h"
#include "toolkit/Application.h"

namespace {

using ::testing::ElementsAre;

class ToolTrustTest : public kdtest::DesktopMachine {
 protected:
  void SetUp() override {
    DesktopMachine::SetUp();
    MakeFile("c/bin/record", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$KD_RECORD.part\"\n"
                             "mv \"$KD_RECORD.part\" \"$KD_RECORD\"\n");
    ASSERT_EQ(chmod(Host("c/bin/record").c_str(), 0755), 0);
    FRecord.emplace("KD_RECORD", Host("record.txt"));
    // D: is a stick, E: a network share, through the drive-map file that can say so.
    MakeDir("e");
    std::filesystem::create_directories(Root + "/config/kestledesk");
    std::ofstream(Root + "/config/kestledesk/drives")
        << "C=" << Host("c") << "\nD=" << Host("d") << "\nD.type=2\nE=" << Host("e") << "\nE.type=4\n";
    FNoEnv.emplace("KESTLEDESK_DRIVES", std::nullopt);
    platform::ReloadDriveMap();
  }

  void TearDown() override {
    FNoEnv.reset();
    DesktopMachine::TearDown();
  }

  // Opens the file, answering a question with OK when agree holds, else Cancel; the questions
  // asked. The answering step holds nothing of this call, so one left over does no harm.
  std::vector<std::string> Open(const std::string& dir, const std::string& name,
                                TFileOpening expected, bool agree) {
    FAsked.clear();
    FAgree = agree;
    screen->WhenIdle([this] {
      for (tk::Form* form : app->Forms()) {
        auto* r = dynamic_cast<TSimpleRequest*>(form);
        if (r == nullptr || !r->Visible()) continue;
        FAsked.push_back(r->bodytxt->Caption());
        const TAPanel* button = FAgree ? r->btnOk : r->btnCancel;
        const tk::Point p = button->ClientToScreen({10, 10});
        screen->Click(p.X, p.Y);
      }
    });
    EXPECT_EQ(StartOrOfferFile(dir, name), expected) << dir << "\\" << name;
    app->ProcessMessages();
    return FAsked;
  }

  bool Ran() {
    const std::string path = Host("record.txt");
    for (int i = 0; i < 300 && !std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool ran = std::filesystem::exists(path);
    std::filesystem::remove(path);
    return ran;
  }

 private:
  std::optional<kdtest::ScopedEnv> FRecord;
  std::optional<kdtest::ScopedEnv> FNoEnv;
  std::vector<std::string> FAsked;
  bool FAgree = false;
};

TEST_F(ToolTrustTest, ToolFromRemovableMediaStartsOnlyAfterOkAskedOnce) {
  MakeFile("d/letter.txt", "Dear");
  MakeFile("d/letter.txt.~info", "DEFAULTTOOL=C:\\bin\\record\r\n");
  EXPECT_THAT(Open("D:\\", "letter.txt", TFileOpening::Started, true),
              ElementsAre("Open letter.txt with C:\\bin\\record? The info file comes from removable media."));
  EXPECT_TRUE(Ran());
  EXPECT_THAT(Open("D:\\", "letter.txt", TFileOpening::Started, false), ElementsAre());
  EXPECT_TRUE(Ran());
}

TEST_F(ToolTrustTest, CancelIsRememberedForTheInfoFile) {
  MakeFile("e/Docs/a.txt", "a");
  MakeFile("e/Docs/a.txt.~info", "DEFAULTTOOL=sh\r\n");
  MakeFile("e/Docs/b.txt", "b");
  MakeFile("e/Docs/b.txt.~info", "DEFAULTTOOL=sh\r\n");
  EXPECT_THAT(Open("E:\\Docs", "a.txt", TFileOpening::Declined, false),
              ElementsAre("Open a.txt with sh? The info file comes from a network volume."));
  EXPECT_THAT(Open("E:\\Docs", "a.txt", TFileOpening::Declined, true), ElementsAre());
  // Another info file is asked about on its own.
  EXPECT_EQ(Open("E:\\Docs", "b.txt", TFileOpening::Declined, false).size(), 1u);
  EXPECT_FALSE(Ran());
}

TEST_F(ToolTrustTest, OwnLocalInfoFilesAndProgramsAreNotAsked) {
  MakeFile("c/Docs/letter.txt", "Dear");
  MakeFile("c/Docs/letter.txt.~info", "DEFAULTTOOL=C:\\bin\\record\r\n");
  EXPECT_THAT(Open("C:\\Docs", "letter.txt", TFileOpening::Started, false), ElementsAre());
  EXPECT_TRUE(Ran());
  // Without a default tool there is nothing to ask about.
  MakeFile("d/plain.txt", "x");
  MakeFile("d/plain.txt.~info", "COMMENT=no tool\r\n");
  EXPECT_THAT(Open("D:\\", "plain.txt", TFileOpening::Started, false), ElementsAre());
}

TEST_F(ToolTrustTest, InfoFileOfAnotherUserIsAskedAbout) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  MakeFile("c/Docs/gift.txt", "x");
  MakeFile("c/Docs/gift.txt.~info", "DEFAULTTOOL=C:\\bin\\record\r\n");
  ASSERT_EQ(chown(Host("c/Docs/gift.txt.~info").c_str(), 65534, 65534), 0);
  EXPECT_EQ(InfoFileOrigin("C:\\Docs\\gift.txt.~info"), TInfoOrigin::OtherUser);
  EXPECT_THAT(Open("C:\\Docs", "gift.txt", TFileOpening::Declined, false),
              ElementsAre("Open gift.txt with C:\\bin\\record? The info file belongs to another user."));
  EXPECT_FALSE(Ran());
}

}  // namespace
