/*
 * Runs a modal dialog that edits one colour as three parts, each shown as an edit's text and as a
 * thumb's place in its track, with the colour box showing all three together. The edits' change
 * handler is the hub: arrow clicks, thumb drags and track presses all end by setting an edit's
 * text, and that handler clamps the parts, repaints the box and, unless a thumb set the text,
 * moves the thumbs. Thumb drags share DragStartX, which is set on the press and read on each move.
 * RunColorPicker builds the dialog, seeds the edits from a colour, and reads the box's colour back
 * after OK.
 */
#include "kdzephyl/PickColor1.h"

#include <algorithm>
#include <string>

#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookControls.h"
#include "lookkit/LookPrefs.h"
#include "lookkit/SymbolSets.h"
#include "toolkit/SysUtils.h"

// Set and cleared only by TCurrentPicker, so it points at a picker only while RunColorPicker has
// one open.
TPickColor* PickColor = nullptr;
// One value serves all three thumbs, since only one drag runs at a time. It holds a position in
// the thumb's own coordinates, or 0 after a track press.
int DragStartX = 0;

namespace {

constexpr int MaxPart = 255;
// An arrow button adds or takes away this much: 254 plus 2 gives 256, which the change handler
// then cuts back to 255.
constexpr int ArrowStep = 2;
// The rows of red, green and blue lie this far apart.
constexpr int RowPitch = 32;

// A part as the colour box takes it: a text that is no number counts as 0.
int PartValue(const tk::Edit& edit) { return tk::StrToIntDef(edit.Text(), 0); }

// A part as the thumbs take it: only an empty text counts as 0, anything else must be a number.
int ThumbValue(const tk::Edit& edit) {
  return edit.Text().empty() ? 0 : tk::StrToInt(edit.Text());
}

tk::Label* NewLabel(tk::Form* form, const std::string& name, tk::Rect bounds,
                    const std::string& caption) {
  tk::Label* label = NewLookLabel(form, form, name, bounds, caption);
  label->SetAlignment(tk::taRightJustify);
  label->SetLayout(tk::tlCenter);
  return label;
}

// Keeps an edit's Tag at 1 while its thumb sets its text, and puts it back to 0 also when the
// change handler fails, so that the edit's later changes move the thumbs again.
class TSettingFromThumb {
 public:
  explicit TSettingFromThumb(tk::Edit& edit) : FEdit(edit) { FEdit.Tag = 1; }
  ~TSettingFromThumb() { FEdit.Tag = 0; }
  TSettingFromThumb(const TSettingFromThumb&) = delete;
  TSettingFromThumb& operator=(const TSettingFromThumb&) = delete;

 private:
  tk::Edit& FEdit;
};

// Clears the unit's picker however the modal loop ends.
class TCurrentPicker {
 public:
  explicit TCurrentPicker(TPickColor* picker) { PickColor = picker; }
  ~TCurrentPicker() { PickColor = nullptr; }
  TCurrentPicker(const TCurrentPicker&) = delete;
  TCurrentPicker& operator=(const TCurrentPicker&) = delete;
};

}  // namespace

TPickColor::TPickColor(tk::Component* owner) : TPrefsWindow(owner) {
  WindowType = tk::WindowIdentity::Type::Dialog;
  Name = "PickColor";
  SetCaption("Pick color");
  SetClientSize(301, 213);
  CreateChrome("Pick color", 0);

  Label1 = NewLabel(this, "Label1", tk::Rect::FromSize(27, 40, 35, 25), "Red : ");
  Label2 = NewLabel(this, "Label2", tk::Rect::FromSize(15, 72, 47, 25), "Green : ");
  Label3 = NewLabel(this, "Label3", tk::Rect::FromSize(24, 104, 38, 25), "Blue : ");

  const std::array<const char*, 3> editFrames{"APanel4", "APanel5", "APanel8"};
  const std::array<const char*, 3> edits{"numr", "numg", "numb"};
  const std::array<const char*, 3> sliderFrames{"APanel9", "APanel10", "APanel11"};
  const std::array<const char*, 3> tracks{"contr", "Contg", "contb"};
  const std::array<const char*, 3> thumbs{"thumbr", "thumbg", "thumbb"};
  std::array<tk::Edit*, 3> edit{};
  std::array<TAPanel*, 3> editFrame{};
  std::array<TAPanel*, 3> sliderFrame{};
  std::array<tk::Panel*, 3> track{};
  std::array<TAPanel*, 3> thumb{};
  std::array<TAPanel*, 6> arrow{};
  // Row r lies r times RowPitch lower, so the edits at y 43, 75 and 107 sit beside the labels at
  // 40, 72 and 104.
  for (int row = 0; row < 3; ++row) {
    const int dy = row * RowPitch;
    editFrame[row] =
        NewLookPanel(this, this, editFrames[row], tk::Rect::FromSize(64, 40 + dy, 41, 25), apkTextbox);

    edit[row] = tk::New<tk::Edit>(this);
    edit[row]->Name = edits[row];
    edit[row]->SetParent(this);
    edit[row]->SetBounds(68, 43 + dy, 33, 17);
    edit[row]->SetBorderStyle(tk::bsNone);
    edit[row]->SetColor(clLookGrey);
    edit[row]->MaxLength = 3;
    edit[row]->SetText("0");
    edit[row]->SetTabOrder(row);
    // All three edits share numChange. Sender tells which edit changed, and its Tag tells whether
    // a thumb set it.
    edit[row]->OnChange = [this](tk::Control* sender) { numChange(sender); };

    sliderFrame[row] = NewLookPanel(this, this, sliderFrames[row],
                                tk::Rect::FromSize(112, 43 + dy, 81, 19), apkThumbContainer);

    track[row] = tk::New<tk::Panel>(this);
    track[row]->Name = tracks[row];
    track[row]->SetParent(this);
    track[row]->SetBounds(114, 46 + dy, 76, 13);
    track[row]->SetBevelOuter(tk::bvNone);
    track[row]->SetColor(clLookGrey);
    track[row]->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton button,
                                     tk::TShiftState shift, int x, int y) {
      trackMouseDown(sender, button, shift, x, y);
    };

    // The thumb's parent is the track, so its Left is counted from the track's left edge; the
    // track's width of 76 less the thumb's 10 leaves the 66 pixels that SliderTravel returns.
    thumb[row] = NewLookPanel(this, track[row], thumbs[row], tk::Rect::FromSize(0, 0, 10, 13), apkThumb);
    thumb[row]->SetColor(tk::clBlack);
    thumb[row]->ActiveColor = tk::clWhite;
    thumb[row]->InactiveColor = tk::clBlack;
    thumb[row]->SetPanelSides({});
    // AssControl links the thumb to its row's edit, and DragThumb writes the part through it.
    thumb[row]->AssControl = edit[row];
    thumb[row]->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton button,
                                     tk::TShiftState shift, int x, int y) {
      thumbMouseDown(sender, button, shift, x, y);
    };
    thumb[row]->OnMouseMove = [this](tk::Control* sender, tk::TShiftState shift, int x, int y) {
      thumbMouseMove(sender, shift, x, y);
    };
    thumb[row]->OnMouseUp = [this](tk::Control* sender, tk::TMouseButton button,
                                   tk::TShiftState shift, int x, int y) {
      thumbMouseUp(sender, button, shift, x, y);
    };

    // Side 0 is the left, step-down arrow and side 1 the right, step-up one; the names take two
    // per row, so row 1's pair is APanel14 and APanel15.
    for (int side = 0; side < 2; ++side) {
      TAPanel* button =
          NewLookPanel(this, this, "APanel" + std::to_string(12 + 2 * row + side),
                   tk::Rect::FromSize(side == 0 ? 193 : 210, 43 + dy, 17, 19), apkThumbContainer);
      button->IsButton = true;
      button->SetImages(&mainiml);
      button->SetImageIndex(side == 0 ? symLeft : symRight);
      // The step rides in Tag, which ArrowClick adds to the linked edit's part.
      button->Tag = side == 0 ? -ArrowStep : ArrowStep;
      button->AssControl = edit[row];
      button->OnClick = [this](tk::Control* sender) { ArrowClick(sender); };
      arrow[2 * row + side] = button;
    }
  }
  APanel4 = editFrame[0];
  APanel5 = editFrame[1];
  APanel8 = editFrame[2];
  numr = edit[0];
  numg = edit[1];
  numb = edit[2];
  APanel9 = sliderFrame[0];
  APanel10 = sliderFrame[1];
  APanel11 = sliderFrame[2];
  contr = track[0];
  Contg = track[1];
  contb = track[2];
  thumbr = thumb[0];
  thumbg = thumb[1];
  thumbb = thumb[2];
  APanel12 = arrow[0];
  APanel13 = arrow[1];
  APanel14 = arrow[2];
  APanel15 = arrow[3];
  APanel16 = arrow[4];
  APanel17 = arrow[5];

  colorbox = NewLookPanel(this, this, "colorbox", tk::Rect::FromSize(240, 64, 49, 41), apkStd);
  colorbox->SetInverted(true);
  colorbox->SetColor(tk::clBlack);

  btnOk = NewLookButton(this, "btnOk", tk::Rect::FromSize(16, 172, 100, 25), "OK");
  btnOk->OnClick = [this](tk::Control* sender) { btnOkClick(sender); };
  btnCancel = NewLookButton(this, "btnCancel", tk::Rect::FromSize(176, 172, 105, 25), "Cancel");
  btnCancel->OnClick = [this](tk::Control* sender) { btnCancelClick(sender); };

  // Called last, so that the controls it styles already exist.
  FormCreate(this);
}

void TPickColor::FormCreate(tk::Control*) {
  LoadSymbolSet(mainiml, LookPrefs.SymbolsSet);
  ApplyFrameStyles(*this);
}

// Triples in red, green, blue order, rebuilt from the named fields on each call; trackMouseDown
// finds a row by matching its track.
std::array<TPickColor::TSlider, 3> TPickColor::Sliders() const {
  return {{{numr, contr, thumbr}, {numg, Contg, thumbg}, {numb, contb, thumbb}}};
}

int TPickColor::SliderTravel() const { return contr->Width() - thumbr->Width(); }

void TPickColor::numChange(tk::Control* Sender) {
  // Each correction starts a nested run of this handler, which finishes first; the checks
  // after it read the corrected texts.
  for (const TSlider& slider : Sliders())
    if (PartValue(*slider.Edit) > MaxPart) slider.Edit->SetText(std::to_string(MaxPart));
  // Clamping from above runs before clamping from below; a text such as "-5" fits the
  // three-character limit and is set to "0" here.
  for (const TSlider& slider : Sliders())
    if (PartValue(*slider.Edit) < 0) slider.Edit->SetText("0");
  // Red fills the low byte, green the next and blue the third: red 255, green 128 and blue 0 give
  // 255 + 128 * 256 = 33023. Texts that are no number count as 0 here, so the box gets a colour
  // even then.
  colorbox->SetColor(PartValue(*numr) + PartValue(*numg) * 256 + PartValue(*numb) * 65536);
  // Sender is the edit that changed, and its Tag is 1 only inside DragThumb. Moving the thumbs
  // then would shift them off the pointer: Left 33 gives part 127, which maps back to Left 32.
  if (Sender->Tag == 0) UpdateThumbs();
}

void TPickColor::UpdateThumbs() {
  const std::array<TSlider, 3> sliders = Sliders();
  std::array<int, 3> values{};
  // All three values are read before any thumb moves, so a text that is no number stops the method
  // with every thumb still in place.
  for (size_t i = 0; i < sliders.size(); ++i) values[i] = ThumbValue(*sliders[i].Edit);
  const int travel = SliderTravel();
  for (size_t i = 0; i < sliders.size(); ++i)
    sliders[i].Thumb->SetLeft(values[i] * travel / MaxPart);
}

void TPickColor::ArrowClick(tk::Control* Sender) {
  // ArrowClick is hooked only to the arrow panels, and each one's AssControl is its row's edit.
  auto& edit = static_cast<tk::Edit&>(*static_cast<TAPanel*>(Sender)->AssControl.Get());
  // PartValue reads a non-number as 0, so stepping from "abc" gives "2" or "-2". The change
  // handler then brings the result into 0 to 255, so 1 - 2 = -1 becomes "0".
  edit.SetText(std::to_string(PartValue(edit) + Sender->Tag));
}

void TPickColor::thumbMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState,
                                int X, int) {
  // Only the left button starts a drag. The recorded X is in the thumb's coordinates.
  if (Button != tk::mbLeft) return;
  DragStartX = X;
  auto* thumb = static_cast<TAPanel*>(Sender);
  thumb->SetColor(thumb->ActiveColor);
}

void TPickColor::thumbMouseMove(tk::Control* Sender, tk::TShiftState Shift, int X, int) {
  // Moves the thumb only while the left button is held. Each move is measured from the press
  // point, which stays under the pointer as the thumb follows it, so DragStartX needs no update.
  if (Shift.Contains(tk::ssLeft)) DragThumb(*static_cast<TAPanel*>(Sender), X);
}

void TPickColor::thumbMouseUp(tk::Control* Sender, tk::TMouseButton, tk::TShiftState, int, int) {
  auto* thumb = static_cast<TAPanel*>(Sender);
  // A release of any button restores the inactive colour.
  thumb->SetColor(thumb->InactiveColor);
}

void TPickColor::DragThumb(TAPanel& thumb, int pointerX) {
  const int travel = SliderTravel();
  // pointerX is in the thumb's coordinates, so its offset from DragStartX is how far the pointer
  // moved since the thumb last followed it. The clamp keeps Left within 0 to travel.
  thumb.SetLeft(std::clamp(thumb.Left() + (pointerX - DragStartX), 0, travel));
  auto& edit = static_cast<tk::Edit&>(*thumb.AssControl.Get());
  // Tag stays 1 while SetText runs the change handler, so the thumbs are not moved to the rounded
  // value.
  const TSettingFromThumb fromThumb(edit);
  // Left 33 of 66 gives 33 * 255 / 66 = 127, and Left 66 gives 255.
  edit.SetText(std::to_string(thumb.Left() * MaxPart / travel));
}

void TPickColor::trackMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState,
                                int X, int) {
  if (Button != tk::mbLeft) return;
  for (const TSlider& slider : Sliders()) {
    if (slider.Track != Sender) continue;
    // With DragStartX and the pointer offset both 0, DragThumb only clamps the Left just set and
    // writes the part: a press at X 70 puts Left at 66 and the part at 255.
    DragStartX = 0;
    slider.Thumb->SetLeft(X);
    DragThumb(*slider.Thumb, 0);
  }
}

void TPickColor::btnOkClick(tk::Control*) { SetModalResult(tk::mrOk); }

void TPickColor::btnCancelClick(tk::Control*) { SetModalResult(tk::mrCancel); }

// The close gadget counts as Cancel.
void TPickColor::closebuttonClick(tk::Control*) { SetModalResult(tk::mrCancel); }

bool RunColorPicker(tk::TColor& Color) {
  tk::Owned<TPickColor> picker = tk::Make<TPickColor>();
  // Set before the texts, so the global points at this picker for the whole modal run; it is
  // cleared on every way out of this function.
  const TCurrentPicker current(picker.get());
  // Each text set runs the change handler, so the colour box and the thumbs follow.
  picker->numr->SetText(std::to_string(tk::GetRValue(Color)));
  picker->numg->SetText(std::to_string(tk::GetGValue(Color)));
  picker->numb->SetText(std::to_string(tk::GetBValue(Color)));
  // Any result other than mrCancel counts as OK.
  if (picker->ShowModal() == tk::mrCancel) return false;
  // The box holds whatever colour numChange last built from the three parts.
  Color = picker->colorbox->Color();
  return true;
}
