#pragma once

#include <string>

#include "lookkit/APanel.h"
#include "toolkit/Geometry.h"

namespace tk {
class Form;
class Label;
class WinControl;
}  // namespace tk
class TRichListBox;

// The controls every window of the look is built from, made the one way they are made
// everywhere. Each is owned, and freed, by the form given as owner.

// A panel of the given role on parent.
TAPanel* NewLookPanel(tk::Form* owner, tk::WinControl* parent, const std::string& name,
                      tk::Rect bounds, TAPanelKind kind);

// A push button on the form: a button panel with its caption centred.
TAPanel* NewLookButton(tk::Form* owner, const std::string& name, tk::Rect bounds,
                       const std::string& caption);

// A label of a fixed size on parent, in the font it inherits.
tk::Label* NewLookLabel(tk::Form* owner, tk::WinControl* parent, const std::string& name,
                        tk::Rect bounds, const std::string& caption);

// A list of rows on the form, drawn over its list frame: the form's colour, the look's font,
// a blue bar on the selected row that stays when the list loses the focus.
TRichListBox* NewLookListBox(tk::Form* owner, const std::string& name, tk::Rect bounds);
