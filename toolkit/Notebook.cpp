/*
 * Holds named pages, each a client-aligned child WinControl. SetPageIndex shows one page, hides
 * the rest, and raises OnPageChanged.
 */
#include "toolkit/Notebook.h"

#include <cctype>

namespace tk {

Notebook::Notebook(Component* owner) : WinControl(owner) { SetBounds(0, 0, 150, 150); }

WinControl* Notebook::AddPage(const std::string& name) {
  auto* page = New<WinControl>(this);
  page->Name = name;
  page->SetCaption(name);
  page->SetVisible(false);
  page->SetParent(this);
  page->SetBounds(0, 0, Width(), Height());
  page->SetAlign(alClient);
  FPages.emplace_back(page);
  // Pages start hidden; when no page is current, the new page becomes current and is shown.
  if (FPageIndex < 0) SetPageIndex(0);
  return page;
}

WinControl* Notebook::Page(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return FPages[static_cast<size_t>(index)].Get();
}

int Notebook::IndexOfPage(const std::string& name) const {
  // Names are compared with each byte lowercased, and the first match wins.
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (int i = 0; i < PageCount(); ++i)
    if (const WinControl* page = Page(i); page != nullptr && lower(page->Name) == lower(name))
      return i;
  return -1;
}

void Notebook::SetPageIndex(int index) {
  // An out-of-range or unchanged index does nothing, so OnPageChanged fires only on a real change.
  if (index < 0 || index >= PageCount() || index == FPageIndex) return;
  FPageIndex = index;
  for (int i = 0; i < PageCount(); ++i)
    if (WinControl* page = Page(i)) page->SetVisible(i == index);
  if (OnPageChanged) OnPageChanged(this);
}

}  // namespace tk
