/*
 * Copies the selected items of every drawer window to the place a drop target names.
 * CopyDestination turns the target into a directory path with a trailing backslash, or gives an
 * empty string when the target takes no copies. SelectedDrawerItems gathers the selected icons'
 * paths across all forms. DoCopy starts the copy only when both results are non-empty.
 */
#include "desktop/ScreenCopy.h"

#include "desktop/Copying.h"
#include "desktop/KSWindow1.h"
#include "desktop/Kestledesk1.h"
#include "toolkit/Application.h"

namespace {

std::string WithTrailingBackslash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

std::string WithoutTrailingBackslash(std::string name) {
  if (!name.empty() && name.back() == '\\') name.pop_back();
  return name;
}

}  // namespace

std::string CopyDestination(const TKSScreen& Screen, const tk::Control& Target) {
  // The screen's own area names no directory: the empty result means no copy.
  if (&Target == Screen.ScrollBox1) return {};
  const tk::Form* window = Target.ParentForm();
  // A target that is not an icon stands for the window it lies in, whose Hint holds that window's
  // directory.
  if (dynamic_cast<const TAPanel*>(&Target) == nullptr)
    return window == nullptr ? std::string() : WithTrailingBackslash(window->Hint);
  // An icon on the screen is a volume: its caption is the root.
  if (Target.Parent() == Screen.ScrollBox1) return WithTrailingBackslash(Target.Caption());
  if (window == nullptr) return {};
  // An icon in a window is a drawer: for example, Hint "C:\Work" and caption "Docs\" give
  // "C:\Work\Docs\".
  return WithTrailingBackslash(window->Hint) + WithoutTrailingBackslash(Target.Caption()) + "\\";
}

std::vector<std::string> SelectedDrawerItems() {
  std::vector<std::string> items;
  for (tk::Form* form : tk::App().Forms()) {
    const auto* window = dynamic_cast<const TKsWindow*>(form);
    if (window == nullptr || window->ScrollBox1 == nullptr) continue;
    const std::string dir = WithTrailingBackslash(window->Hint);
    for (tk::Control* control : window->ScrollBox1->Controls()) {
      // Only icons: a panel that is no icon (the fill's spacer) names no item of the directory.
      const auto* icon = dynamic_cast<const TAPanel*>(control);
      if (icon != nullptr && icon->IsIcon && icon->Selected)
        items.push_back(dir + WithoutTrailingBackslash(icon->Caption()));
    }
  }
  return items;
}

void TKSScreen::DoCopy(tk::Control* Target, tk::Control*) {
  if (Target == nullptr) return;
  const std::vector<std::string> items = SelectedDrawerItems();
  const std::string destination = CopyDestination(*this, *Target);
  if (destination.empty() || items.empty()) return;
  CopyWithProgress(items, destination, this);
}
