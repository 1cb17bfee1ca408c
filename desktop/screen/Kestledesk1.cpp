/*
 * The desktop's screen form: the constructor publishes the screen in KSScreen, builds its title,
 * depth gadget and icon area, then runs FormCreate and shows itself. FormCreate makes the shared
 * image cache, installs the icon environment, fills the volume icons (plus Trash and left-out
 * items with the full menu), starts the live watchers and foreign drag and drop, and watches the
 * display. BeforeDestruction frees the drawer windows first, then drops the watches and the
 * environment; the destructor repeats those removals. RebuildScreenIcons frees and remakes the
 * area's icons and carries the selection across by caption.
 */
#include "desktop/screen/Kestledesk1.h"

#include <exception>
#include <set>
#include <string>
#include <vector>

#include "desktop/base/DesktopPrefs.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/base/ScreenEvents.h"
#include "desktop/screen/ForeignDrop.h"
#include "desktop/icons/IconEnvironment.h"
#include "desktop/icons/IconLabels.h"
#include "desktop/screen/LeftOut.h"
#include "desktop/live/LiveDrawers.h"
#include "desktop/live/LiveMedia.h"
#include "desktop/live/LiveScreen.h"
#include "desktop/trash/TrashIcon.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/screen/ScreenMenu.h"
#include "desktop/screen/ScreenDisplay.h"
#include "desktop/dialogs/messagebox1.h"
#include "desktop/icons/uCommon.h"
#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/DesktopLink.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookPrefs.h"
#include "lookkit/SymbolSets.h"
#include "platform/SystemInfo.h"
#include "platform/TextFile.h"
#include "toolkit/Application.h"
#include "toolkit/x11/DisplayBackend.h"

// Set in the constructor before CreateControls and FormCreate run, so code they reach can find the
// screen; BeforeDestruction clears it only while it still points at that screen.
TKSScreen* KSScreen = nullptr;
int DrawerCascade = 0;
std::string ScreenTitleText;

namespace {

constexpr std::string_view ScreenCaption = "Kestledesk Screen";
// APanel1Click writes the image cache's paths here, replacing whatever the file held.
constexpr std::string_view ImageCacheListFile = "C:\\tmp.tmp";

tk::Font TitleFont() { return tk::Font("Arial", -13); }

}  // namespace

// KSScreen is set first, the handlers are wired next and FormCreate runs before Show, so OnShow
// reaches FormShow only once everything is built.
TKSScreen::TKSScreen(tk::Component* owner) : tk::Form(owner), mainiml(21, 21) {
  KSScreen = this;
  Name = "KSScreen";
  CreateControls();
  OnShow = [this](tk::Control* sender) { FormShow(sender); };
  OnCloseQuery = [this](tk::Control* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  OnDestroy = [this](tk::Control* sender) { FormDestroy(sender); };
  FormCreate(this);
  Show();
}

TKSScreen::~TKSScreen() {
  // The same removals BeforeDestruction makes, made again here; the HasApp check covers a
  // destructor that runs after the application has gone.
  if (tk::HasApp()) tk::App().UnwatchDisplay(DisplayWatch);
  RemoveIconEnvironment(this);
  StopListeningToLeftOutChanges(this);
  FImageCache.reset();
}

void TKSScreen::CreateControls() {
  SetCaption(std::string(ScreenCaption));
  SetColor(clLookGrey);
  SetFont(tk::Font("MS Sans Serif", -11));
  SetClientSize(514, 319);

  // The one menu serves as the popup of the form, both title panels, the gadget and the icon area,
  // and the drawer windows reach it through DrawerMenu.
  ksmenu = tk::New<TScreenMenu>(this, *this);
  ksmenu->Name = "ksmenu";
  SetPopupMenu(ksmenu);
  mainiml.DrawingStyle = tk::ImageDrawStyle::Transparent;

  KSScreenTitle = tk::New<TAPanel>(this);
  KSScreenTitle->Name = "KSScreenTitle";
  KSScreenTitle->SetParent(this);
  KSScreenTitle->SetBounds(0, 0, 514, 21);
  KSScreenTitle->SetAnchors({tk::akLeft, tk::akTop, tk::akRight});
  KSScreenTitle->SetColor(tk::clWhite);
  KSScreenTitle->SetFont(TitleFont());
  KSScreenTitle->ActiveColor = tk::clBlack;
  KSScreenTitle->InactiveColor = tk::clBlack;
  KSScreenTitle->SetPopupMenu(ksmenu);

  ScreenTitlePanel = tk::New<tk::Panel>(this);
  ScreenTitlePanel->Name = "ScreenTitlePanel";
  ScreenTitlePanel->SetParent(this);
  ScreenTitlePanel->SetBounds(0, 0, 481, 20);
  ScreenTitlePanel->SetAnchors({tk::akLeft, tk::akTop});
  ScreenTitlePanel->SetCaption(std::string(ScreenCaption));
  SetTitleControl(ScreenTitlePanel);
  ScreenTitlePanel->SetAlignment(tk::taLeftJustify);
  ScreenTitlePanel->SetBevelOuter(tk::bvNone);
  ScreenTitlePanel->SetBorderWidth(5);
  ScreenTitlePanel->SetColor(tk::clWhite);
  ScreenTitlePanel->SetFont(TitleFont());
  ScreenTitlePanel->SetPopupMenu(ksmenu);

  APanel1 = tk::New<TAPanel>(this);
  APanel1->Name = "APanel1";
  APanel1->SetParent(this);
  APanel1->SetBounds(489, 0, 25, 21);
  APanel1->SetAnchors({tk::akTop, tk::akRight});
  APanel1->IsButton = true;
  APanel1->SetImages(&mainiml);
  APanel1->SetImageIndex(symDepth);
  APanel1->SetPopupMenu(ksmenu);
  APanel1->OnClick = [this](tk::Control* sender) { APanel1Click(sender); };

  ScrollBox1 = tk::New<TScrollBoxNew>(this);
  ScrollBox1->Name = "ScrollBox1";
  ScrollBox1->SetParent(this);
  ScrollBox1->SetBounds(0, 24, 514, 295);
  ScrollBox1->SetAnchors({tk::akLeft, tk::akTop, tk::akRight, tk::akBottom});
  ScrollBox1->SetPopupMenu(ksmenu);
  ScrollBox1->HorzScrollBar().Tracking = true;
  ScrollBox1->VertScrollBar().Tracking = true;
  ScrollBox1->OnDragDrop = [this](tk::Control* sender, tk::Control* source, int x, int y) {
    ScrollBox1DragDrop(sender, source, x, y);
  };
  ScrollBox1->OnDragOver = [this](tk::Control* sender, tk::Control* source, int x, int y,
                                  tk::TDragState state, bool& accept) {
    ScrollBox1DragOver(sender, source, x, y, state, accept);
  };
  ScrollBox1->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton button,
                                   tk::TShiftState shift, int x, int y) {
    ScrollBox1MouseDown(sender, button, shift, x, y);
  };
  ScrollBox1->OnPaint = [this](tk::Control* sender) { ScrollBox1Paint(sender); };
  // Drawn after the icon area's own paint, so the keyboard focus and the rubber band lie over the
  // icons and labels.
  ScrollBox1->OnPaintOver = [this](tk::Control*) {
    IconKeys.PaintFocus(*ScrollBox1);
    RubberBand.Paint(*ScrollBox1);
  };
  ScrollBox1->OnMouseMove = [this](tk::Control*, tk::TShiftState shift, int x, int y) {
    RubberBand.Move(*ScrollBox1, x, y, shift);
  };
  ScrollBox1->OnMouseUp = [this](tk::Control*, tk::TMouseButton button, tk::TShiftState, int,
                                 int) {
    if (button == tk::mbLeft) RubberBand.End(*ScrollBox1);
  };
  // Keys on the screen form go to the icon keyboard with the screen's icon area as target.
  OnKeyDown = [this](tk::Control*, int& key, tk::TShiftState shift) {
    IconKeys.KeyDown(*ScrollBox1, key, shift);
  };
  OnKeyPress = [this](tk::Control*, char32_t& key) { IconKeys.KeyPress(*ScrollBox1, key); };
}

void TKSScreen::FormCreate(tk::Control*) {
  // Made before InstallIconEnvironment so the environment and every icon the fill below creates
  // share this one cache.
  FImageCache = std::make_shared<TImageCache>();
  ListenToLeftOutChanges(this, [this] { RefreshLeftOutIcons(*this); });
  InstallIconEnvironment({
      .Owner = this,
      .Click = [this](tk::Control* sender) { IconClick(sender); },
      .DblClick = [this](tk::Control* sender) { IconDblClick(sender); },
      .MouseDown = [this](tk::Control* sender, tk::TMouseButton button, tk::TShiftState shift,
                          int x, int y) { IconMouseDown(sender, button, shift, x, y); },
      .DragOver = [this](tk::Control* sender, tk::Control* source, int x, int y,
                         tk::TDragState state,
                         bool& accept) { IconDragOver(sender, source, x, y, state, accept); },
      .DragDrop = [this](tk::Control* sender, tk::Control* source, int x,
                         int y) { IconDragDrop(sender, source, x, y); },
      .ImageCache = FImageCache,
  });

  // The figures are read once, at creation; the titles show these strings and never refresh them.
  // With AvailPhys 1048576 the text is "1048576 avail mem".
  const platform::MemoryStatus memory = platform::GetMemoryStatus();
  FAvailMemText = std::to_string(memory.AvailPhys) + " avail mem";
  FTotalMemText = std::to_string(memory.TotalPhys) + " total mem";

  // The screen takes the place of any other program's desktop and lies below every window.
  tk::Backend& backend = tk::App().Backend();
  tk::HideForeignDesktops(backend);
  tk::MakeDesktopWindow(*Native());

  // The media are drives before the first volume icon is made.
  LiveMedia = tk::New<TLiveMedia>(this, [this] { RebuildScreenIcons(*this); });

  // A volume whose picture cannot be read stops the fill there; the screen is built all the
  // same and the error is shown once it stands.
  try {
    FillIconArea("C:\\", *ScrollBox1, fiaVolumes);
    if (DesktopPrefs.FullMenu) {
      AddTrashIcon(*ScrollBox1);
      AddLeftOutIcons(*this);
    }
  } catch (const std::exception&) {
    // The exception is caught so that FormCreate finishes; the posted task rethrows it from the
    // loop once the screen stands.
    tk::App().Post([error = std::current_exception()] { std::rethrow_exception(error); });
  }
  LoadSymbolSet(mainiml, LookPrefs.SymbolsSet);
  ApplyFrameStyles(*this);
  if (DesktopPrefs.AutoUpdate) {
    LiveDrawers = tk::New<TLiveDrawers>(this);
    LiveScreen = tk::New<TLiveScreen>(
        this, TScreenChanges{.VolumesChanged =
                                 [this] {
                                   RebuildScreenIcons(*this);
                                   // The windows of a drive that went away go with it.
                                   if (DesktopPrefs.FullMenu) CloseWindowsOfGoneDirectories();
                                 },
                             .LeftOutChanged = [this] { RefreshLeftOutIcons(*this); }});
  }
  TakeForeignFiles(*ScrollBox1);
  OfferFilesToOtherPrograms();
  // The returned id is kept so BeforeDestruction and the destructor can end the watch.
  DisplayWatch = tk::App().WatchDisplay([this] { FitScreenToDisplay(*this); });
}

void TKSScreen::FormShow(tk::Control*) {
  CoverWorkArea(*this);
  // Gives "Kestledesk <total> total mem <avail> avail mem"; slot 0 of the desktop title receives
  // it.
  ScreenTitleText = "Kestledesk " + FTotalMemText + " " + FAvailMemText;
  SetDesktopTitle(0, ScreenTitleText);
}

void TKSScreen::FormCloseQuery(tk::Control*, bool& CanClose) {
  // Closing goes ahead only when AskQuit agrees.
  CanClose = AskQuit();
}

void TKSScreen::FormDestroy(tk::Control*) { tk::ShowForeignDesktops(tk::App().Backend()); }

void TKSScreen::APanel1Click(tk::Control*) {
  std::vector<std::string> lines;
  // Count is an int, cast for reserve; an empty cache writes an empty list.
  lines.reserve(static_cast<size_t>(FImageCache->Count()));
  for (int i = 0; i < FImageCache->Count(); ++i) lines.push_back(FImageCache->Path(i));
  platform::WriteTextLines(ImageCacheListFile, lines);
}

void TKSScreen::ScrollBox1Paint(tk::Control*) { PaintIconLabels(*ScrollBox1); }

void TKSScreen::AcceptForeignFiles(tk::Form& window, TScrollBoxNew& area) {
  TakeForeignFiles(window, area);
}

void TKSScreen::DrawerActivated(tk::Form&) {
  // Sets the caption of KSScreenTitle, not of ScreenTitlePanel, which keeps the screen caption.
  KSScreenTitle->SetCaption("Kestledesk " + FTotalMemText + " " + FAvailMemText);
}

// Every point counts as client area, so the system offers no title drag or border sizing.
tk::HitTest TKSScreen::NCHitTest(tk::Point) { return tk::HitTest::Client; }

void TKSScreen::BeforeDestruction() {
  // The base class's work runs first; the screen's own teardown follows.
  tk::Form::BeforeDestruction();
  // Drawer windows go while the screen is still whole, since their destruction calls back.
  std::vector<tk::Ref<TKsWindow>> drawers;
  // The windows are collected before any is freed, because freeing changes the component list
  // being walked.
  for (tk::Component* c : Components())
    if (auto* window = dynamic_cast<TKsWindow*>(c)) drawers.emplace_back(window);
  for (const tk::Ref<TKsWindow>& window : drawers)
    if (TKsWindow* w = window.Get()) w->Free();
  tk::App().UnwatchDisplay(DisplayWatch);
  RemoveIconEnvironment(this);
  StopListeningToLeftOutChanges(this);
  // Compared first so a newer screen already set in KSScreen is left in place.
  if (KSScreen == this) KSScreen = nullptr;
}

void RebuildScreenIcons(TKSScreen& screen) {
  tk::WinControl& area = *screen.ScrollBox1;
  // Selection is kept by caption: if "Work" was selected, every new icon captioned "Work" comes
  // back selected.
  std::set<std::string> selected;
  std::vector<tk::Ref<TAPanel>> icons;
  for (tk::Control* c : area.Controls())
    if (auto* icon = dynamic_cast<TAPanel*>(c)) {
      if (icon->Selected) selected.insert(icon->Caption());
      icons.emplace_back(icon);
    }
  // Icons are gathered before freeing so the control list isn't changed while walked; each label
  // is invalidated before its icon goes.
  for (const tk::Ref<TAPanel>& ref : icons)
    if (TAPanel* icon = ref.Get()) {
      icon->InvalidateLabel();
      icon->Free();
    }
  // The same fill and order as FormCreate, so a rebuild yields the icons a fresh start would.
  FillIconArea("C:\\", area, fiaVolumes);
  if (DesktopPrefs.FullMenu) {
    AddTrashIcon(*screen.ScrollBox1);
    AddLeftOutIcons(screen);
  }
  for (tk::Control* c : area.Controls())
    if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && selected.contains(icon->Caption())) {
      icon->Selected = true;
      icon->SetInverted(true);
    }
  // The layout is announced and the whole area repainted, since positions and labels may all have
  // changed.
  IconLayoutChanged(area);
  area.Invalidate();
}
