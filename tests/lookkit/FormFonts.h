#pragma once

// Checks that a form speaks the look's text size: every Arial font of the form and of the
// controls it owns is the look's form font height.

#include <string>
#include <vector>

#include "lookkit/ListBoxEx.h"
#include "lookkit/LookFonts.h"
#include "toolkit/Form.h"

namespace kdtest {

// The Arial fonts of the form and of the controls it owns (their font, and a rich list box's
// font of the selected row) whose height is not LookFontHeight, as "name height".
inline std::vector<std::string> ArialFontsOfAnotherSize(const tk::Form& form) {
  std::vector<std::string> odd;
  auto check = [&odd](const std::string& name, const tk::Font& font) {
    if (font.Name() == "Arial" && font.Height() != LookFontHeight)
      odd.push_back(name + " " + std::to_string(font.Height()));
  };
  check(form.Name, form.Font());
  for (const tk::Component* component : form.Components()) {
    if (const auto* control = dynamic_cast<const tk::Control*>(component))
      check(control->Name, control->Font());
    if (const auto* list = dynamic_cast<const TRichListBox*>(component))
      check(list->Name + " selected", list->SelFont());
  }
  return odd;
}

}  // namespace kdtest
