#pragma once

#include <memory>

#include "lookkit/ImageCache.h"
#include "toolkit/Control.h"

// What every icon takes from the screen that shows it: the handlers of its events and the cache
// its picture is kept in. The screen installs them once it stands and removes them as it goes;
// the icon factory attaches what is installed, so it needs no screen of its own.
struct TIconEnvironment {
  // Who installed it; only the installer removes it.
  const void* Owner = nullptr;
  tk::TNotifyEvent Click;
  tk::TNotifyEvent DblClick;
  tk::TMouseEvent MouseDown;
  tk::TDragOverEvent DragOver;
  tk::TDragDropEvent DragDrop;
  std::shared_ptr<TImageCache> ImageCache;
};

// Puts environment in the place of the one installed before.
void InstallIconEnvironment(TIconEnvironment environment);
// Removes the installed environment if owner installed it; icons then do nothing on their events
// and new ones get no shared cache.
void RemoveIconEnvironment(const void* owner);
// The environment of the moment; empty while none is installed.
const TIconEnvironment& IconEnvironment();
