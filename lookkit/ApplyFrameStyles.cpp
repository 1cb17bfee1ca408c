/*
 * Maps each skinned panel kind to the frame style chosen in LookPrefs and writes that style's four
 * flags onto every TAPanel the form owns. Thumbs are recoloured first according to NewStyleThumb;
 * they have no entry in the map, so they then get style 0. The two recolour functions switch
 * window chrome between its active and inactive looks: one selects panels by kind over all owned
 * components, the other by Tag 1 over the form's direct controls only.
 */
#include "lookkit/ApplyFrameStyles.h"

#include "lookkit/APanel.h"
#include "lookkit/FrameStyle.h"
#include "lookkit/LookPrefs.h"

namespace {

// Kinds without a preference of their own fall through to 0, the plain raised single-line frame;
// from ApplyFrameStyles only apkThumb reaches that fall-through.
FrameStyle FrameStyleOf(TAPanelKind kind) {
  switch (kind) {
    case apkButton:
      return LookPrefs.ButtonFrame;
    case apkCheckbox:
      return LookPrefs.CheckFrame;
    case apkTextbox:
      return LookPrefs.TextFrame;
    case apkListbox:
      return LookPrefs.ListFrame;
    case apkThumbContainer:
      return LookPrefs.ThumbFrame;
    case apkCycle:
      return LookPrefs.CycleFrame;
    case apkStd:
    case apkWindowElement:
    case apkThumb:
      break;
  }
  return 0;
}

void StyleThumb(TAPanel& thumb) {
  if (LookPrefs.NewStyleThumb) {
    thumb.ActiveColor = tk::clWhite;
    thumb.InactiveColor = tk::clWhite;
    thumb.SetColor(tk::clWhite);
    thumb.SetPanelSides(AllPanelSides);
  } else {
    thumb.ActiveColor = tk::clWhite;
    thumb.InactiveColor = tk::clBlack;
    thumb.SetColor(tk::clBlack);
    thumb.SetPanelSides({});
  }
}

}  // namespace

void ApplyFrameStyles(tk::Form& Form) {
  for (tk::Component* component : Form.Components()) {
    auto* panel = dynamic_cast<TAPanel*>(component);
    // Skipped kinds keep their designed frame flags and colours untouched.
    if (panel == nullptr || panel->Kind == apkStd || panel->Kind == apkWindowElement) continue;
    if (panel->Kind == apkThumb) StyleThumb(*panel);
    const FrameStyle style = FrameStyleOf(panel->Kind);
    // Each flag is tested on its own byte: a style of 0x00010100 sets DoubleBorder and Inverted
    // and clears Groovy and Xen.
    panel->SetDoubleBorder((style & fsDouble) != 0);
    panel->SetGroovy((style & fsGroovy) != 0);
    panel->SetInverted((style & fsInverted) != 0);
    panel->SetXen((style & fsXen) != 0);
  }
}

void RecolorWindowElements(tk::Form& Form, bool Active) {
  for (tk::Component* component : Form.Components()) {
    auto* panel = dynamic_cast<TAPanel*>(component);
    if (panel != nullptr && panel->Kind == apkWindowElement)
      panel->SetColor(Active ? panel->ActiveColor : panel->InactiveColor);
  }
}

void RecolorTaggedPanels(tk::Form& Form, bool Active) {
  for (tk::Control* control : Form.Controls()) {
    auto* panel = dynamic_cast<TAPanel*>(control);
    // Controls() yields only the form's direct children, so panels nested in containers are not
    // recoloured here, unlike the Components() walk above.
    if (panel != nullptr && panel->Tag == 1) panel->SetColor(Active ? clLookBlue : clLookGrey);
  }
}
