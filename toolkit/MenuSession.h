#pragma once

#include <memory>
#include <vector>

#include "toolkit/Backend.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Component.h"
#include "toolkit/MenuItem.h"

namespace tk {

// One open popup menu with its open submenus: a native popup window per level, all grabbing
// the pointer and keys through the first one. A level taller than the screen is laid out in
// columns. Run() is the menu's nested loop; it returns the
// chosen item, or nullptr when the menu was dismissed.
class MenuSession : public WindowEvents {
 public:
  MenuSession(MenuItem& root, Point at);
  ~MenuSession() override;
  MenuSession(const MenuSession&) = delete;
  MenuSession& operator=(const MenuSession&) = delete;

  MenuItem* Run();

  tk::HitTest HitTest(Point) override { return HitTest::Client; }
  void MouseDown(const MouseEvent& e) override;
  void MouseMove(const MouseEvent& e) override;
  void MouseUp(const MouseEvent& e) override;
  void MouseWheel(const WheelEvent&) override {}
  void KeyDown(int key, TShiftState shift) override;
  void KeyUp(int, TShiftState) override {}
  void KeyChar(char32_t) override {}
  void Activate(bool) override {}
  void BoundsChanged(const Rect&) override {}
  void CloseRequest() override { Dismiss(); }
  void Exposed(const Rect&) override;

 private:
  struct Level {
    Ref<MenuItem> Parent;
    std::vector<Ref<MenuItem>> Items;
    std::vector<Rect> Rects;  // item rectangles in the level's window
    Rect Bounds;              // screen
    int Highlight = -1;
    std::unique_ptr<NativeWindow> Window;
    Bitmap Picture;
  };

  void OpenLevel(MenuItem& parent, Point at, int besideLeft);
  void CloseLevelsAbove(size_t depth);
  void Paint(Level& level);
  void PaintItems(Level& level, Canvas& canvas);
  void SetHighlight(size_t depth, int index);
  // The level and item under a screen point; false when the point is outside every level.
  bool ItemAt(Point screen, size_t& depth, int& index) const;
  void OpenSubmenu(size_t depth);
  void Choose(MenuItem* item);
  void Dismiss() { FDone = true; }
  void Step(int delta);

  std::vector<std::unique_ptr<Level>> FLevels;
  Point FOpenedAt;
  bool FMoved = false;
  bool FPressedInside = false;
  bool FDone = false;
  Ref<MenuItem> FChosen;
};

}  // namespace tk
