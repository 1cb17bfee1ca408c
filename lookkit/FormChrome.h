#pragma once

#include <string>

#include "lookkit/APanel.h"
#include "toolkit/Form.h"
#include "toolkit/ImageList.h"

// The chrome of a borderless window: a title row (close gadget, title bar, depth gadget, each
// gadget optional) and border strips at the left, right and bottom edges, all panels of kind
// apkWindowElement that are blue while the window is active and grey while it is not
// (RecolorWindowElements switches them).
struct TChromeSettings {
  std::string Title;
  bool CloseGadget = true;
  bool DepthGadget = true;
  int LeftWidth = 3;
  int RightWidth = 3;
  int BottomHeight = 3;
  // The symbol images of the gadgets; the list must outlive the panels.
  tk::ImageList* Images = nullptr;
  int Tag = 0;
  // Each window keeps the component names its code and its tests know the panels by.
  std::string CloseName = "closebutton";
  std::string TitleName = "titlebar";
  std::string DepthName = "depthbutton";
  std::string LeftName = "APanel1";
  std::string RightName = "APanel2";
  std::string BottomName = "APanel3";
};

// The panels CreateFormChrome made; a gadget the settings left out is null.
struct TFormChrome {
  TAPanel* Close = nullptr;
  TAPanel* Title = nullptr;
  TAPanel* Depth = nullptr;
  TAPanel* Left = nullptr;
  TAPanel* Right = nullptr;
  TAPanel* Bottom = nullptr;
};

// Places the chrome on the form for its current client size. The strips are created first, so
// the title row, painted later, lies over their ends. The title row is 21 pixels high, each
// gadget 24 wide; the title bar fills the rest of the row, left-aligned in the look's form
// font, and stretches with the form as the depth gadget keeps to the right edge; its caption
// is the window's title for other programs too. The gadgets do nothing until the form gives
// them a click handler.
TFormChrome CreateFormChrome(tk::Form& form, const TChromeSettings& settings);

// The extra answers a window's hit test gives beyond moving by the title bar.
struct TChromeHitRules {
  // With the right button held every point is client area, so a right press on the title
  // bar reaches the window's pop-up menu instead of starting a move.
  bool RightButtonMeansClient = false;
  // While another window of the program is the active one every point is transparent, so the
  // window behind a dialog does not react. With the whole program in the background the
  // window still answers, so that a click brings it back.
  bool TransparentWhileOtherIsActive = false;
};

// What a borderless window answers the window system for a screen point: caption over the
// title bar's client rectangle, bottom-right sizing over the sizing gadget when the form has
// one, client area anywhere else, then the rules above in their order.
tk::HitTest ChromeHitTest(const tk::Form& form, const TAPanel* titlebar, tk::Point screenPoint,
                          const TAPanel* sizebox = nullptr, TChromeHitRules rules = {});
