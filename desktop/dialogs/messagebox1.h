#pragma once

#include <string>
#include <string_view>

#include "lookkit/APanel.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"

// The requester: a title, a body text wrapped to the window and one or two buttons, answered
// with 1 (the first button) or 2 (the second). It is drawn in the look without frame styles and
// moved by its title bar.
class TSimpleRequest : public tk::Form {
 public:
  explicit TSimpleRequest(tk::Component* owner);
  std::string ClassName() const override { return "TSimpleRequest"; }

  TAPanel* APanel1 = nullptr;
  TAPanel* APanel2 = nullptr;
  TAPanel* APanel3 = nullptr;
  TAPanel* titlebar = nullptr;
  TAPanel* bodyborder = nullptr;
  tk::Label* bodytxt = nullptr;
  TAPanel* btnOk = nullptr;
  TAPanel* btnCancel = nullptr;

  void btnOkClick(tk::Control* Sender);
  void btnCancelClick(tk::Control* Sender);

  tk::HitTest NCHitTest(tk::Point screen) override;
  void WMActivate(bool active) override;
};

// Asks in a new requester at the top-left of the screen and waits for the answer while the
// program goes on handling its messages, so other windows stay usable and other requesters may
// open meanwhile; each call waits for and frees its own. Returns 1 for the first button, 2 for
// the second. An empty caption hides its button; a lone first button is centred. Closing the
// requester in any other way answers 2.
int ShowRequest(const std::string& Title, const std::string& Body, const std::string& FirstCaption,
                const std::string& SecondCaption);

// The credit line of the "About..." requester.
inline constexpr std::string_view AboutCredit = "Written by the Kestledesk team";

// The quit question of the screen: true when the user answered "OK".
bool AskQuit();

// The "About..." requester: the program's name and version, a blank line and the credit line,
// with one "Ok" button.
void ShowAbout();
