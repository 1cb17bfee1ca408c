#pragma once
// A running desktop whose switches file asks for the full menu: the screen is rebuilt after
// the file is written, as a rebuild reads the switches again. Helpers answer the requesters
// and text questions the commands ask.

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "desktop/base/DesktopPrefs.h"
#include "desktop/screen/KestledeskProgram.h"
#include "desktop/dialogs/execute1.h"
#include "desktop/dialogs/messagebox1.h"

namespace kdtest {

class FullMenuFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    WriteSwitches("MENU=FULL\r\n");
  }

  // Writes the switches file and rebuilds the desktop, which reads it.
  void WriteSwitches(const std::string& text) {
    std::ofstream(DesktopPrefsFile(), std::ios::binary) << text;
    RebuildDesktop();
    app->ProcessMessages();
    ksScreen = KSScreen;
    menu = dynamic_cast<TScreenMenu*>(ksScreen->ksmenu);
    ASSERT_NE(menu, nullptr);
  }

  template <class T>
  std::vector<T*> Shown() const {
    std::vector<T*> shown;
    for (tk::Form* form : app->Forms())
      if (auto* f = dynamic_cast<T*>(form); f != nullptr && f->Visible()) shown.push_back(f);
    return shown;
  }

  // Answers the next requester with its first button (firstButton) or its second; records its
  // title and body.
  void AnswerRequest(bool firstButton) {
    screen->WhenIdle([this, firstButton] {
      const std::vector<TSimpleRequest*> shown = Shown<TSimpleRequest>();
      ASSERT_EQ(shown.size(), 1u);
      Requests.push_back(shown[0]->titlebar->Caption() + ": " + shown[0]->bodytxt->Caption());
      ClickOn(firstButton ? shown[0]->btnOk : shown[0]->btnCancel);
    });
  }

  // Answers the next text question with text and Enter, or "Cancel" when cancel is set;
  // records the text it proposed.
  void AnswerQuestion(const std::string& text, bool cancel = false) {
    screen->WhenIdle([this, text, cancel] {
      const std::vector<TfrmReadStr*> shown = Shown<TfrmReadStr>();
      ASSERT_EQ(shown.size(), 1u);
      Proposed.push_back(shown[0]->cmdline->Text());
      if (cancel) {
        ClickOn(shown[0]->APanel8);
        return;
      }
      shown[0]->cmdline->SetText(text);
      screen->PressKey(tk::VK_RETURN);
    });
  }

  // Opens a volume's window and makes it the active form.
  TKsWindow& OpenActive(const std::string& root) {
    TKsWindow& window = OpenVolume(root);
    Activate(window);
    return window;
  }

  tk::MenuItem& Item(const char* name) const {
    auto* item = dynamic_cast<tk::MenuItem*>(menu->FindComponent(name));
    if (item == nullptr) throw std::logic_error(std::string("no menu item ") + name);
    return *item;
  }

  std::vector<std::string> Captions(const tk::WinControl& area) const {
    std::vector<std::string> captions;
    for (const TAPanel* icon : IconsIn(area)) captions.push_back(icon->Caption());
    return captions;
  }

  std::vector<std::string> Requests;
  std::vector<std::string> Proposed;
};

}  // namespace kdtest
