#pragma once

#include <memory>

#include "desktop/drawer/DrawerContent.h"
#include "desktop/drawer/DrawerHost.h"
#include "desktop/drawer/DrawerList.h"
#include "desktop/drawer/DrawerWindows.h"
#include "lookkit/APanel.h"
#include "lookkit/ScrollBoxNew.h"
#include "toolkit/Form.h"
#include "toolkit/Panel.h"

// A scroller arrow: while the left button stays down after a press on it, OnHeld runs; it
// returns once the button is up. The panel's own button look is in place before OnHeld runs and
// is taken back after it, so the arrow shows pressed exactly while it is held.
class TScrollArrow : public TAPanel {
 public:
  using TAPanel::TAPanel;
  tk::TNotifyEvent OnHeld;
  void MouseDown(tk::TMouseButton Button, tk::TShiftState Shift, int X, int Y) override;
};

// A drawer window: the icons of one directory in a borderless window of the look, with its
// frame, title bar, close, depth and sizing gadgets and two scrollers built from panels, and
// for a volume a free-space gauge at its left. Drawer windows belong to the screen, their host
// (DrawerHost.h); closing one only hides it.
//
// The window's Hint holds the directory it shows; pnlTotal's Hint the gauge's ratio of the
// volume's size to its used bytes.
class TKsWindow : public tk::Form {
 public:
  explicit TKsWindow(tk::Component* owner);
  std::string ClassName() const override { return "TKsWindow"; }

  // The window's place in the list of drawer windows (DrawerWindows.h), first of its members so
  // that it is there while the others are made and go.
  TDrawerWindowEntry Entry{*this};

  TAPanel* APanel1 = nullptr;  // left frame
  TAPanel* APanel2 = nullptr;  // right frame, under the vertical scroller
  TAPanel* APanel3 = nullptr;  // bottom frame, under the horizontal scroller
  TAPanel* closebutton = nullptr;
  TAPanel* depthbutton = nullptr;
  TAPanel* titlebar = nullptr;
  TAPanel* sizebox = nullptr;
  TScrollArrow* arrleft = nullptr;
  TScrollArrow* arrright = nullptr;
  TScrollArrow* arrtop = nullptr;
  TScrollArrow* arrbottom = nullptr;
  TScrollBoxNew* ScrollBox1 = nullptr;  // the icon area
  tk::Panel* pnlFreespace = nullptr;    // the gauge, shown for volumes
  TAPanel* APanel4 = nullptr;           // the gauge's frame
  tk::Panel* pnlTotal = nullptr;        // the gauge's bar
  TAPanel* pnlOcc = nullptr;            // the bar's used part
  tk::Panel* hscrollbar = nullptr;      // troughs and thumbs
  TAPanel* hscrollbarthumb = nullptr;
  tk::Panel* vscrollbar = nullptr;
  TAPanel* vscrollbarthumb = nullptr;
  tk::Panel* hiderh = nullptr;  // covers over the icon area's own one-pixel scroll bars
  tk::Panel* hiderv = nullptr;

  // The owner, when it is a host; nullptr otherwise.
  TDrawerHost* Host() const { return FHost; }

  // The flags the window's icon area is filled with when it is built again (uCommon.h).
  int FillFlags = 0;
  // Icons, or a text list sorted by a key ("View By"); kept for as long as the window lives.
  TViewBy ViewBy = TViewBy::Icon;
  // The list runs the other way round, after a second click on its sorting column's header.
  bool ListReversed = false;
  // The window shows the trash (TrashWindow.h), always as a list, whatever ViewBy says.
  bool ShowsTrash = false;
  // What the window shows instead of its directory's icons or list; nullptr for those.
  std::unique_ptr<TDrawerContent> Content;

  void FormCreate(tk::Control* Sender);
  void FormShow(tk::Control* Sender);
  void FormActivate(tk::Control* Sender);
  void FormDeactivate(tk::Control* Sender);
  void FormResize(tk::Control* Sender);
  void FormDestroy(tk::Control* Sender);
  void closebuttonClick(tk::Control* Sender);
  void ScrollBox1Paint(tk::Control* Sender);
  void ScrollBox1MouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift,
                           int X, int Y);
  void ScrollBox1DragOver(tk::Control* Sender, tk::Control* Source, int X, int Y,
                          tk::TDragState State, bool& Accept);
  void ScrollBox1Resize(tk::Control* Sender);

  // Scrollers (KSWindowScrollers.cpp).
  // Makes both thumbs match the icon area's scroll state.
  void UpdateScrollers();
  void thumbMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift, int X,
                      int Y);
  void thumbMouseMove(tk::Control* Sender, tk::TShiftState Shift, int X, int Y);
  void thumbMouseUp(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift, int X,
                    int Y);
  void hscrollbarMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift,
                           int X, int Y);
  void vscrollbarMouseDown(tk::Control* Sender, tk::TMouseButton Button, tk::TShiftState Shift,
                           int X, int Y);
  // Scrolls while the left button is held on an arrow, at the pace of ArrowRepeat.h.
  void ArrowHeld(tk::Control* Sender);

  // Caption over the title bar, the sizing corner over the sizing gadget, and content wherever
  // the right button is held, so that a right press reaches the menu instead of moving.
  tk::HitTest NCHitTest(tk::Point screen) override;
  void WMActivate(bool active) override;

 private:
  void CreateChrome();
  void CreateGauge();
  void CreateScrollers();
  void PlaceCovers();

  TDrawerHost* FHost;
};

// The pointer's place inside a thumb when its drag began; one pair for every thumb of every
// window, since only one thumb is dragged at a time.
extern int ThumbGrabX;
extern int ThumbGrabY;

// Builds the window's icons, or its list rows, again from its directory. The icon area stays
// hidden when the directory cannot be listed (the error is raised).
void RefreshDrawerWindow(TKsWindow& window);
