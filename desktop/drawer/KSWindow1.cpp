/*
 * Builds a drawer window out of panels and wires their events. The constructor makes the chrome
 * and icon area, then the free-space gauge, then the scrollers with the covers over the area's own
 * bars, and last runs FormCreate. Icon, selection, key, rubber-band and drop work goes to the host
 * when the owner is one, and each such call is skipped when it is not. RefreshDrawerWindow empties
 * the icon area and fills it again by the window's content, view and list order.
 */
#include "desktop/drawer/KSWindow1.h"

#include <vector>

#include "desktop/base/DesktopPrefs.h"
#include "desktop/drawer/DrawerFigures.h"
#include "desktop/drawer/DrawerFill.h"
#include "desktop/drawer/DrawerSync.h"
#include "desktop/input/IconAreaWheel.h"
#include "desktop/icons/IconLabels.h"
#include "desktop/icons/uCommon.h"
#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/FormChrome.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"
#include "lookkit/SymbolSets.h"
#include "toolkit/Application.h"
#include "toolkit/DragManager.h"

namespace {

// The colour of the gauge's bar and of the scroller troughs.
constexpr tk::TColor TroughColor = 0x60402B;

// Keeps the gadgets and arrows in the bottom-right corner as the window is resized.
const tk::TAnchors RightBottom{tk::akRight, tk::akBottom};

// A panel of the window's chrome: blue while the window is active, grey while it is not.
template <class T = TAPanel>
T* ChromePanel(tk::WinControl* parent, tk::Component* owner, const char* name, tk::Rect bounds,
               int tag) {
  T* panel = tk::New<T>(owner);
  panel->Name = name;
  panel->SetParent(parent);
  panel->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  panel->Kind = apkWindowElement;
  panel->SetColor(clLookBlue);
  panel->ActiveColor = clLookBlue;
  panel->InactiveColor = clLookGrey;
  panel->Tag = tag;
  return panel;
}

// A borderless panel of one colour, used for the troughs, the gauge's holder and bar, and the
// covers.
tk::Panel* PlainPanel(tk::WinControl* parent, tk::Component* owner, const char* name,
                      tk::Rect bounds, tk::TColor color) {
  auto* panel = tk::New<tk::Panel>(owner);
  panel->Name = name;
  panel->SetParent(parent);
  panel->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  panel->SetBevelOuter(tk::bvNone);
  panel->SetColor(color);
  return panel;
}

}  // namespace

void TScrollArrow::MouseDown(tk::TMouseButton Button, tk::TShiftState Shift, int X, int Y) {
  // OnHeld runs a message loop while the button is down, and the base handler runs events of its
  // own; either can free this arrow, so the reference is checked after each before the arrow is
  // touched again.
  const tk::Ref<TScrollArrow> alive(this);
  TAPanel::MouseDown(Button, Shift, X, Y);
  if (!alive) return;
  SetInverted(true);
  if (OnHeld) OnHeld(this);
  if (!alive) return;
  SetInverted(false);
}

TKsWindow::TKsWindow(tk::Component* owner)
    : tk::Form(owner), FHost(dynamic_cast<TDrawerHost*>(owner)) {
  Name = "KsWindow";
  SetCaption("Kestle Window");
  SetColor(clLookGrey);
  SetFont(LookFormFont());
  SetClientSize(535, 291);
  Constraints.MinWidth = 200;
  Constraints.MinHeight = 100;
  // The chrome comes first because it makes ScrollBox1, whose bounds PlaceCovers reads at the end
  // of CreateScrollers.
  CreateChrome();
  CreateGauge();
  CreateScrollers();
  OnShow = [this](tk::Control* sender) { FormShow(sender); };
  OnActivate = [this](tk::Control* sender) { FormActivate(sender); };
  OnDeactivate = [this](tk::Control* sender) { FormDeactivate(sender); };
  OnResize = [this](tk::Control* sender) { FormResize(sender); };
  OnDestroy = [this](tk::Control* sender) { FormDestroy(sender); };
  // Called directly once every control and handler exists; it sets the area's drop handler and
  // applies the frame styles.
  FormCreate(this);
}

void TKsWindow::CreateChrome() {
  tk::PopupMenu* menu = FHost != nullptr ? FHost->DrawerMenu() : nullptr;
  tk::ImageList* images = FHost != nullptr ? FHost->GadgetImages() : nullptr;

  const TFormChrome chrome = CreateFormChrome(
      *this, {.Title = "Kestle window", .LeftWidth = 4, .RightWidth = 18, .BottomHeight = 18,
              .Images = images, .Tag = 1});
  APanel1 = chrome.Left;
  APanel2 = chrome.Right;
  APanel3 = chrome.Bottom;
  closebutton = chrome.Close;
  titlebar = chrome.Title;
  depthbutton = chrome.Depth;
  closebutton->OnClick = [this](tk::Control* sender) { closebuttonClick(sender); };
  // Sits flush in the bottom-right corner of the 535 by 291 client: 535 - 22 = 513, 291 - 18 =
  // 273.
  sizebox = ChromePanel(this, this, "sizebox", tk::Rect::FromSize(513, 273, 22, 18), 1);
  sizebox->SetAnchors(RightBottom);

  // The horizontal arrows run from 473 to 513, just left of the sizing gadget; the vertical ones
  // at 517 run from 231 to 273, just above it.
  arrleft = ChromePanel<TScrollArrow>(this, this, "arrleft", tk::Rect::FromSize(473, 273, 20, 18), 1);
  arrright = ChromePanel<TScrollArrow>(this, this, "arrright", tk::Rect::FromSize(493, 273, 20, 18), 1);
  arrtop = ChromePanel<TScrollArrow>(this, this, "arrtop", tk::Rect::FromSize(517, 231, 18, 21), 1);
  arrbottom = ChromePanel<TScrollArrow>(this, this, "arrbottom", tk::Rect::FromSize(517, 252, 18, 21), 1);

  const std::vector<std::pair<TAPanel*, int>> gadgets = {
      {sizebox, symResize}, {arrleft, symLeft}, {arrright, symRight}, {arrtop, symUp},
      {arrbottom, symDown}};
  for (const auto& [gadget, image] : gadgets) {
    gadget->SetImages(images);
    gadget->SetImageIndex(image);
  }
  for (TScrollArrow* arrow : {arrleft, arrright, arrtop, arrbottom}) {
    arrow->IsButton = true;
    arrow->SetAnchors(RightBottom);
    // ArrowHeld tells axis and direction apart by which arrow sent the hold.
    arrow->OnHeld = [this](tk::Control* sender) { ArrowHeld(sender); };
  }
  for (TAPanel* panel : {APanel2, APanel3, closebutton, depthbutton, titlebar, sizebox,
                         static_cast<TAPanel*>(arrleft), static_cast<TAPanel*>(arrright),
                         static_cast<TAPanel*>(arrtop), static_cast<TAPanel*>(arrbottom)})
    panel->SetPopupMenu(menu);

  ScrollBox1 = tk::New<TScrollBoxNew>(this);
  ScrollBox1->Name = "ScrollBox1";
  ScrollBox1->SetParent(this);
  // The left edge at 4 matches the left frame; the area ends at 513 and 270, leaving 22 on the
  // right for the vertical scroller and 21 below for the horizontal one.
  ScrollBox1->SetBounds(4, 21, 509, 249);
  ScrollBox1->SetAnchors({tk::akLeft, tk::akTop, tk::akRight, tk::akBottom});
  ScrollBox1->SetPopupMenu(menu);
  // The area's own bars keep its scroll state but shrink to one pixel, under the covers.
  for (tk::ControlScrollBar* bar : {&ScrollBox1->HorzScrollBar(), &ScrollBox1->VertScrollBar()}) {
    bar->SetSize(1);
    bar->Tracking = true;
  }
  ScrollBox1->OnPaint = [this](tk::Control* sender) { ScrollBox1Paint(sender); };
  ScrollBox1->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton button,
                                   tk::TShiftState shift, int x, int y) {
    ScrollBox1MouseDown(sender, button, shift, x, y);
  };
  ScrollBox1->OnDragOver = [this](tk::Control* sender, tk::Control* source, int x, int y,
                                  tk::TDragState state, bool& accept) {
    ScrollBox1DragOver(sender, source, x, y, state, accept);
  };
  ScrollBox1->OnResize = [this](tk::Control* sender) { ScrollBox1Resize(sender); };
  // Drawn after the icons: the keyboard focus mark first, then the rubber band over it.
  ScrollBox1->OnPaintOver = [this](tk::Control*) {
    if (FHost == nullptr) return;
    FHost->AreaKeys().PaintFocus(*ScrollBox1);
    FHost->AreaBand().Paint(*ScrollBox1);
  };
  ScrollBox1->OnMouseMove = [this](tk::Control*, tk::TShiftState shift, int x, int y) {
    if (FHost != nullptr) FHost->AreaBand().Move(*ScrollBox1, x, y, shift);
  };
  ScrollBox1->OnMouseUp = [this](tk::Control*, tk::TMouseButton button, tk::TShiftState, int,
                                 int) {
    // Only a left release ends the band, as only a left press begins it in ScrollBox1MouseDown.
    if (FHost != nullptr && button == tk::mbLeft) FHost->AreaBand().End(*ScrollBox1);
  };
  ScrollBox1->OnMouseWheel = [this](tk::Control*, tk::TShiftState shift, tk::WheelAxis axis,
                                    int notches, bool& handled) {
    ScrollIconAreaByWheel(*ScrollBox1, shift, axis, notches);
    // The thumbs are placed again from the new scroll state; handled keeps the event from going
    // further.
    UpdateScrollers();
    handled = true;
  };
  // Keys reach the form, not the area, and are handed to the host's keyboard handling for the
  // area.
  OnKeyDown = [this](tk::Control*, int& key, tk::TShiftState shift) {
    if (FHost != nullptr) FHost->AreaKeys().KeyDown(*ScrollBox1, key, shift);
  };
  OnKeyPress = [this](tk::Control*, char32_t& key) {
    if (FHost != nullptr) FHost->AreaKeys().KeyPress(*ScrollBox1, key);
  };
}

void TKsWindow::CreateGauge() {
  tk::PopupMenu* menu = FHost != nullptr ? FHost->DrawerMenu() : nullptr;
  // A 20-pixel strip at the left, below the title bar, hidden until a volume's window shows it.
  pnlFreespace = PlainPanel(this, this, "pnlFreespace", tk::Rect::FromSize(0, 21, 20, 252), clLookGrey);
  pnlFreespace->SetAnchors({tk::akLeft, tk::akTop, tk::akBottom});
  pnlFreespace->Hide();
  APanel4 = ChromePanel(pnlFreespace, this, "APanel4", tk::Rect::FromSize(0, 0, 20, 252), 0);
  APanel4->SetAlign(tk::alClient);
  APanel4->SetPopupMenu(menu);
  // The trough, set 4 in from the sides and 8 down from the top of the gauge.
  pnlTotal = PlainPanel(pnlFreespace, this, "pnlTotal", tk::Rect::FromSize(4, 8, 12, 239), TroughColor);
  pnlTotal->SetAnchors({tk::akLeft, tk::akTop, tk::akBottom});
  pnlTotal->SetPopupMenu(menu);
  pnlOcc = tk::New<TAPanel>(this);
  pnlOcc->Name = "pnlOcc";
  pnlOcc->SetParent(pnlTotal);
  pnlOcc->SetBounds(0, 139, 12, 100);
  // Aligned to the bottom, so the used part grows upward; FormResize sets its height from the
  // ratio in pnlTotal's Hint.
  pnlOcc->SetAlign(tk::alBottom);
  pnlOcc->SetColor(tk::clWhite);
  pnlOcc->ActiveColor = tk::clWhite;
  pnlOcc->InactiveColor = clLookGrey;
  pnlOcc->SetPanelSides({apsRight, apsBottom});
  pnlOcc->SetPopupMenu(menu);
}

void TKsWindow::CreateScrollers() {
  tk::PopupMenu* menu = FHost != nullptr ? FHost->DrawerMenu() : nullptr;
  // These three handlers are shared by both thumbs.
  const auto thumbDown = [this](tk::Control* sender, tk::TMouseButton button,
                                tk::TShiftState shift, int x, int y) {
    thumbMouseDown(sender, button, shift, x, y);
  };
  const auto thumbMove = [this](tk::Control* sender, tk::TShiftState shift, int x, int y) {
    thumbMouseMove(sender, shift, x, y);
  };
  const auto thumbUp = [this](tk::Control* sender, tk::TMouseButton button,
                              tk::TShiftState shift, int x, int y) {
    thumbMouseUp(sender, button, shift, x, y);
  };

  // Runs from 3 to 469, ending just before the left arrow at 473.
  hscrollbar = PlainPanel(this, this, "hscrollbar", tk::Rect::FromSize(3, 276, 466, 12), TroughColor);
  hscrollbar->SetAnchors({tk::akLeft, tk::akRight, tk::akBottom});
  hscrollbar->SetPopupMenu(menu);
  hscrollbar->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton button,
                                   tk::TShiftState shift, int x, int y) {
    hscrollbarMouseDown(sender, button, shift, x, y);
  };
  // Tag 10 here and 14 on the vertical thumb are the values thumbMouseMove checks to know which
  // thumb is dragged.
  hscrollbarthumb = ChromePanel(hscrollbar, this, "hscrollbarthumb", tk::Rect::FromSize(0, 0, 190, 12), 10);
  hscrollbarthumb->SetAnchors({tk::akLeft, tk::akTop, tk::akBottom});

  // Runs from 23 to 226, above the up arrow at 231.
  vscrollbar = PlainPanel(this, this, "vscrollbar", tk::Rect::FromSize(520, 23, 12, 203), TroughColor);
  vscrollbar->SetAnchors({tk::akTop, tk::akRight, tk::akBottom});
  vscrollbar->SetPopupMenu(menu);
  vscrollbar->OnMouseDown = [this](tk::Control* sender, tk::TMouseButton button,
                                   tk::TShiftState shift, int x, int y) {
    vscrollbarMouseDown(sender, button, shift, x, y);
  };
  vscrollbarthumb = ChromePanel(vscrollbar, this, "vscrollbarthumb", tk::Rect::FromSize(0, 0, 12, 82), 14);
  vscrollbarthumb->SetAnchors({tk::akLeft, tk::akTop, tk::akRight});

  for (TAPanel* thumb : {hscrollbarthumb, vscrollbarthumb}) {
    thumb->SetPopupMenu(menu);
    thumb->OnMouseDown = thumbDown;
    thumb->OnMouseMove = thumbMove;
    thumb->OnMouseUp = thumbUp;
  }

  // Made empty; PlaceCovers gives them bounds from the area's.
  hiderh = PlainPanel(this, this, "hiderh", tk::Rect{}, clLookGrey);
  hiderv = PlainPanel(this, this, "hiderv", tk::Rect{}, clLookGrey);
  PlaceCovers();
}

// With the area at (4,21) to (513,270), hiderh covers row 269 from x 4, 509 wide, and hiderv
// column 512 from y 21, 249 high: the area's last pixel row and column, where its one-pixel bars
// lie.
void TKsWindow::PlaceCovers() {
  const tk::Rect area = ScrollBox1->BoundsRect();
  hiderh->SetBounds(area.Left, area.Bottom - 1, area.Width(), 1);
  hiderv->SetBounds(area.Right - 1, area.Top, 1, area.Height());
}

void TKsWindow::FormCreate(tk::Control*) {
  ScrollBox1->OnDragDrop = [this](tk::Control* sender, tk::Control* source, int x, int y) {
    if (FHost != nullptr) FHost->DroppedOnArea(sender, source, x, y);
  };
  if (FHost != nullptr) FHost->DeselectAllIcons();
  ApplyFrameStyles(*this);
  if (FHost != nullptr) FHost->AcceptForeignFiles(*this, *ScrollBox1);
}

void TKsWindow::FormShow(tk::Control*) {
  if (FHost != nullptr) FHost->DeselectAllIcons();
  // Any drag under way when the window appears is dropped.
  tk::App().DragManager().CancelDrag();
}

void TKsWindow::FormActivate(tk::Control*) {
  if (FHost != nullptr) FHost->DrawerActivated(*this);
  RecolorTaggedPanels(*this, true);
}

void TKsWindow::FormDeactivate(tk::Control*) { RecolorTaggedPanels(*this, false); }

void TKsWindow::FormResize(tk::Control*) {
  // pnlTotal stretches with the window, so the used part is scaled again from the stored ratio;
  // skipped while the gauge is hidden.
  if (pnlFreespace->Visible())
    pnlOcc->SetHeight(GaugeHeightFromRatio(pnlTotal->Height(), pnlTotal->Hint));
  UpdateScrollers();
}

void TKsWindow::FormDestroy(tk::Control*) {
  if (FHost != nullptr) FHost->DrawerDestroyed(*this);
}

void TKsWindow::closebuttonClick(tk::Control*) { Close(); }

void TKsWindow::ScrollBox1Paint(tk::Control*) {
  // Labels are drawn with the area, then the thumbs are matched to its scroll state.
  PaintIconLabels(*ScrollBox1);
  UpdateScrollers();
}

void TKsWindow::ScrollBox1MouseDown(tk::Control*, tk::TMouseButton Button, tk::TShiftState Shift,
                                    int X, int Y) {
  if (FHost == nullptr) return;
  FHost->AreaKeys().MousePressed(nullptr);
  // With the full menu a right press opens the menu on what is selected.
  const bool keep = Button == tk::mbRight && DesktopPrefs.FullMenu;
  // Shift with any button keeps the selection too; otherwise the press deselects every icon.
  if (!Shift.Contains(tk::ssShift) && !keep) FHost->DeselectAllIcons();
  if (Button == tk::mbLeft) FHost->AreaBand().Begin(*ScrollBox1, X, Y, Shift);
}

void TKsWindow::ScrollBox1DragOver(tk::Control*, tk::Control* Source, int, int, tk::TDragState,
                                   bool& Accept) {
  // Only TAPanel sources, such as icons, are accepted.
  Accept = dynamic_cast<TAPanel*>(Source) != nullptr;
}

void TKsWindow::ScrollBox1Resize(tk::Control*) {
  // The covers come after the icon area; until they exist there is nothing to place.
  if (hiderh != nullptr && hiderv != nullptr) PlaceCovers();
}

tk::HitTest TKsWindow::NCHitTest(tk::Point screen) {
  return ChromeHitTest(*this, titlebar, screen, sizebox, {.RightButtonMeansClient = true});
}

void TKsWindow::WMActivate(bool active) {
  // Window elements are recoloured before the base handling runs.
  RecolorWindowElements(*this, active);
  tk::Form::WMActivate(active);
}

namespace {

// Sorts the list by the column clicked. The list is built again once the click is over, for
// the header that took it goes with the old rows.
void ListHeaderClicked(TKsWindow& window, size_t column) {
  const TListOrder order = OrderAfterHeaderClick({window.ViewBy, window.ListReversed}, column);
  // A click that leaves both the key and the direction as they were rebuilds nothing.
  if (order.By == window.ViewBy && order.Reversed == window.ListReversed) return;
  window.ViewBy = order.By;
  window.ListReversed = order.Reversed;
  // The window may be gone when the posted call runs; the reference then reads null and nothing is
  // done.
  tk::App().Post([alive = tk::Ref<TKsWindow>(&window)] {
    if (TKsWindow* w = alive.Get()) SyncDrawerIcons(*w);
  });
}

}  // namespace

void RefreshDrawerWindow(TKsWindow& window) {
  TScrollBoxNew& area = *window.ScrollBox1;
  // The area stays hidden while it is emptied and filled, and is shown again only when the fill
  // returns.
  area.Hide();
  // References are taken first; a panel already freed by the time its turn comes reads null and is
  // skipped.
  std::vector<tk::Ref<TAPanel>> panels;
  for (tk::Component* c : area.Components())
    if (auto* panel = dynamic_cast<TAPanel*>(c)) panels.emplace_back(panel);
  // The scroll range is worked out once for the lot, not once per icon freed.
  area.BeginUpdate();
  for (auto it = panels.rbegin(); it != panels.rend(); ++it)
    if (TAPanel* panel = it->Get()) panel->Free();
  area.EndUpdate();
  // A fill still adding icons is stopped before the new one begins.
  StopDrawerFill(window);
  // Content, when set, fills the window itself; otherwise the icon view starts an icon fill and
  // the other views build the list sorted by ViewBy and direction, whose header clicks come back
  // to ListHeaderClicked.
  if (window.Content)
    window.Content->Fill(window);
  else if (window.ViewBy == TViewBy::Icon)
    StartDrawerFill(window, window.Hint, window.FillFlags);
  else
    FillDrawerList(window.Hint, area, window.FillFlags, {window.ViewBy, window.ListReversed},
                   [&window](size_t column) { ListHeaderClicked(window, column); });
  // Not reached when a fill throws, so the area stays hidden then.
  area.Show();
}
