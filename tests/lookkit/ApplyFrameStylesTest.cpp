// Skinning forms from the look preferences, and the chrome colours on activation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "lookkit/APanel.h"
#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/LookPrefs.h"
#include "toolkit/WinControl.h"

using namespace kdtest;

namespace {

// The four style flags that ApplyFrameStyles overwrites, compared as one value through the
// defaulted equality.
struct Flags {
  bool Double, Groovy, Inverted, Xen;
  friend bool operator==(const Flags&, const Flags&) = default;
};

Flags FlagsOf(const TAPanel& p) {
  return {p.DoubleBorder(), p.Groovy(), p.Inverted(), p.Xen()};
}

// Lets gtest print both sides of a failed Flags comparison readably.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
  return out << "double " << f.Double << " groovy " << f.Groovy << " inverted " << f.Inverted
             << " xen " << f.Xen;
}

class ApplyFrameStylesTest : public HeadlessTest {
 protected:
  // LookPrefs is global, so it is saved here and restored in TearDown to keep these preferences
  // from leaking into other tests. Each panel kind gets a distinct frame combination.
  void SetUp() override {
    saved = LookPrefs;
    form = ShowForm(0, 0, 300, 200);
    LookPrefs = {};
    LookPrefs.ButtonFrame = fsDouble;
    LookPrefs.CheckFrame = fsGroovy;
    LookPrefs.TextFrame = fsInverted;
    LookPrefs.ListFrame = fsXen | fsInverted;
    LookPrefs.ThumbFrame = fsDouble | fsGroovy;
    LookPrefs.CycleFrame = fsXen;
  }
  void TearDown() override { LookPrefs = saved; }

  // The panel is owned by the form and placed in the given container, or on the form when none is
  // given; Kind is set after creation.
  TAPanel* Make(TAPanelKind kind, tk::WinControl* parent = nullptr) {
    auto* p = tk::New<TAPanel>(form);
    p->SetParent(parent != nullptr ? parent : form);
    p->Kind = kind;
    return p;
  }

  TKSPrefs saved;
  tk::Form* form = nullptr;
};

// Each panel starts with every flag opposite to its expected value, so a flag that
// ApplyFrameStyles left alone would fail. The thumb ends with no flags set.
TEST_F(ApplyFrameStylesTest, EachKindTakesItsFrameAndAllFourFlagsAreOverwritten) {
  struct Case {
    TAPanelKind Kind;
    Flags Expected;
  };
  const std::vector<Case> cases = {
      {apkButton, {true, false, false, false}},    {apkCheckbox, {false, true, false, false}},
      {apkTextbox, {false, false, true, false}},   {apkListbox, {false, false, true, true}},
      {apkThumbContainer, {true, true, false, false}}, {apkCycle, {false, false, false, true}},
      {apkThumb, {false, false, false, false}},
  };
  std::vector<TAPanel*> panels;
  for (const Case& c : cases) {
    TAPanel* p = Make(c.Kind);
    // A designed look that the preferences must replace.
    p->SetDoubleBorder(!c.Expected.Double);
    p->SetGroovy(!c.Expected.Groovy);
    p->SetInverted(!c.Expected.Inverted);
    p->SetXen(!c.Expected.Xen);
    panels.push_back(p);
  }
  ApplyFrameStyles(*form);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(FlagsOf(*panels[i]), cases[i].Expected) << "kind " << cases[i].Kind;
}

// ApplyFrameStyles runs once per kind, with the earlier kind's panel still present; both kinds
// keep their designed flags and colour.
TEST_F(ApplyFrameStylesTest, StandardPanelsAndChromeKeepTheirDesignedLook) {
  for (TAPanelKind kind : {apkStd, apkWindowElement}) {
    TAPanel* p = Make(kind);
    p->SetInverted(true);
    p->SetGroovy(true);
    p->SetColor(0x123456);
    ApplyFrameStyles(*form);
    EXPECT_EQ(FlagsOf(*p), (Flags{false, true, true, false})) << "kind " << kind;
    EXPECT_EQ(p->Color(), 0x123456);
  }
}

// The button panel inside a plain WinControl still gets fsDouble, so nested controls are reached
// too.
TEST_F(ApplyFrameStylesTest, PanelsInsideContainersAreSkinnedToo) {
  auto* box = tk::New<tk::WinControl>(form);
  box->SetParent(form);
  TAPanel* inner = Make(apkButton, box);
  ApplyFrameStyles(*form);
  EXPECT_TRUE(inner->DoubleBorder());
}

// A new-style thumb is white in both activation states, gets all sides back after they were
// cleared, and loses its designed Inverted flag.
TEST_F(ApplyFrameStylesTest, NewStyleThumbIsWhiteWithAllSides) {
  LookPrefs.NewStyleThumb = true;
  TAPanel* thumb = Make(apkThumb);
  thumb->SetPanelSides({});
  thumb->SetInverted(true);
  ApplyFrameStyles(*form);
  EXPECT_EQ(thumb->Color(), tk::clWhite);
  EXPECT_EQ(thumb->ActiveColor, tk::clWhite);
  EXPECT_EQ(thumb->InactiveColor, tk::clWhite);
  EXPECT_EQ(thumb->PanelSides(), AllPanelSides);
  EXPECT_EQ(FlagsOf(*thumb), (Flags{false, false, false, false}));
}

// An old-style thumb has no sides and is black, so its painted area on the form is a solid black
// 12 × 30 block.
TEST_F(ApplyFrameStylesTest, OldStyleThumbIsASolidBlackBlock) {
  LookPrefs.NewStyleThumb = false;
  TAPanel* thumb = Make(apkThumb);
  thumb->SetBounds(10, 10, 12, 30);
  ApplyFrameStyles(*form);
  EXPECT_EQ(thumb->Color(), tk::clBlack);
  EXPECT_EQ(thumb->ActiveColor, tk::clWhite);
  EXPECT_EQ(thumb->InactiveColor, tk::clBlack);
  EXPECT_TRUE(thumb->PanelSides().Empty());
  form->Invalidate();
  form->PaintInvalid();
  EXPECT_TRUE(SamePicture(Crop(form->Picture(), thumb->BoundsRect()),
                          tk::Bitmap(12, 30, tk::clBlack)));
}

TEST_F(ApplyFrameStylesTest, CheckBoxDesignedInvertedIsShownRaised) {
  LookPrefs.CheckFrame = fsXen;  // no "INVERTED"
  TAPanel* check = Make(apkCheckbox);
  check->SetInverted(true);
  ApplyFrameStyles(*form);
  EXPECT_FALSE(check->Inverted());
}

// A window whose chrome follows its activation, as every form of the programs does.
class ChromeForm : public tk::Form {
 public:
  using tk::Form::Form;
  // Recolours the window-element panels before the base handler runs.
  void WMActivate(bool active) override {
    RecolorWindowElements(*this, active);
    tk::Form::WMActivate(active);
  }
};

// Clicking a form activates it; each title panel follows its own form's activation, blue when
// active and grey otherwise.
TEST_F(ApplyFrameStylesTest, ActivationColoursFollowClicksBetweenForms) {
  auto* first = ShowForm<ChromeForm>(20, 250, 200, 100, "First");
  auto* second = ShowForm<ChromeForm>(300, 250, 200, 100, "Second");
  auto chrome = [](tk::Form* f) {
    auto* title = tk::New<TAPanel>(f);
    title->SetParent(f);
    title->SetBounds(0, 0, 200, 21);
    title->Kind = apkWindowElement;
    title->ActiveColor = clLookBlue;
    title->InactiveColor = clLookGrey;
    return title;
  };
  TAPanel* firstTitle = chrome(first);
  TAPanel* secondTitle = chrome(second);
  TAPanel* plain = tk::New<TAPanel>(first);  // kind apkStd: untouched
  plain->SetColor(0x123456);

  Click(first, 50, 50);
  EXPECT_EQ(firstTitle->Color(), clLookBlue);
  EXPECT_EQ(secondTitle->Color(), clLookGrey);
  Click(second, 50, 50);
  EXPECT_EQ(firstTitle->Color(), clLookGrey);
  EXPECT_EQ(secondTitle->Color(), clLookBlue);
  EXPECT_EQ(plain->Color(), 0x123456);
}

// Only tagged panels placed directly on the form change colour: the untagged window element and
// the tagged panel inside a container keep 0x123456.
TEST_F(ApplyFrameStylesTest, TaggedPanelsDirectlyOnTheFormTakeBlueAndGrey) {
  TAPanel* tagged = Make(apkStd);
  tagged->Tag = 1;
  TAPanel* untagged = Make(apkWindowElement);
  untagged->SetColor(0x123456);
  auto* box = tk::New<tk::WinControl>(form);
  box->SetParent(form);
  TAPanel* nested = Make(apkStd, box);
  nested->Tag = 1;
  nested->SetColor(0x123456);

  RecolorTaggedPanels(*form, true);
  EXPECT_EQ(tagged->Color(), clLookBlue);
  RecolorTaggedPanels(*form, false);
  EXPECT_EQ(tagged->Color(), clLookGrey);
  EXPECT_EQ(untagged->Color(), 0x123456);
  EXPECT_EQ(nested->Color(), 0x123456);
}

}  // namespace
