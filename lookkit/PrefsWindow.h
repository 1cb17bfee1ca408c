#pragma once

#include <string>

#include "lookkit/APanel.h"
#include "toolkit/Form.h"
#include "toolkit/ImageList.h"

// A window of the preference programs: borderless, centred, grey, with chrome drawn by panels
// that follow the window's activation, and gadget images of its own.
//
// The title bar moves the window; while another window of the program is the active one it
// lets every point through (transparent), so the window behind a dialog does not react.
class TPrefsWindow : public tk::Form {
 public:
  explicit TPrefsWindow(tk::Component* owner);

  TAPanel* closebutton = nullptr;
  TAPanel* titlebar = nullptr;
  TAPanel* depthbutton = nullptr;
  TAPanel* APanel1 = nullptr;  // left border
  TAPanel* APanel2 = nullptr;  // right border
  TAPanel* APanel3 = nullptr;  // bottom border
  // The symbol set's images, filled when the window is created.
  tk::ImageList mainiml;

  tk::HitTest NCHitTest(tk::Point screen) override;
  void WMActivate(bool active) override;

 protected:
  // Builds the chrome for the client width the form has now. The close gadget raises
  // closebuttonClick; the depth gadget does nothing.
  void CreateChrome(const std::string& title, int tag);
  virtual void closebuttonClick(tk::Control* Sender) = 0;
};
