#pragma once
// A running desktop whose files open through the system: the desktop's temporary machine, with
// the user's and the system's XDG directories in the process's private tree of applications
// (XdgAppsTree.h), where desktop entries record how they were started. Errors the desktop
// shows are recorded; the switches file is written by each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/base/DesktopPrefs.h"
#include "desktop/dialogs/execute1.h"
#include "desktop/dialogs/messagebox1.h"
#include "tests/support/XdgAppsTree.h"

namespace kdtest {

class SystemOpenFixture : public DesktopTest {
 protected:
  static void SetUpTestSuite() {
    XdgAppsTree& tree = XdgAppsTree::Get();
    const std::string apps = tree.SystemData() + "/applications";
    tree.AddEntry(apps, "kd-editor.desktop", "%f", "MimeType=text/plain;\nCategories=Utility;\n");
    tree.AddEntry(apps, "kd-notepad.desktop", "%f", "MimeType=text/plain;\nCategories=Office;\n");
    tree.AddEntry(apps, "kd-viewer.desktop", "%f", "MimeType=image/png;\nCategories=Graphics;\n");
    tree.AddEntry(apps, "kd-reader.desktop", "%U", "MimeType=application/pdf;\nCategories=Office;\n");
    tree.AddEntry(apps, "kd-animator.desktop", "%f", "MimeType=image/gif;\n");
    tree.AddEntry(apps, "kd-gallery.desktop", "%f", "MimeType=image/gif;\nName=A Gallery\n");
    XdgAppsTree::Write(tree.SystemConfig() + "/mimeapps.list",
                       "[Default Applications]\ntext/plain=kd-editor.desktop\n");
    tree.UpdateIndex(apps);
  }

  void SetUp() override {
    DesktopTest::SetUp();
    XdgAppsTree& tree = XdgAppsTree::Get();
    tree.ForgetRecords();
    // GLib keeps the user's directories it first saw: every test uses the tree's.
    FDataHome.emplace("XDG_DATA_HOME", tree.UserData());
    FConfigHome.emplace("XDG_CONFIG_HOME", tree.UserConfig());
    app->OnException = [this](const std::exception& e) { Errors.emplace_back(e.what()); };
    frmReadStr = nullptr;
  }

  void TearDown() override {
    program.reset();
    frmReadStr = nullptr;
    DesktopPrefs = TDesktopPrefs{};
    std::filesystem::remove_all(XdgAppsTree::Get().UserConfig() + "/kestledesk");
    FConfigHome.reset();
    FDataHome.reset();
    DesktopTest::TearDown();
  }

  static void WriteSwitches(const std::string& text) {
    XdgAppsTree::Write(DesktopPrefsFile(), text);
    LoadDesktopPrefs();
  }

  // The record the entry "kd-editor" and the like leave when started, once there (real time).
  static std::vector<std::string> Record(const std::string& entry) {
    return XdgAppsTree::Get().WaitForRecord(entry);
  }
  static bool Recorded(const std::string& entry) {
    return std::filesystem::exists(XdgAppsTree::Get().RecordFile(entry));
  }
  static void ForgetRecord(const std::string& entry) {
    std::filesystem::remove(XdgAppsTree::Get().RecordFile(entry));
  }

  std::vector<TfrmReadStr*> Prompts() const {
    std::vector<TfrmReadStr*> shown;
    for (tk::Form* form : app->Forms())
      if (auto* d = dynamic_cast<TfrmReadStr*>(form); d != nullptr && d->Visible()) shown.push_back(d);
    return shown;
  }

  // Answers every requester that shows while the loop idles, OK when agree holds, else Cancel,
  // and keeps its text.
  void AnswerRequests(bool agree) {
    FAgree = agree;
    screen->WhenIdle([this] {
      for (tk::Form* form : app->Forms()) {
        auto* r = dynamic_cast<TSimpleRequest*>(form);
        if (r == nullptr || !r->Visible()) continue;
        Asked.push_back(r->bodytxt->Caption());
        const TAPanel* button = FAgree ? r->btnOk : r->btnCancel;
        const tk::Point p = button->ClientToScreen({10, 10});
        screen->Click(p.X, p.Y);
      }
    });
  }

  std::vector<std::string> Errors;
  std::vector<std::string> Asked;

 private:
  std::optional<ScopedEnv> FDataHome;
  std::optional<ScopedEnv> FConfigHome;
  bool FAgree = false;
};

}  // namespace kdtest
