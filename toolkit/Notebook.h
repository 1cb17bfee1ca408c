#pragma once

#include <string>
#include <vector>

#include "toolkit/WinControl.h"

namespace tk {

// A stack of pages of which one shows at a time. Pages are windowed controls that fill the
// notebook; controls placed on a page have the page as parent and its origin as theirs.
class Notebook : public WinControl {
 public:
  explicit Notebook(Component* owner);

  // Adds a page at the end and returns it; the first page added shows.
  WinControl* AddPage(const std::string& name);
  int PageCount() const { return static_cast<int>(FPages.size()); }
  WinControl* Page(int index) const;
  // The index of the page of that name (letter case ignored), or -1.
  int IndexOfPage(const std::string& name) const;

  int PageIndex() const { return FPageIndex; }
  // Shows the page; an index outside the pages is ignored.
  void SetPageIndex(int index);
  WinControl* ActivePage() const { return Page(FPageIndex); }

  TNotifyEvent OnPageChanged;

 private:
  std::vector<Ref<WinControl>> FPages;
  int FPageIndex = -1;
};

}  // namespace tk
