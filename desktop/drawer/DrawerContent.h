#pragma once

class TKsWindow;

// What a drawer window shows when it is not its directory's icons or list: the window builds
// it again through this whenever it is built again (RefreshDrawerWindow). Whoever opens a window
// on something else (the trash) gives the window its content.
class TDrawerContent {
 public:
  virtual ~TDrawerContent() = default;
  // Fills the window's emptied icon area.
  virtual void Fill(TKsWindow& window) = 0;
};
