/*
 * Picks the corner a requester opens at. With a single monitor it is always 0,0; otherwise the
 * monitor is chosen from the visible active form's bounds and the pointer, or from the pointer
 * alone.
 */
#include "desktop/dialogs/RequesterPlace.h"

#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Monitors.h"

tk::Point RequesterOrigin() {
  const tk::Application& app = tk::App();
  const std::vector<tk::Rect> monitors = app.Backend().Monitors();
  if (monitors.size() < 2) return {0, 0};
  const tk::Point pointer = app.Backend().PointerPos();
  const tk::Form* owner = app.ActiveForm();
  const tk::Rect monitor = owner != nullptr && owner->Visible()
                               ? tk::MonitorOf(monitors, owner->BoundsRect(), pointer)
                               : tk::MonitorAt(monitors, pointer);
  return monitor.TopLeft();
}
