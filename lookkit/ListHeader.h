#pragma once

#include <memory>

#include "lookkit/APanel.h"
#include "lookkit/ListLayout.h"

// The header of a text list: the columns' titles on a raised grey bar, each column framed by
// its own bevel (white left and top, black right and bottom). It is no icon: clicks on it
// select nothing and it names no entry.
class TListHeader : public TAPanel {
 public:
  TListHeader(tk::Component* owner, std::shared_ptr<const TListLayout> layout);

  const TListLayout& Layout() const { return *FLayout; }

  void Paint() override;

 private:
  std::shared_ptr<const TListLayout> FLayout;
};
