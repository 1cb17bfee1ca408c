#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Canvas.h"
#include "toolkit/Color.h"
#include "toolkit/Component.h"
#include "toolkit/Font.h"
#include "toolkit/Geometry.h"
#include "toolkit/Handler.h"
#include "toolkit/Input.h"

namespace tk {

class WinControl;
class Form;
class PopupMenu;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = Set<TAnchorKind>;
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum TDragMode { dmManual, dmAutomatic };

// Handlers hold their callable in one shared pointer (see Handler), which keeps controls small.
using TNotifyEvent = Handler<void(class Control* Sender)>;
using TMouseEvent =
    Handler<void(Control* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = Handler<void(Control* Sender, TShiftState Shift, int X, int Y)>;
using TDragOverEvent = Handler<void(Control* Sender, Control* Source, int X, int Y,
                                    TDragState State, bool& Accept)>;
using TDragDropEvent = Handler<void(Control* Sender, Control* Source, int X, int Y)>;
using TEndDragEvent = Handler<void(Control* Sender, Control* Target, int X, int Y)>;
using TFilesOverEvent = Handler<void(Control* Sender, int X, int Y, bool& Accept)>;
using TFilesDropEvent = Handler<void(Control* Sender, const std::vector<std::string>& Files,
                                    int X, int Y, FileDropAction Action)>;
using TMouseWheelEvent = Handler<void(Control* Sender, TShiftState Shift, WheelAxis Axis,
                                     int Notches, bool& Handled)>;

// A visible element of a form: a rectangle in its parent's client coordinates that paints
// itself and receives mouse input routed by its form.
//
// Controls are windowless (GraphicControl: painted on the parent, no focus) or windowed
// (WinControl: may hold children and take the keyboard focus). Neither is a native window;
// only forms and menus are. Property writes that change the picture invalidate the control;
// the form paints what is invalid once per turn of the message loop.
//
// Events are std::function members raised by the virtual methods of the same name without
// the "On" (Click raises OnClick), so a subclass overrides the method and calls the base to
// keep the event.
class Control : public Component {
 public:
  explicit Control(Component* owner);
  ~Control() override;

  virtual bool IsWindowed() const { return false; }
  // The control as a form, or nullptr: asked on every paint, where a cast costs too much.
  virtual Form* AsForm() { return nullptr; }

  // The tree.
  WinControl* Parent() const { return FParent; }
  void SetParent(WinControl* parent);
  // The form the control lies on (itself for a form), or nullptr.
  Form* ParentForm() const;

  // Bounds, in the parent's client coordinates (screen coordinates for a form). A parent that
  // scrolls keeps its children's places in its content and moves only where that content lies
  // (WinControl::ScrollChildren): a child's Left and Top change as its parent scrolls.
  int Left() const { return BoundsRect().Left; }
  int Top() const { return BoundsRect().Top; }
  int Width() const { return FBounds.Width(); }
  int Height() const { return FBounds.Height(); }
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  // Negative sizes are stored as 0. Moving or sizing invalidates the old and new places,
  // re-applies alignment in the parent and, for a resize, raises OnResize.
  void SetBounds(int left, int top, int width, int height);
  Rect BoundsRect() const;
  void SetBoundsRect(const Rect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  // The control's own area: (0, 0, Width, Height).
  virtual Rect ClientRect() const { return {0, 0, Width(), Height()}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientSize(int width, int height);

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors anchors);

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent up to a shown form visible.
  bool Showing() const;

  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool enabled);

  // With ParentColor (the default) the colour is the parent's; setting a colour clears it.
  TColor Color() const;
  void SetColor(TColor color);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);

  // With ParentFont (the default) the font is the parent's; setting a font clears it.
  const tk::Font& Font() const;
  void SetFont(const tk::Font& font);
  void SetFontColor(TColor color);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);

  std::string Hint;
  TCursor Cursor = crDefault;
  TDragMode DragMode = dmManual;

  PopupMenu* GetPopupMenu() const;
  void SetPopupMenu(PopupMenu* menu);

  // Painting. Rectangles are in the control's own coordinates.
  void Invalidate();
  void Invalidate(const Rect& r);
  // Invalidates and paints the form's invalid areas at once.
  void Repaint();
  // Paints the form's invalid areas at once.
  void Update();
  // A canvas drawing on the control's area of its form's picture, clipped to what of the
  // control is visible (and, during a paint, to the area being painted). Outside a paint what
  // is drawn is shown at the end of the current turn of the loop and lasts until the area is
  // painted again.
  tk::Canvas& Canvas();

  // Coordinates.
  Point ClientToScreen(Point p) const;
  Point ScreenToClient(Point p) const;
  // The control's own (0, 0) in its form's client coordinates.
  Point OriginInForm() const;

  // Z-order within the parent's group (windowless or windowed): to the end or to the start.
  void BringToFront();
  void SendToBack();

  // Dragging through the application's drag manager. immediate false arms the drag, which
  // starts once the pointer has moved threshold pixels with the button held (-1: the
  // default threshold of 5).
  void BeginDrag(bool immediate, int threshold = -1);
  void EndDrag(bool drop);
  bool Dragging() const;

  // Mouse capture: while set, every mouse event of the form goes to this control.
  bool MouseCapture() const;
  void SetMouseCapture(bool capture);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TNotifyEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TNotifyEvent OnResize;
  TMouseWheelEvent OnMouseWheel;
  // Files dragged from another program: OnFilesOver sets Accept when a drop at the point would
  // take them (it starts false); OnFilesDrop gets the drop (host paths) and its action.
  TFilesOverEvent OnFilesOver;
  TFilesDropEvent OnFilesDrop;

  // Overridable handling; each base raises its event. Coordinates are client coordinates.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // The wheel turned over the control (Notches positive down or to the right). Returns whether
  // it was handled; the base asks OnMouseWheel. Unhandled, the turn goes to the parent.
  virtual bool MouseWheel(TShiftState Shift, WheelAxis Axis, int Notches);
  // The base accepts when OnDragOver is set and the handler leaves Accept true.
  virtual void DragOver(Control* Source, int X, int Y, TDragState State, bool& Accept);
  virtual void DragDrop(Control* Source, int X, int Y);
  virtual void DoStartDrag();
  virtual void DoEndDrag(Control* Target, int X, int Y);
  virtual void Resize();
  // Draws the control with Canvas(); windowless controls paint nothing by default.
  virtual void Paint() {}

 protected:
  void BeforeDestruction() override;
  // The colour, font or caption changed (the colour and font also when inherited).
  virtual void ColorChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  virtual void CaptionChanged() { Invalidate(); }
  // The bounds changed from old; runs before OnResize. Not called for the moves of scrolling
  // (WinControl::ScrollChildren), which change no size and no place within the content.
  virtual void BoundsChanged(const Rect& old) {}
  // Adjusts a size asked for through SetBounds (a form keeps its minimum size).
  virtual void ConstrainSize(int& width, int& height) const {}
  // Sets the bounds (in the parent's client coordinates) as layout does: no new anchor
  // distances, no realignment of the parent.
  void ApplyBounds(const Rect& bounds);
  // The control's area in its form's client coordinates, cut to what its parents show.
  Rect VisibleRectInForm() const;

 private:
  friend class WinControl;
  friend class FormPainter;
  friend class ControlLayout;

  // Remembers the distances that the anchors keep, from the current bounds and parent size.
  void UpdateAnchorRules();

  // Where the parent's client (0, 0) lies in the coordinates of FBounds: nothing unless the
  // parent scrolls.
  Point ParentScroll() const;

  WinControl* FParent = nullptr;
  // In the parent's content coordinates, which scrolling does not change; the parent's client
  // coordinates for a parent that does not scroll, the screen's for a form.
  Rect FBounds{0, 0, 0, 0};
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  // Distances to the parent's right and bottom edges (in the coordinates of FBounds) and the
  // parent size they refer to.
  Rect FAnchorRules{};
  Size FAnchorParentSize{};
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clBtnFace;
  bool FParentColor = true;
  bool FParentFont = true;
  // Only controls given a font of their own hold one; the rest take the parent's or the
  // default font.
  std::unique_ptr<const tk::Font> FFont;
  std::string FCaption;
  // What only some controls use, made when first needed: most icons of a big drawer are never
  // painted and have no menu of their own.
  struct Rare {
    Ref<PopupMenu> Menu;
    std::unique_ptr<tk::Canvas> Canvas;
    Bitmap* CanvasTarget = nullptr;
  };
  Rare& Rarely();
  std::unique_ptr<Rare> FRare;
};

}  // namespace tk
