#include "desktop/base/RebuildHold.h"

#include <algorithm>

#include "toolkit/Application.h"
#include "toolkit/Form.h"

namespace {

// Holds are taken and given back on the loop's thread only.
int Holds = 0;

}  // namespace

TRebuildHold::TRebuildHold() { ++Holds; }

TRebuildHold::~TRebuildHold() { --Holds; }

bool RebuildHeldBack() {
  if (Holds > 0) return true;
  const std::vector<tk::Form*>& forms = tk::App().Forms();
  return std::any_of(forms.begin(), forms.end(), [](const tk::Form* f) { return f->Modal(); });
}
