#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/Geometry.h"
#include "toolkit/MenuItem.h"

// Draws one item of an owner-drawn menu in the menu look of the preferences: the classic look
// (a thin black frame around the whole menu, dashed separators) or the Zephyl look (no outer
// frame, optionally a sunken frame around the highlighted item). Colours come from
// MenuBgColor, MenuTextColor, MenuBgSelColor and MenuTextSelColor; the check mark is image
// symCheck of MenuSymbols.
//
// The item rectangle normally has its top-left corner at (0, 0) on an off-screen canvas whose
// font the caller has chosen. What the item shows:
//   - a separator (Caption "-"), a staircase dash every 4 pixels or, with SeparatorGap, a
//     black line over a white one;
//   - otherwise the caption 5 pixels from the left, or 30 with a check column (HelpContext 1),
//     in which a ticked item shows the check mark in the text colour;
//   - a Hint beginning with "^": its text right-aligned at the caption's height;
//   - a disabled item: a checkerboard of background pixels over everything;
//   - the frame lines of the look.
// Only odSelected of State counts; a disabled item is never drawn highlighted.
void DrawMenuItem(tk::MenuItem& Item, tk::Canvas& Canvas, tk::Rect Rect,
                  tk::TOwnerDrawState State);
