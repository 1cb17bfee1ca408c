#pragma once

#include "toolkit/Control.h"
#include "toolkit/ScrollBox.h"

// The icon area of the screen and of drawer windows: a scroll box with a paint event through
// which its owner draws the captions of the icons it holds (TAPanel::PaintLabel), outside the
// icons' own rectangles.
//
// OnPaint is raised in every paint of the box, once its background is laid down and before
// its scroll bars and the controls it holds are painted. Drawing in a paint is confined to
// the area being painted, so what the handler drew before the background would always be
// covered again; raised here, the captions show over the fresh background wherever the box is
// painted, also where no icon is repainted, and the icons painted next draw theirs over it.
class TScrollBoxNew : public tk::ScrollBox {
 public:
  // Icon areas are part of the look's grey surface: they take their form's colour rather than
  // the plain scroll box's button face.
  explicit TScrollBoxNew(tk::Component* owner) : tk::ScrollBox(owner) { SetParentColor(true); }

  tk::TNotifyEvent OnPaint;
  // Raised once the icons are painted, for marks that lie over them.
  tk::TNotifyEvent OnPaintOver;
  // The icon the keyboard acts on in this area; its owner keeps it.
  tk::Ref<tk::Control> FocusIcon;

  void PaintWindow() override;
  void PaintOver() override;
};
