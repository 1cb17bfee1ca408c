/*
 * Builds the frame picker dialog and runs it modally. The constructor lays out one sample panel
 * per entry of the sample table, each drawn with that entry's flags. Pressing a sample tints it
 * blue and releasing turns it grey again; a click copies its flags into LastPickedFrame and ends
 * the modal loop with OK. RunFramePicker owns the picker, publishes it through PickFrame while the
 * loop runs and hands back LastPickedFrame only on OK.
 */
#include "varnel/PickFramesDlg.h"

#include "lookkit/LookColors.h"
#include "lookkit/LookPrefs.h"
#include "lookkit/SymbolSets.h"

TPickFrame* PickFrame = nullptr;
TPickedFrame LastPickedFrame;

namespace {

struct TSample {
  int Left;
  TPickedFrame Flags;
};

// Plain, inverted, double, inverted double, groovy, inverted groovy, xen, inverted xen.
constexpr std::array<TSample, 8> SampleTable = {{
    {16, {.Groovy = false, .Inverted = false, .DoubleBorder = false, .Xen = false}},
    {64, {.Groovy = false, .Inverted = true, .DoubleBorder = false, .Xen = false}},
    {112, {.Groovy = false, .Inverted = false, .DoubleBorder = true, .Xen = false}},
    {160, {.Groovy = false, .Inverted = true, .DoubleBorder = true, .Xen = false}},
    {208, {.Groovy = true, .Inverted = false, .DoubleBorder = false, .Xen = false}},
    {256, {.Groovy = true, .Inverted = true, .DoubleBorder = false, .Xen = false}},
    {304, {.Groovy = false, .Inverted = false, .DoubleBorder = false, .Xen = true}},
    {352, {.Groovy = false, .Inverted = true, .DoubleBorder = false, .Xen = true}},
}};

// Samples start 48 pixels apart and are 41 wide, which leaves 7-pixel gaps; the last one ends at
// 352 + 41 = 393, inside the 406-wide client area.
constexpr int SampleTop = 32;
constexpr int SampleSide = 41;

// Clears the unit's picker however the modal loop ends.
class TCurrentPicker {
 public:
  explicit TCurrentPicker(TPickFrame* picker) { PickFrame = picker; }
  ~TCurrentPicker() { PickFrame = nullptr; }
  TCurrentPicker(const TCurrentPicker&) = delete;
  TCurrentPicker& operator=(const TCurrentPicker&) = delete;
};

}  // namespace

TPickFrame::TPickFrame(tk::Component* owner) : TPrefsWindow(owner) {
  WindowType = tk::WindowIdentity::Type::Dialog;
  Name = "PickFrame";
  SetCaption("Pick frame");
  SetClientSize(406, 90);
  CreateChrome("Pick frame", 0);
  for (size_t i = 0; i < SampleTable.size(); ++i) {
    const TSample& sample = SampleTable[i];
    auto* panel = tk::New<TAPanel>(this);
    // With i running from 0 to 7, the names go from APanel4 to APanel11.
    panel->Name = "APanel" + std::to_string(4 + i);
    panel->SetParent(this);
    panel->SetBounds(sample.Left, SampleTop, SampleSide, SampleSide);
    panel->SetColor(clLookGrey);
    panel->SetInverted(sample.Flags.Inverted);
    panel->SetDoubleBorder(sample.Flags.DoubleBorder);
    panel->SetGroovy(sample.Flags.Groovy);
    panel->SetXen(sample.Flags.Xen);
    panel->OnClick = [this](tk::Control* sender) { SampleClick(sender); };
    panel->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton button,
                                tk::TShiftState shift, int x, int y) {
      SampleMouseDown(sender, button, shift, x, y);
    };
    panel->OnMouseUp = [this](tk::Control* sender, tk::TMouseButton button,
                              tk::TShiftState shift, int x, int y) {
      SampleMouseUp(sender, button, shift, x, y);
    };
    Samples[i] = panel;
  }
  // Runs once all samples exist, and loads the symbol set named by the look preferences into
  // mainiml.
  FormCreate(this);
}

void TPickFrame::FormCreate(tk::Control*) { LoadSymbolSet(mainiml, LookPrefs.SymbolsSet); }

void TPickFrame::SampleMouseDown(tk::Control* Sender, tk::TMouseButton, tk::TShiftState, int,
                                 int) {
  Sender->SetColor(clLookBlue);
}

void TPickFrame::SampleMouseUp(tk::Control* Sender, tk::TMouseButton, tk::TShiftState, int,
                               int) {
  Sender->SetColor(clLookGrey);
}

void TPickFrame::SampleClick(tk::Control* Sender) {
  // Only the sample panels get this handler, so the sender is a TAPanel. The flags are read back
  // from the panel itself, not from the table.
  const auto& sample = static_cast<const TAPanel&>(*Sender);
  LastPickedFrame = {.Groovy = sample.Groovy(),
                     .Inverted = sample.Inverted(),
                     .DoubleBorder = sample.DoubleBorder(),
                     .Xen = sample.Xen()};
  SetModalResult(tk::mrOk);
}

void TPickFrame::closebuttonClick(tk::Control*) { SetModalResult(tk::mrCancel); }

bool RunFramePicker(TPickedFrame& Picked) {
  tk::Owned<TPickFrame> picker = tk::Make<TPickFrame>();
  // Declared after the owner, so it is destroyed first: PickFrame becomes nullptr before the
  // picker goes, on every return path and also when an exception leaves the function.
  const TCurrentPicker current(picker.get());
  if (picker->ShowModal() != tk::mrOk) return false;
  Picked = LastPickedFrame;
  return true;
}
