/*
 * Raises OnPaint between the background and the box's own painting.
 */
#include "lookkit/ScrollBoxNew.h"

void TScrollBoxNew::PaintWindow() {
  EraseBackground();
  if (OnPaint) OnPaint(this);
  Paint();
}

void TScrollBoxNew::PaintOver() {
  if (OnPaintOver) OnPaintOver(this);
}
