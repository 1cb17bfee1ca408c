// The Information dialog: its controls, filling it from an icon, and its info file.

#include "desktop/info/Info.h"

#include "desktop/base/DesktopPrefs.h"
#include "desktop/base/DialogKeys.h"
#include "desktop/base/PathEnds.h"
#include "desktop/info/FileInfo.h"
#include "desktop/info/InfoFile.h"
#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/FormChrome.h"
#include "lookkit/IconKind.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookControls.h"
#include "lookkit/LookFonts.h"
#include "lookkit/LookPrefs.h"
#include "lookkit/SymbolSets.h"
#include "toolkit/Application.h"
#include "toolkit/ScrollBarView.h"

namespace {

// Client size of the dialog; every control below sits at a fixed pixel position inside it, e.g.
// the bottom row at top 356 with height 25 ends at 381, within 395.
constexpr int DialogWidth = 448;
constexpr int DialogHeight = 395;

// The icon's rectangle as its form last painted it: image and border, without the label below.
tk::Bitmap IconPicture(const TAPanel& icon) {
  // Without a parent form nothing is copied and the bitmap comes back as constructed; callers
  // treat an empty picture separately.
  tk::Bitmap picture(icon.Width(), icon.Height());
  if (const tk::Form* form = icon.ParentForm()) {
    // The icon's origin in form coordinates picks the same rectangle out of the form's painted
    // picture, so the copy matches what is on screen.
    const tk::Point origin = icon.OriginInForm();
    picture.Canvas().CopyRect(picture.BoundsRect(), form->Picture(),
                              tk::Rect::FromSize(origin.X, origin.Y, icon.Width(), icon.Height()));
  }
  return picture;
}

}  // namespace

// A look check box holds no state of its own: it counts as checked exactly when it shows the
// symCheck image, and SetChecked clears the image with -1.
bool IsChecked(const TAPanel& box) { return box.ImageIndex() == symCheck; }

void SetChecked(TAPanel& box, bool checked) { box.SetImageIndex(checked ? symCheck : -1); }

TInformation::TInformation(tk::Component* owner)
    : tk::Form(owner), mainiml(SymbolCellSize, SymbolCellSize) {
  WindowType = tk::WindowIdentity::Type::Dialog;
  Name = "Information";
  SetCaption("Information");
  SetClientSize(DialogWidth, DialogHeight);
  SetColor(clLookGrey);
  SetFont(LookFormFont());
  Position = tk::poScreenCenter;
  // A closed dialog is never shown again, so it does not stay around.
  OnClose = [](tk::Control*, tk::TCloseAction& action) { action = tk::caFree; };

  // Order matters: CreateToolTypes sets tab orders on Comment and DefaultTool, so CreateFields
  // must run first, and FormCreate runs last because it sizes hider from the finished list.
  CreateChrome();
  CreateHeader();
  CreateFlags();
  CreateFields();
  CreateToolTypes();
  CreateButtons();

  Timer1 = tk::New<tk::Timer>(this);
  Timer1->Name = "Timer1";
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this](tk::Timer* sender) { Timer1Timer(sender); };

  // With KeyPreview the form sees each key before the focused control, so FormKeyPress can take
  // Enter and Escape away from the edits.
  KeyPreview = true;
  OnKeyPress = [this](tk::Control* sender, char32_t& key) { FormKeyPress(sender, key); };

  FormCreate(this);
}

// Every look panel is both owned and parented by the dialog, so it is freed with it.
TAPanel* TInformation::NewPanel(const char* name, TAPanelKind kind, int left, int top, int width,
                                int height) {
  return NewLookPanel(this, this, name, tk::Rect::FromSize(left, top, width, height), kind);
}

// Labels have a fixed size, right-aligned white text by default; value labels such as filename and
// lastmodify override alignment and colour after creation.
tk::Label* TInformation::NewLabel(const char* name, const std::string& caption, int left, int top,
                                  int width, int height) {
  auto* label = tk::New<tk::Label>(this);
  label->Name = name;
  label->SetParent(this);
  label->SetAutoSize(false);
  label->SetBounds(left, top, width, height);
  label->SetAlignment(tk::taRightJustify);
  label->SetFont(LookFormFont(tk::clWhite));
  label->SetCaption(caption);
  return label;
}

// The box draws its check from mainiml, so the image index SetChecked sets resolves in the
// dialog's symbol set.
TAPanel* TInformation::NewCheckBox(const char* name, int left, int top) {
  TAPanel* box = NewPanel(name, apkCheckbox, left, top, 25, 25);
  box->SetImages(&mainiml);
  box->OnClick = [this](tk::Control* sender) { CheckBoxClick(sender); };
  return box;
}

// The edit is borderless and grey and sits 3 pixels inside a textbox panel created at the same
// spot, e.g. Comment at (131, 183) in APanel11 at (128, 181).
tk::Edit* TInformation::NewEdit(const char* name, int left, int top) {
  auto* edit = tk::New<tk::Edit>(this);
  edit->Name = name;
  edit->SetParent(this);
  edit->SetBounds(left, top, 281, 21);
  edit->SetBorderStyle(tk::bsNone);
  edit->SetColor(clLookGrey);
  return edit;
}

void TInformation::CreateChrome() {
  const TFormChrome chrome =
      CreateFormChrome(*this, {.Title = "Information Window", .Images = &mainiml});
  APanel1 = chrome.Left;
  APanel2 = chrome.Right;
  APanel3 = chrome.Bottom;
  closebutton = chrome.Close;
  titlebar = chrome.Title;
  depthbutton = chrome.Depth;
  closebutton->OnClick = [this](tk::Control* sender) { closebuttonClick(sender); };
}

void TInformation::CreateHeader() {
  filename = NewLabel("filename", "", 8, 32, 433, 17);
  filename->SetAlignment(tk::taCenter);
  filename->SetLayout(tk::tlBottom);
  filename->SetFontColor(tk::clBlack);

  // APanel4 is an inverted frame 8 pixels wider on each side than Display (176 vs 184, width 97 vs
  // 81).
  APanel4 = NewPanel("APanel4", apkStd, 176, 56, 97, 89);
  APanel4->SetInverted(true);

  Display = tk::New<tk::Image>(this);
  Display->Name = "Display";
  Display->SetParent(this);
  Display->SetBounds(184, 64, 81, 73);
}

void TInformation::CreateFlags() {
  Label2 = NewLabel("Label2", "Script", 328, 24, 73, 25);
  script = NewCheckBox("script", 408, 24);
  Label3 = NewLabel("Label3", "Archived", 328, 49, 73, 25);
  archived = NewCheckBox("archived", 408, 49);
  Label4 = NewLabel("Label4", "Readable", 328, 74, 73, 25);
  readable = NewCheckBox("readable", 408, 74);
  // Readable has no click handler and is checked and disabled, so it always shows checked;
  // SaveInfo does not read it.
  readable->OnClick = nullptr;
  SetChecked(*readable, true);
  readable->SetEnabled(false);
  Label5 = NewLabel("Label5", "Writable", 328, 99, 73, 25);
  writable = NewCheckBox("writable", 408, 99);
  Label6 = NewLabel("Label6", "Executable", 328, 124, 73, 25);
  executable = NewCheckBox("executable", 408, 124);
  Label7 = NewLabel("Label7", "Deletable", 328, 149, 73, 25);
  deletable = NewCheckBox("deletable", 408, 149);
}

void TInformation::CreateFields() {
  lblLastChange = NewLabel("lblLastChange", "Last changed : ", 16, 157, 105, 25);
  lastmodify = NewLabel("lastmodify", "", 128, 157, 209, 25);
  lastmodify->SetAlignment(tk::taLeftJustify);
  lastmodify->SetFontColor(tk::clBlack);

  Label10 = NewLabel("Label10", "Comment : ", 16, 183, 105, 25);
  APanel11 = NewPanel("APanel11", apkTextbox, 128, 181, 289, 25);
  Comment = NewEdit("Comment", 131, 183);

  lblDefaultTool = NewLabel("lblDefaultTool", "Default tool : ", 16, 215, 105, 25);
  pnlDefaultTool = NewPanel("pnlDefaultTool", apkTextbox, 128, 213, 289, 25);
  // The default tool field stays disabled and its edit hidden unless ShowInformation finds a
  // project icon.
  pnlDefaultTool->SetEnabled(false);
  DefaultTool = NewEdit("DefaultTool", 131, 215);
  DefaultTool->Hide();
}

void TInformation::CreateToolTypes() {
  Label9 = NewLabel("Label9", "Tool Types : ", 16, 247, 105, 25);
  APanel16 = NewPanel("APanel16", apkListbox, 128, 245, 272, 76);

  tooltypes = NewLookListBox(this, "tooltypes", tk::Rect::FromSize(131, 248, 267, 70));
  tooltypes->OnClick = [this](tk::Control* sender) { tooltypesClick(sender); };

  // hider gets its bounds only in FormCreate, once the list's final position is known.
  hider = tk::New<tk::Panel>(this);
  hider->Name = "hider";
  hider->SetParent(this);
  hider->SetBevelOuter(tk::bvNone);
  hider->SetColor(clLookGrey);

  // The thumb track sits right of the list; container, inset 3 pixels, holds the thumb, which
  // fills it.
  APanel12 = NewPanel("APanel12", apkThumbContainer, 400, 245, 17, 76);
  container = tk::New<tk::Panel>(this);
  container->Name = "container";
  container->SetParent(this);
  container->SetBevelOuter(tk::bvNone);
  container->SetColor(clLookGrey);
  container->SetBounds(403, 248, 11, 71);

  thumb = tk::New<TAPanel>(this);
  thumb->Name = "thumb";
  thumb->Kind = apkThumb;
  thumb->SetParent(container);
  thumb->SetAlign(tk::alClient);
  thumb->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton button, tk::TShiftState shift,
                              int x, int y) { thumbMouseDown(sender, button, shift, x, y); };
  thumb->OnMouseMove = [this](tk::Control* sender, tk::TShiftState shift, int x, int y) {
    thumbMouseMove(sender, shift, x, y);
  };
  thumb->OnMouseUp = [this](tk::Control* sender, tk::TMouseButton button, tk::TShiftState shift,
                            int x, int y) { thumbMouseUp(sender, button, shift, x, y); };

  // The tool-type edit starts hidden; FormKeyPress treats its visibility as an edit in progress.
  tteditcont = NewPanel("tteditcont", apkTextbox, 128, 325, 289, 25);
  tteditcont->SetEnabled(false);
  ttedit = NewEdit("ttedit", 131, 327);
  ttedit->Hide();
  ttedit->OnKeyPress = [this](tk::Control* sender, char32_t& key) { tteditKeyPress(sender, key); };
  ttedit->OnExit = [this](tk::Control* sender) { tteditExit(sender); };

  Comment->SetTabOrder(0);
  DefaultTool->SetTabOrder(1);
  ttedit->SetTabOrder(2);
  tooltypes->SetTabOrder(3);
}

void TInformation::CreateButtons() {
  // Field is a reference to the member pointer, so the loop stores each created panel straight
  // into btnNew, btnDel, btnOk or btnCancel.
  struct Button {
    TAPanel*& Field;
    const char* Name;
    const char* Caption;
    int Left;
    int Top;
    int Width;
    void (TInformation::*Click)(tk::Control*);
  };
  const Button buttons[] = {
      {btnNew, "btnNew", "New", 21, 325, 49, &TInformation::btnNewClick},
      {btnDel, "btnDel", "Del", 72, 325, 49, &TInformation::btnDelClick},
      {btnOk, "btnOk", "OK", 21, 356, 100, &TInformation::btnOkClick},
      {btnCancel, "btnCancel", "Cancel", 312, 356, 105, &TInformation::btnCancelClick},
  };
  for (const Button& b : buttons) {
    TAPanel* button = NewPanel(b.Name, apkButton, b.Left, b.Top, b.Width, 25);
    button->IsButton = true;
    button->SetDoubleBorder(true);
    button->SetAlignment(tk::taCenter);
    button->SetCaption(b.Caption);
    // The member-function pointer is captured by value and called on this, giving each button its
    // own handler.
    button->OnClick = [this, click = b.Click](tk::Control* sender) { (this->*click)(sender); };
    b.Field = button;
  }
  // Del starts disabled; nothing is selected in the tool-type list yet.
  btnDel->SetEnabled(false);
}

void TInformation::FormCreate(tk::Control*) {
  // The symbol set is loaded here, before the first paint, because the check boxes and chrome take
  // their images from mainiml.
  LoadSymbolSet(mainiml, LookPrefs.SymbolsSet);
  ApplyFrameStyles(*this);
  // The list keeps its own vertical scroll bar; hider covers it, so the thumb is the only
  // scroller the user sees.
  hider->SetBounds(tooltypes->Left() + tooltypes->Width() - tk::ScrollBarSize, tooltypes->Top(),
                   tk::ScrollBarSize, tooltypes->Height());
}

tk::HitTest TInformation::NCHitTest(tk::Point screen) {
  return ChromeHitTest(*this, titlebar, screen);
}

void TInformation::WMActivate(bool active) {
  tk::Form::WMActivate(active);
  RecolorWindowElements(*this, active);
}

void TInformation::closebuttonClick(tk::Control*) { Close(); }

void TInformation::btnCancelClick(tk::Control*) { Close(); }

void TInformation::btnOkClick(tk::Control*) {
  // A failed write leaves the dialog open with the user's values; the error reaches the
  // application's error box.
  SaveInfo();
  Close();
}

void TInformation::FormKeyPress(tk::Control*, char32_t& Key) {
  switch (DialogAnswerOf(Key)) {
    case TDialogAnswer::Ok:
      // Enter in the tool-type field takes its text into the list.
      if (ActiveControl() == ttedit) return;
      // Clearing Key keeps Enter from reaching the focused control after OK has been handled.
      Key = 0;
      btnOkClick(btnOk);
      return;
    case TDialogAnswer::Cancel:
      // An open tool-type field is dropped first, as leaving it would; the dialog stays.
      Key = 0;
      if (ttedit->Visible())
        EndToolTypeEdit();
      else
        btnCancelClick(btnCancel);
      return;
    case TDialogAnswer::None:
      return;
  }
}

// FFilePath must be set before this call; ShowInformation sets it just beforehand.
void TInformation::LoadInfo() {
  const std::optional<TInfoFields> fields = ReadInfoFields(InfoFileName(FFilePath));
  if (!fields) {
    // With the full menu Deletable is obeyed, so a file without an info file shows the reader's
    // default: a first "OK" must not make it undeletable.
    if (DesktopPrefs.FullMenu) SetChecked(*deletable, true);
    return;
  }
  Comment->SetText(fields->Comment);
  DefaultTool->SetText(fields->DefaultTool);
  // Assign replaces the list's lines with the tool types read from the info file.
  tooltypes->Items().Assign(fields->ToolTypes);
  SetChecked(*script, fields->Script);
  SetChecked(*executable, fields->Executable);
  SetChecked(*deletable, fields->Deletable);
}

// Only the comment, default tool, tool types and the Script, Executable and Deletable boxes are
// written; Readable, Writable and Archived are not saved.
void TInformation::SaveInfo() {
  TInfoFields fields;
  fields.Comment = Comment->Text();
  fields.DefaultTool = DefaultTool->Text();
  fields.ToolTypes = tooltypes->Items().Lines();
  fields.Script = IsChecked(*script);
  fields.Executable = IsChecked(*executable);
  fields.Deletable = IsChecked(*deletable);
  WriteInfoFields(InfoFileName(FFilePath), fields);
}

// Returns nullptr for a volume or when the icon is freed while events are handled; otherwise the
// shown dialog, which frees itself when closed.
TInformation* ShowInformation(TAPanel& icon) {
  const std::string kind = IconKind(icon.Caption());
  if (kind == "VOLUME") return nullptr;

  tk::Application& app = tk::App();
  // Nothing of a dialog that could not be filled is left behind.
  struct Discard {
    TInformation* Dialog;
    ~Discard() {
      if (Dialog != nullptr) Dialog->Free();
    }
  } pending{app.CreateForm<TInformation>()};
  TInformation& dialog = *pending.Dialog;

  dialog.titlebar->SetCaption(icon.IconDir.empty() ? icon.Caption() : icon.IconDir.Text());
  dialog.filename->SetCaption(WithoutTrailingBackslash(icon.Caption()) + " (" + kind + ")");

  // The icon is shown unselected on the screen before its picture is taken. Handling the
  // pending events may free it (a rebuild of the desktop); then there is nothing to show.
  const tk::Ref<TAPanel> alive(&icon);
  icon.Selected = false;
  icon.SetInverted(false);
  icon.Repaint();
  app.ProcessMessages();
  if (!alive) return nullptr;

  // The picture as the icon is now drawn on its form, centred in Display on the colour of its
  // top-left corner; a picture larger than Display is cut on all sides.
  const tk::Bitmap picture = IconPicture(icon);
  // Example: a 97x89 picture in the 81x73 Display is drawn at (-8, -8), losing 8 pixels on each
  // side; an empty picture leaves plain grey.
  tk::Bitmap shown(dialog.Display->Width(), dialog.Display->Height(),
                   picture.Empty() ? clLookGrey : picture.Pixel(0, 0));
  shown.Canvas().Draw((shown.Width() - picture.Width()) / 2,
                      (shown.Height() - picture.Height()) / 2, picture);
  dialog.Display->SetPicture(shown);

  // A drawer's caption may end in a backslash, so the file-info query uses the path without its
  // trailing backslash.
  dialog.FFilePath = WithTrailingBackslash(icon.IconDir) + icon.Caption();
  dialog.LoadInfo();

  const TFileInfo fileInfo(WithoutTrailingBackslash(dialog.FFilePath));
  // GetModified throws EFileDateError for a directory, so drawers hide the change-time row; a file
  // that has vanished throws, and the guard frees the dialog.
  if (kind != "DRAWER") {
    dialog.lastmodify->SetCaption(FormatChangeTime(fileInfo.GetModified()));
  } else {
    dialog.lblLastChange->Hide();
    dialog.lastmodify->Hide();
  }
  // A result of -1 (no match) has every bit set, so Writable then stays unchecked and Archived is
  // checked.
  const int attributes = fileInfo.GetAttributes();
  if ((attributes & platform::attr::ReadOnly) == 0) SetChecked(*dialog.writable, true);
  if ((attributes & platform::attr::Archive) != 0) SetChecked(*dialog.archived, true);

  if (kind == "PROJECT") {
    dialog.pnlDefaultTool->SetEnabled(true);
    dialog.DefaultTool->Show();
  }

  dialog.Show();
  // The dialog is shown, so the guard must no longer free it; it now lives until it frees itself
  // on close.
  pending.Dialog = nullptr;
  return &dialog;
}
