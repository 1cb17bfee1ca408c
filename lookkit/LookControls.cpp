/*
 * Builds the look's controls the same way each time. Each function creates the control owned by
 * the form, names it, parents it and sets its bounds, then applies its role's settings. A button
 * is made through the panel path and then marked as a button.
 */
#include "lookkit/LookControls.h"

#include "lookkit/ListBoxEx.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"

TAPanel* NewLookPanel(tk::Form* owner, tk::WinControl* parent, const std::string& name,
                      tk::Rect bounds, TAPanelKind kind) {
  auto* panel = tk::New<TAPanel>(owner);
  panel->Name = name;
  panel->Kind = kind;
  panel->SetParent(parent);
  panel->SetBoundsRect(bounds);
  return panel;
}

TAPanel* NewLookButton(tk::Form* owner, const std::string& name, tk::Rect bounds,
                       const std::string& caption) {
  // A button is always placed directly on the owner form.
  TAPanel* button = NewLookPanel(owner, owner, name, bounds, apkButton);
  button->IsButton = true;
  button->SetCaption(caption);
  button->SetAlignment(tk::taCenter);
  return button;
}

tk::Label* NewLookLabel(tk::Form* owner, tk::WinControl* parent, const std::string& name,
                        tk::Rect bounds, const std::string& caption) {
  auto* label = tk::New<tk::Label>(owner);
  label->Name = name;
  label->SetParent(parent);
  label->SetAutoSize(false);
  label->SetBoundsRect(bounds);
  label->SetCaption(caption);
  return label;
}

TRichListBox* NewLookListBox(tk::Form* owner, const std::string& name, tk::Rect bounds) {
  auto* list = tk::New<TRichListBox>(owner);
  list->Name = name;
  list->SetParent(owner);
  list->SetBoundsRect(bounds);
  // The list takes its parent's colour, which DrawItem uses as the background of rows set to
  // UseListColor.
  list->SetParentColor(true);
  list->SetFont(LookFormFont());
  list->SetItemHeight(18);
  list->SetSelectionColor(clLookBlue);
  // stRow makes DrawItem fill the whole selected row with the selection colour, not just a box
  // around its text.
  list->SetSelectionType(stRow);
  // White text on the blue bar is used for rows that take the list's fonts.
  list->SetSelFont(LookFormFont(tk::clWhite));
  // DrawItem shows the selection only when focused or HideSelection is off, so the bar stays when
  // the list loses the focus.
  list->SetHideSelection(false);
  // Without a focus rectangle, the stWord focus frame is suppressed.
  list->SetHideFocusRect(true);
  return list;
}
