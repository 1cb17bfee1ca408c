#pragma once

#include "toolkit/Form.h"

// Gives every skinned panel the form owns the frame style the look preferences set for its
// kind. Run at the end of each form's creation, after LoadLookPrefs; a form created again is
// skinned again with the preferences of that moment.
//
// Panels are visited in the form's component order, also those inside containers. Kinds
// apkStd and apkWindowElement keep their designed look. Every other kind has its four frame
// flags overwritten (DoubleBorder, Groovy, Inverted, Xen, in that order), so a designed
// Inverted or DoubleBorder does not survive. Scroller thumbs (apkThumb) always get a plain
// frame; in the new style they are white with all four sides, in the old style a black block
// without sides.
void ApplyFrameStyles(tk::Form& Form);

// Window chrome on activation: every panel of kind apkWindowElement the form owns takes its
// ActiveColor when Active, else its InactiveColor.
void RecolorWindowElements(tk::Form& Form, bool Active);

// Window chrome of the screen and the copy window: every panel placed directly on the form
// whose Tag is 1 takes the title-bar blue when Active, else the surface grey.
void RecolorTaggedPanels(tk::Form& Form, bool Active);
