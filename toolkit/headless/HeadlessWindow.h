#pragma once

#include <string>

#include "toolkit/Backend.h"
#include "toolkit/Bitmap.h"

namespace tk {

class HeadlessScreen;

// A native window of the headless screen: its bounds, state and the picture presented to it.
class HeadlessWindow : public NativeWindow {
 public:
  HeadlessWindow(HeadlessScreen& screen, WindowKind kind, WindowEvents& events);
  ~HeadlessWindow() override;

  void SetBounds(const Rect& screen) override;
  Rect Bounds() const override { return FBounds; }
  void SetVisible(bool visible) override;
  void Raise() override;
  void Activate() override;
  void SetEnabled(bool enabled) override { FEnabled = enabled; }
  void SetTitle(const std::string& title) override { FTitle = title; }
  void SetIdentity(const WindowIdentity& identity) override { FIdentity = identity; }
  void SetMinSize(Size size) override { FMinSize = size; }
  void SetCursor(TCursor cursor) override { FCursor = cursor; }
  void Present(const Bitmap& picture, const Rect& area) override;

  WindowKind Kind() const { return FKind; }
  WindowEvents& Events() const { return FEvents; }
  bool Visible() const { return FVisible; }
  bool Enabled() const { return FEnabled; }
  const std::string& Title() const { return FTitle; }
  const WindowIdentity& Identity() const { return FIdentity; }
  Size MinSize() const { return FMinSize; }
  TCursor Cursor() const { return FCursor; }
  // What has been presented, the window's size.
  const Bitmap& Shown() const { return FShown; }

  // Makes the window the desktop: it lies below every other window and raising it leaves it
  // there.
  void SetDesktopRole();
  bool Desktop() const { return FDesktop; }

 private:
  HeadlessScreen& FScreen;
  WindowKind FKind;
  WindowEvents& FEvents;
  Rect FBounds{};
  bool FVisible = false;
  bool FEnabled = true;
  std::string FTitle;
  WindowIdentity FIdentity;
  Size FMinSize{};
  TCursor FCursor = crDefault;
  bool FDesktop = false;
  Bitmap FShown;
};

// The full-screen overlay of the headless screen.
class HeadlessOverlay : public Overlay {
 public:
  HeadlessOverlay(HeadlessScreen& screen, Bitmap picture);
  ~HeadlessOverlay() override;
  Bitmap& Surface() override { return FSurface; }
  void Present(const Rect& area) override;
  const Bitmap& Shown() const { return FShown; }

 private:
  HeadlessScreen& FScreen;
  Bitmap FSurface;
  Bitmap FShown;
};

}  // namespace tk
