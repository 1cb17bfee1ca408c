// Files on the clipboard with the full menu: Ctrl+C and Ctrl+X put the selection there in the
// forms GTK file managers read, Ctrl+V copies or moves what is there into the active drawer
// window, the Delete key deletes; and a drop with Shift held at its release moves.

#include "desktop/commands/FileClipboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FullMenuFixture.h"
#include "desktop/dialogs/Copying.h"
#include "toolkit/UriList.h"

namespace {

using V = std::vector<std::string>;
// The clipboard type that GTK file managers read: a first line "copy" or "cut", then one file URI
// per line.
constexpr const char* Gnome = "x-special/gnome-copied-files";

// Parsing keeps only file URIs, with or without localhost, decodes percent escapes and accepts
// CRLF line ends; a verb alone gives an empty list, and an unknown verb, an empty text or a
// missing verb give nullopt.
TEST(GnomeCopiedFilesTest, TheFirstLineSaysCopyOrCutAndLocalFileUrisFollow) {
  const struct {
    const char* Form;
    std::optional<TClipboardFiles> Files;
  } cases[] = {
      {"copy\nfile:///tmp/a%20b.txt", TClipboardFiles{TClipboardAction::Copy, {"/tmp/a b.txt"}}},
      {"cut\r\nfile:///x\r\nfile://localhost/y\r\n",
       TClipboardFiles{TClipboardAction::Cut, {"/x", "/y"}}},
      {"copy\nhttp://example.org/z\nfile:///w", TClipboardFiles{TClipboardAction::Copy, {"/w"}}},
      {"copy", TClipboardFiles{TClipboardAction::Copy, {}}},
      {"link\nfile:///x", std::nullopt},
      {"", std::nullopt},
      {"file:///x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Form);
    EXPECT_EQ(ParseGnomeCopiedFiles(c.Form), c.Files);
  }
}

// A cut list is offered in three forms, in this order: the GNOME form, a URI list and plain UTF-8
// paths. A space is encoded as %20 and a percent sign as %25, there is no trailing newline, and
// each form reads back as the same paths.
TEST(GnomeCopiedFilesTest, TheFormsOfFilesReadBackAsTheSameFiles) {
  const TClipboardFiles files{TClipboardAction::Cut, {"/home/u/a b.txt", "/home/u/100%.txt"}};
  const tk::ClipboardContent forms = ClipboardFormsOf(files);
  ASSERT_EQ(forms.size(), 3u);
  EXPECT_EQ(forms[0].Type, Gnome);
  EXPECT_EQ(forms[0].Data, "cut\nfile:///home/u/a%20b.txt\nfile:///home/u/100%25.txt");
  EXPECT_EQ(ParseGnomeCopiedFiles(forms[0].Data), files);
  EXPECT_EQ(forms[1].Type, "text/uri-list");
  EXPECT_EQ(tk::LocalPathsOfUriList(forms[1].Data), files.HostPaths);
  EXPECT_EQ(forms[2], (tk::ClipboardForm{"UTF8_STRING", "/home/u/a b.txt\n/home/u/100%.txt"}));
}

// Fixture for the full-menu file commands. a.txt has an info file beside it that is expected to
// travel with it. frmCopying is cleared before and after each test so no test starts with, or
// leaves behind, a copying form.
class FileClipboardTest : public kdtest::FullMenuFixture {
 protected:
  void SetUp() override {
    FullMenuFixture::SetUp();
    frmCopying = nullptr;
    MakeFile("c/a.txt", "alpha");
    MakeFile("c/a.txt.~info", "COMMENT=first");
    MakeFile("c/b.txt", "beta");
    MakeDir("d/Inbox");
  }
  void TearDown() override {
    frmCopying = nullptr;
    FullMenuFixture::TearDown();
  }

  // A key with Ctrl held, in the active form.
  void CtrlKey(int key) {
    // Ctrl is released before messages are processed; the command must have run before the caller
    // asserts.
    screen->KeyDown(tk::VK_CONTROL);
    screen->PressKey(key);
    screen->KeyUp(tk::VK_CONTROL);
    app->ProcessMessages();
  }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }
  std::optional<std::string> Clipboard(const std::string& type) { return screen->ReadClipboard(type); }
};

// Three icons are selected, but the D: volume icon names no file, so only the two files reach the
// clipboard.
TEST_F(FileClipboardTest, CtrlCPutsTheSelectedItemsThereAndCtrlVCopiesThemWithTheirInfoFiles) {
  TKsWindow& c = OpenActive("C:\\");
  Select(IconIn(*c.ScrollBox1, "a.txt"));
  Select(IconIn(*c.ScrollBox1, "b.txt"));
  Select(&Volume("D:\\"));
  CtrlKey('C');
  EXPECT_EQ(Clipboard(Gnome), "copy\nfile://" + Host("c/a.txt") + "\nfile://" + Host("c/b.txt"))
      << "the volume names no item";
  EXPECT_EQ(tk::LocalPathsOfUriList(Clipboard("text/uri-list").value_or("")),
            (V{Host("c/a.txt"), Host("c/b.txt")}));

  TKsWindow& inbox = OpenDrawer(OpenVolume("D:\\"), "Inbox\\");
  Activate(inbox);
  // The paste goes into the active window's directory, here Inbox.
  CtrlKey('V');
  EXPECT_EQ(ReadHost(Host("d/Inbox/a.txt")), "alpha");
  EXPECT_EQ(ReadHost(Host("d/Inbox/a.txt.~info")), "COMMENT=first");
  EXPECT_EQ(ReadHost(Host("d/Inbox/b.txt")), "beta");
  // A copy leaves the originals in place, and the clipboard keeps its copy verb.
  EXPECT_TRUE(Exists("c/a.txt")) << "a copy leaves the original";
  EXPECT_EQ(Captions(*inbox.ScrollBox1), (V{"a.txt", "b.txt"})) << "the window shows them at once";
  EXPECT_EQ(Clipboard(Gnome).value_or("").substr(0, 5), "copy\n") << "a copy may be pasted again";

  // Pasted into their own directory they come as copies beside them.
  Activate(c);
  // Pasting into the source directory itself makes copies with " - Copy" before the extension.
  CtrlKey('V');
  EXPECT_EQ(ReadHost(Host("c/a - Copy.txt")), "alpha");
  EXPECT_NE(IconIn(*c.ScrollBox1, "b - Copy.txt"), nullptr);
  EXPECT_TRUE(Errors.empty()) << Errors.front();
}

// A cut changes nothing on disk until the paste.
TEST_F(FileClipboardTest, CtrlXThenCtrlVMovesTheItemsAndEmptiesTheClipboard) {
  TKsWindow& c = OpenActive("C:\\");
  TKsWindow& inbox = OpenDrawer(OpenVolume("D:\\"), "Inbox\\");
  Activate(c);
  Select(IconIn(*c.ScrollBox1, "a.txt"));
  CtrlKey('X');
  EXPECT_EQ(Clipboard(Gnome), "cut\nfile://" + Host("c/a.txt"));
  EXPECT_TRUE(Exists("c/a.txt")) << "nothing moves before the paste";

  Activate(inbox);
  CtrlKey('V');
  // The paste moves the files together with their info files, updates both windows, and then
  // empties the clipboard.
  EXPECT_FALSE(Exists("c/a.txt"));
  EXPECT_FALSE(Exists("c/a.txt.~info")) << "the info file goes along";
  EXPECT_EQ(ReadHost(Host("d/Inbox/a.txt")), "alpha");
  EXPECT_EQ(ReadHost(Host("d/Inbox/a.txt.~info")), "COMMENT=first");
  EXPECT_EQ(Captions(*inbox.ScrollBox1), V{"a.txt"});
  EXPECT_EQ(IconIn(*c.ScrollBox1, "a.txt"), nullptr) << "both windows come in line";
  EXPECT_EQ(Clipboard(Gnome), std::nullopt);
  EXPECT_TRUE(Errors.empty()) << Errors.front();
}

// The windows of a moved folder and of the folders inside it must not go on showing a path that is
// gone.
TEST_F(FileClipboardTest, TheWindowsOfAMovedFolderAndOfTheFoldersInItClose) {
  MakeFile("c/Docs/Old/letter.txt", "dear");
  TKsWindow& c = OpenActive("C:\\");
  const tk::Ref<TKsWindow> docs(&OpenDrawer(c, "Docs\\"));
  const tk::Ref<TKsWindow> old(&OpenDrawer(*docs.Get(), "Old\\"));
  Activate(c);
  Select(IconIn(*c.ScrollBox1, "Docs\\"));
  CtrlKey('X');
  Activate(OpenVolume("D:\\"));
  CtrlKey('V');
  EXPECT_EQ(ReadHost(Host("d/Docs/Old/letter.txt")), "dear");
  // Ref reads null once a window has been freed, so the check accepts either a freed window or a
  // hidden one.
  for (const tk::Ref<TKsWindow>& window : {docs, old})
    EXPECT_TRUE(window.Get() == nullptr || !window->Visible()) << "a window shows a folder that is gone";
  EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(FileClipboardTest, AnotherProgramsFilesArePastedAndACutOntoATakenNameIsRefused) {
  MakeFile("outside/letter.txt", "from afar");
  MakeFile("d/Inbox/b.txt", "other beta");
  TKsWindow& inbox = OpenDrawer(OpenVolume("D:\\"), "Inbox\\");
  Activate(inbox);

  // A program that gives only the URI list: its files are copied.
  screen->OfferClipboard({{"text/uri-list", tk::FileUriList({Host("outside/letter.txt")})}});
  CtrlKey('V');
  EXPECT_EQ(ReadHost(Host("d/Inbox/letter.txt")), "from afar");
  EXPECT_TRUE(Exists("outside/letter.txt"));

  // A file manager's cut: a taken name stays as it is, and so does the item.
  screen->OfferClipboard({{Gnome, "cut\nfile://" + Host("c/b.txt")}});
  CtrlKey('V');
  EXPECT_EQ(ReadHost(Host("d/Inbox/b.txt")), "other beta");
  EXPECT_EQ(ReadHost(Host("c/b.txt")), "beta");
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "Cannot move \"" + Host("c/b.txt") +
                           "\": An item of that name is already in the destination folder.");
}

TEST_F(FileClipboardTest, TheDeleteKeyRunsDelete) {
  TKsWindow& c = OpenActive("C:\\");
  Select(IconIn(*c.ScrollBox1, "b.txt"));
  // The confirmation is answered yes in advance; Requests records the prompt the Delete command
  // showed.
  AnswerRequest(true);
  screen->PressKey(tk::VK_DELETE);
  app->ProcessMessages();
  EXPECT_EQ(Requests, V{"Delete: Delete 'b.txt'? It goes to the Trash."});
  EXPECT_FALSE(Exists("c/b.txt"));
}

TEST_F(FileClipboardTest, WithoutTheFullMenuTheKeysDoNothing) {
  // With an empty switches file, Ctrl+C, Ctrl+V and Delete each do nothing and no prompt appears.
  WriteSwitches("");
  TKsWindow& c = OpenActive("C:\\");
  Select(IconIn(*c.ScrollBox1, "b.txt"));
  CtrlKey('C');
  EXPECT_EQ(Clipboard(Gnome), std::nullopt);
  screen->OfferClipboard({{Gnome, "copy\nfile://" + Host("c/a.txt")}});
  Activate(OpenVolume("D:\\"));
  CtrlKey('V');
  screen->PressKey(tk::VK_DELETE);
  app->ProcessMessages();
  EXPECT_FALSE(Exists("d/a.txt"));
  EXPECT_TRUE(Exists("c/b.txt"));
  EXPECT_TRUE(Requests.empty());
}

// The windows are placed apart so the path from a.txt to Inbox crosses no other window.
TEST_F(FileClipboardTest, ADropWithShiftHeldAtItsReleaseMovesIntoTheTarget) {
  TKsWindow& c = OpenActive("C:\\");
  TKsWindow& d = OpenVolume("D:\\");
  c.SetBounds(200, 50, 400, 250);
  d.SetBounds(200, 320, 400, 250);
  app->ProcessMessages();
  TAPanel* a = IconIn(*c.ScrollBox1, "a.txt");
  const tk::Point from = a->ClientToScreen({5, 5});
  const tk::Point to = IconIn(*d.ScrollBox1, "Inbox\\")->ClientToScreen({10, 10});
  screen->MoveTo(from.X, from.Y);
  screen->Press();
  // The pointer moves in eight steps, so the drag starts and then reaches Inbox.
  for (int step = 1; step <= 8; ++step)
    screen->MoveTo(from.X + (to.X - from.X) * step / 8, from.Y + (to.Y - from.Y) * step / 8);
  app->ProcessMessages();
  // Shift goes down only after the drag has started; what counts is that it is held at the
  // release.
  screen->KeyDown(tk::VK_SHIFT);
  std::string label;
  // The copying form is visible only while the move runs, so its label is caught at idle time
  // during the release.
  screen->WhenIdle([&label] {
    if (frmCopying.Get() != nullptr && frmCopying->Visible()) label = frmCopying->Label1->Caption();
  });
  screen->Release();
  app->ProcessMessages();
  screen->KeyUp(tk::VK_SHIFT);
  app->ProcessMessages();
  EXPECT_EQ(label, "Now moving : ");
  EXPECT_FALSE(Exists("c/a.txt"));
  EXPECT_FALSE(Exists("c/a.txt.~info"));
  EXPECT_EQ(ReadHost(Host("d/Inbox/a.txt")), "alpha");
  EXPECT_EQ(ReadHost(Host("d/Inbox/a.txt.~info")), "COMMENT=first");
  EXPECT_EQ(IconIn(*c.ScrollBox1, "a.txt"), nullptr) << "the window it left comes in line";
  EXPECT_TRUE(Errors.empty()) << Errors.front();
}

}  // namespace
