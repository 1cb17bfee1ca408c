#pragma once

#include <functional>
#include <memory>
#include <string>

#include "lookkit/ImageCache.h"
#include "lookkit/LookColors.h"
#include "toolkit/Canvas.h"
#include "toolkit/Control.h"
#include "toolkit/GraphicControl.h"
#include "toolkit/ImageList.h"
#include "toolkit/Set.h"
#include "toolkit/SharedText.h"

// The role of a panel for the look library: which frame style of the preferences it takes and
// whether it follows window activation. It never changes how the panel paints.
enum TAPanelKind {
  apkStd,
  apkWindowElement,
  apkButton,
  apkCheckbox,
  apkTextbox,
  apkListbox,
  apkThumbContainer,
  apkCycle,
  apkThumb,
};

enum TAPanelSide { apsLeft, apsTop, apsRight, apsBottom };
// Which sides get a bevel line (bit values 1, 2, 4 and 8).
using TAPanelSides = tk::Set<TAPanelSide>;
inline constexpr TAPanelSides AllPanelSides{apsLeft, apsTop, apsRight, apsBottom};

// Called with the off-screen canvas of a paint in progress.
using TOnPaintHandler = tk::Handler<void(tk::Control* Sender, tk::Canvas& ACanvas)>;

// The colour of the button being pressed, as it was before the press. There is one for all
// panels: only one button is pressed at a time.
extern tk::TColor SavedButtonColor;

// The one widget that draws every surface of the look: title bars, borders, gadgets, buttons,
// check boxes, frames and the desktop's icons. A windowless control painted on its parent.
//
// Its picture is a flat fill inside BorderWidth, an optional caption, an optional image of an
// image list, an optional icon bitmap file and a one-pixel bevel (inverted, double, groovy,
// mono, xen). Each paint builds the whole picture off screen before it reaches the display in
// one step: in the form's own picture, or first in a bitmap of the panel's size when paint
// hooks want a canvas of their own. An icon then draws its caption centred under itself on the
// parent (PaintLabel).
//
// Mouse behaviour of its own: a button (IsButton) sinks and takes the title-bar colour while
// the left button is held; an icon (IsIcon) toggles its selection on a click and becomes
// selected when a drag of it starts. A right press opens the panel's popup menu; the toolkit's
// input routing does that after MouseDown, for every control.
class TAPanel : public tk::GraphicControl {
 public:
  explicit TAPanel(tk::Component* owner);

  // A free reference to a related control, for the forms' handlers; the panel never uses it.
  tk::Ref<tk::Control> AssControl;

  // Called first and last in every paint, with the off-screen canvas.
  TOnPaintHandler OnBeforePaint;
  TOnPaintHandler OnAfterPaint;

  TAPanelSides PanelSides() const { return FPanelSides; }
  void SetPanelSides(TAPanelSides sides);

  // A desktop icon: no caption inside, its caption drawn under it, a click selects it.
  bool IsIcon = false;

  // The list ImageIndex draws from; the panel does not own it.
  tk::ImageList* Images() const { return FImages; }
  // Repaints only when an image is chosen.
  void SetImages(tk::ImageList* images);
  // -1 for no image; a lower value is stored as -1.
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);

  // Reacts to a left press like a push button.
  bool IsButton = false;

  // Bevel reversed (sunken).
  bool Inverted() const { return FInverted; }
  void SetInverted(bool v);
  // The outer bevel drawn with a pen two pixels wide.
  bool DoubleBorder() const { return FDoubleBorder; }
  void SetDoubleBorder(bool v);
  // Inset of the colour fill; a negative value is stored as 0.
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int width);
  // Where the caption lies across the panel.
  tk::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(tk::TAlignment alignment);
  // A second, inner bevel in the opposite colours: an etched groove.
  bool Groovy() const { return FGroovy; }
  void SetGroovy(bool v);
  // All four sides in the colour of the left and top sides.
  bool MonoBorder() const { return FMonoBorder; }
  void SetMonoBorder(bool v);
  // Outer bevel black on all sides, with a white inner highlight on the left and top when not
  // inverted.
  bool Xen() const { return FXen; }
  void SetXen(bool v);

  TAPanelKind Kind = apkStd;
  // Colours while the panel's form is active and inactive (window chrome).
  tk::TColor ActiveColor = 0;
  tk::TColor InactiveColor = 0;

  // Icon state, used by the desktop. (Members are in an order that leaves no gaps: a drawer
  // holds thousands of icons.)
  // The icon's bitmap file (empty for panels that are no icons) and the directory holding the
  // icon's file or drawer; the icons of one drawer share these texts.
  tk::SharedText ImagePath;
  tk::SharedText IconDir;
  // Bitmaps loaded for ImagePath. Each panel starts with a cache of its own; icons are handed
  // the screen's shared cache, which the panel then holds without owning it alone.
  TImageCacheRef ImageCache;
  int GrabX = 0;              // pointer position inside the icon when a drag began
  int GrabY = 0;
  bool Selected = false;      // drawn inverted and with its selected image
  bool IsVolume = false;

  // Inverted as it was before a button press, and the shift state of the last press.
  bool SavedInverted = false;
  tk::TShiftState DownShift;

  void Paint() override;
  // An icon's caption, centred two pixels under it, drawn on the parent in the parent's colour
  // with the default font. Nothing for panels that are no icons or have no caption.
  virtual void PaintLabel();
  // Invalidates on the parent the area PaintLabel draws.
  virtual void InvalidateLabel();
  // Where PaintLabel puts the caption, in the parent's client coordinates.
  tk::Rect LabelRect(const tk::Font& font) const;

  void Click() override;
  void MouseDown(tk::TMouseButton Button, tk::TShiftState Shift, int X, int Y) override;
  void MouseUp(tk::TMouseButton Button, tk::TShiftState Shift, int X, int Y) override;
  void DoStartDrag() override;

 private:
  // The picture one paint copies to the form, with the paint hooks, in a bitmap of its own.
  tk::Bitmap Compose();
  // Everything but the hooks, onto a canvas whose (0, 0) is the panel's corner; the ring
  // outside BorderWidth keeps what the canvas held.
  void DrawLayers(tk::Canvas& canvas);
  // The bitmap of ImagePath an icon shows now (the selected variant where there is one).
  const tk::Bitmap& IconImage();
  // The whole picture of an icon that depends on nothing but its bitmap and its look, made
  // once and shared through the image cache with every icon like it; nullptr for any other
  // panel.
  const tk::Bitmap* SharedIconPicture();
  void DrawBevel(tk::Canvas& canvas);

  TAPanelSides FPanelSides = AllPanelSides;
  tk::ImageList* FImages = nullptr;
  int FImageIndex = -1;
  bool FInverted = false;
  bool FDoubleBorder = false;
  int FBorderWidth = 0;
  tk::TAlignment FAlignment = tk::taLeftJustify;
  bool FGroovy = false;
  bool FMonoBorder = false;
  bool FXen = false;
};
