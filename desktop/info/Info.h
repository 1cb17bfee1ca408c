#pragma once

#include <string>

#include "lookkit/APanel.h"
#include "lookkit/ListBoxEx.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/ImageList.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Timer.h"

// The Information dialog: an icon's picture, name and kind, protection flags, last-change time,
// comment, default tool and tool types, in a borderless window of the look. "OK" writes the
// comment, default tool, tool types and the Script, Executable and Deletable flags to the icon's
// info file; "Cancel" and the close gadget leave the file as it was. The file's own attributes
// are shown but never changed.
//
// Several dialogs may be open at once, each independent of its icon. A closed dialog is not
// shown again: it frees itself.
class TInformation : public tk::Form {
 public:
  explicit TInformation(tk::Component* owner);
  std::string ClassName() const override { return "TInformation"; }

  // The chrome.
  TAPanel* closebutton = nullptr;
  TAPanel* titlebar = nullptr;
  TAPanel* depthbutton = nullptr;
  TAPanel* APanel1 = nullptr;  // left frame
  TAPanel* APanel2 = nullptr;  // right frame
  TAPanel* APanel3 = nullptr;  // bottom frame

  // Name, kind and picture.
  tk::Label* filename = nullptr;
  TAPanel* APanel4 = nullptr;  // sunken frame around the picture
  tk::Image* Display = nullptr;

  // Protection flags: a label and a check box each.
  tk::Label* Label2 = nullptr;
  TAPanel* script = nullptr;
  tk::Label* Label3 = nullptr;
  TAPanel* archived = nullptr;
  tk::Label* Label4 = nullptr;
  TAPanel* readable = nullptr;
  tk::Label* Label5 = nullptr;
  TAPanel* writable = nullptr;
  tk::Label* Label6 = nullptr;
  TAPanel* executable = nullptr;
  tk::Label* Label7 = nullptr;
  TAPanel* deletable = nullptr;

  tk::Label* lblLastChange = nullptr;
  tk::Label* lastmodify = nullptr;

  tk::Label* Label10 = nullptr;
  TAPanel* APanel11 = nullptr;  // frame of the comment field
  tk::Edit* Comment = nullptr;

  tk::Label* lblDefaultTool = nullptr;
  TAPanel* pnlDefaultTool = nullptr;  // frame of the default-tool field
  tk::Edit* DefaultTool = nullptr;

  // Tool types, with the list's own scroller.
  tk::Label* Label9 = nullptr;
  TAPanel* APanel16 = nullptr;  // frame of the list
  TRichListBox* tooltypes = nullptr;
  tk::Panel* hider = nullptr;     // covers the list's own vertical scroll bar
  TAPanel* APanel12 = nullptr;    // frame of the scroller
  tk::Panel* container = nullptr; // the scroller's trough
  TAPanel* thumb = nullptr;
  TAPanel* btnNew = nullptr;
  TAPanel* btnDel = nullptr;
  TAPanel* tteditcont = nullptr;  // frame of the tool-type field
  tk::Edit* ttedit = nullptr;

  TAPanel* btnOk = nullptr;
  TAPanel* btnCancel = nullptr;

  // The dialog's own gadget images.
  tk::ImageList mainiml;
  tk::Timer* Timer1 = nullptr;

  // The file or drawer described: the icon's directory with a trailing backslash, then its
  // name (a drawer's path ends with a backslash).
  std::string FFilePath;

  // Reads the info file of FFilePath into the fields; without one they keep their state, but
  // for Deletable, which is checked with the full menu.
  void LoadInfo();
  // Writes the fields into the info file of FFilePath, keeping every other line.
  void SaveInfo();
  // Sizes and places the thumb from the list.
  void SyncThumb();

  void FormCreate(tk::Control* Sender);
  void closebuttonClick(tk::Control* Sender);
  void btnOkClick(tk::Control* Sender);
  void btnCancelClick(tk::Control* Sender);
  // The click of every check box but the disabled "readable" one.
  void CheckBoxClick(tk::Control* Sender);
  void btnNewClick(tk::Control* Sender);
  void btnDelClick(tk::Control* Sender);
  void tooltypesClick(tk::Control* Sender);
  void tteditKeyPress(tk::Control* Sender, char32_t& Key);
  // With the full menu Enter is "OK" and Escape "Cancel", but for the tool-type field's own.
  void FormKeyPress(tk::Control* Sender, char32_t& Key);
  void tteditExit(tk::Control* Sender);
  void thumbMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift, int X,
                      int Y);
  void thumbMouseMove(tk::Control* Sender, tk::TShiftState Shift, int X, int Y);
  void thumbMouseUp(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift, int X,
                    int Y);
  void Timer1Timer(tk::Timer* Sender);

  // Caption over the title bar; everything else is content, so the dialog cannot be sized.
  tk::HitTest NCHitTest(tk::Point screen) override;
  void WMActivate(bool active) override;

 private:
  // What Enter in the tool-type field does with its text.
  enum class TToolTypeEdit { Adding, Editing };

  void CreateChrome();
  void CreateHeader();
  void CreateFlags();
  void CreateFields();
  void CreateToolTypes();
  void CreateButtons();
  // A framed panel or gadget of the dialog.
  TAPanel* NewPanel(const char* name, TAPanelKind kind, int left, int top, int width, int height);
  // A fixed-size label in white Arial, right-aligned unless said otherwise.
  tk::Label* NewLabel(const char* name, const std::string& caption, int left, int top, int width,
                      int height);
  TAPanel* NewCheckBox(const char* name, int left, int top);
  tk::Edit* NewEdit(const char* name, int left, int top);
  // Hides the tool-type field and disables its frame.
  void EndToolTypeEdit();

  TToolTypeEdit FToolTypeEdit = TToolTypeEdit::Adding;
  // The pointer's y inside the thumb when it was pressed.
  int FThumbGrabY = 0;
};

// Whether a check box of the dialog shows its check mark.
bool IsChecked(const TAPanel& box);
void SetChecked(TAPanel& box, bool checked);

// Creates, fills and shows a new Information dialog for a file or drawer icon (an icon panel
// whose Caption is its name and IconDir its directory), and returns it. The icon is deselected
// first, and its picture is taken as now drawn. Volume icons have no dialog: nothing is shown
// and nullptr returned. An unreadable info file, or a file that has vanished, raises its error
// and no dialog is left behind.
TInformation* ShowInformation(TAPanel& icon);
