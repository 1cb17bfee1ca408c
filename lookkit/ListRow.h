#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lookkit/APanel.h"
#include "lookkit/ListLayout.h"

// One row of a text list: an icon panel (IsIcon) that shows its entry as a line of texts in the
// columns of its list instead of a picture with a caption under it. Being an icon, it is
// selected, opened, dragged and dropped on exactly as a picture icon is; its caption names the
// entry for whoever handles those events. Selected, it is drawn in the title-bar blue with
// white text; otherwise in its own colour with black text. Nothing is drawn outside the row.
class TListRow : public TAPanel {
 public:
  TListRow(tk::Component* owner, std::shared_ptr<const TListLayout> layout,
           std::vector<std::string> cells);

  const std::vector<std::string>& Cells() const { return FCells; }
  const TListLayout& Layout() const { return *FLayout; }

  void Paint() override;
  // A row's caption is one of its cells: there is nothing to draw under it.
  void PaintLabel() override {}
  void InvalidateLabel() override {}

 private:
  std::shared_ptr<const TListLayout> FLayout;
  std::vector<std::string> FCells;
};
