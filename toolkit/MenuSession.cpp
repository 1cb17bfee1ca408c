/*
 * Runs a popup menu as a nested message loop. Each open level is a popup window with its own
 * bitmap, kept in FLevels with the root at index 0 and the deepest submenu last. Run grabs the
 * pointer to the first window, and the WindowEvents overrides receive the mouse and keys. They
 * hit-test the levels from the deepest down, move the highlight, and open or close levels. The
 * loop ends when Choose or Dismiss sets FDone.
 */
#include "toolkit/MenuSession.h"

#include <algorithm>

#include "toolkit/Application.h"
#include "toolkit/Canvas.h"

namespace tk {

namespace {

// Separators are never highlighted or chosen. Chooseable also needs an enabled item without
// subitems, so Run never returns a submenu parent.
bool Selectable(const MenuItem* item) { return item != nullptr && !item->IsLine(); }

bool Chooseable(const MenuItem* item) {
  return Selectable(item) && item->Enabled && item->Count() == 0;
}

// The keys pass over separators and disabled items.
bool KeyReachable(const MenuItem* item) { return Selectable(item) && item->Enabled; }

// Hidden items are left out of levels, so a submenu whose items are all hidden does not open.
bool HasVisibleItems(const MenuItem* item) {
  return std::any_of(item->Items().begin(), item->Items().end(),
                     [](const MenuItem* i) { return i->Visible; });
}

}  // namespace

// A root with no visible items opens no level, and Run then returns nullptr at once.
MenuSession::MenuSession(MenuItem& root, Point at) : FOpenedAt(at) { OpenLevel(root, at, -1); }

MenuSession::~MenuSession() {
  // Releases the pointer grab again when the session is destroyed; clearing FLevels destroys the
  // level windows.
  if (HasApp()) App().Backend().GrabPointer(nullptr);
  FLevels.clear();
}

MenuItem* MenuSession::Run() {
  if (FLevels.empty()) return nullptr;
  Application& app = App();
  app.Backend().GrabPointer(FLevels.front()->Window.get());
  while (!FDone && !app.Terminated()) app.HandleMessage();
  app.Backend().GrabPointer(nullptr);
  return FChosen.Get();
}

void MenuSession::OpenLevel(MenuItem& parent, Point at, int besideLeft) {
  auto level = std::make_unique<Level>();
  level->Parent = &parent;
  // The 1x1 bitmap only gives Measure a canvas with a font; nothing drawn on it is kept.
  Bitmap measure(1, 1);
  tk::Canvas canvas(measure);
  int width = 0;
  std::vector<Size> sizes;
  for (MenuItem* item : parent.Items()) {
    if (!item->Visible) continue;
    const Size size = item->Measure(canvas);
    level->Items.emplace_back(item);
    sizes.push_back(size);
    width = std::max(width, size.Width);
  }
  // No level is added then, so callers compare FLevels.size() afterwards.
  if (level->Items.empty()) return;
  const Size screen = App().Backend().ScreenSize();
  // A level taller than the screen goes on in further columns of the same width, so that every
  // item stays within reach.
  int column = 0;
  int y = 0;
  int height = 0;
  for (const Size& size : sizes) {
    // With screen height 600 and items 22 high, 27 items fill 594 and the 28th starts a second
    // column at x = width. The y > 0 test keeps an item taller than the screen in its own column.
    if (y > 0 && y + size.Height > screen.Height) {
      column += width;
      y = 0;
    }
    level->Rects.push_back({column, y, column + width, y + size.Height});
    y += size.Height;
    height = std::max(height, y);
  }
  y = height;
  width = column + width;
  Point p = at;
  // When too wide, a submenu flips to the left of its parent level and the root to the left of the
  // pointer; both are then clamped, pinned at 0 when wider than the screen.
  if (p.X + width > screen.Width) p.X = besideLeft >= 0 ? besideLeft - width : at.X - width;
  p.X = std::clamp(p.X, 0, std::max(0, screen.Width - width));
  // When too tall, a submenu is moved up until its bottom meets the screen's bottom, and the root
  // opens upward from the pointer.
  if (p.Y + y > screen.Height) p.Y = besideLeft >= 0 ? screen.Height - y : at.Y - y;
  p.Y = std::clamp(p.Y, 0, std::max(0, screen.Height - y));
  level->Bounds = Rect::FromSize(p.X, p.Y, width, y);
  level->Picture = Bitmap(width, y);
  level->Window = App().Backend().CreateWindow(WindowKind::Popup, *this);
  level->Window->SetIdentity({.ClassName = "TPopupMenu", .ProgramName = App().ProgramName});
  level->Window->SetBounds(level->Bounds);
  Level& ref = *level;
  FLevels.push_back(std::move(level));
  // It is painted before it is shown, so the first expose has a picture to present.
  Paint(ref);
  ref.Window->SetVisible(true);
  ref.Window->Raise();
}

void MenuSession::CloseLevelsAbove(size_t depth) {
  while (FLevels.size() > depth + 1) FLevels.pop_back();
}

void MenuSession::Paint(Level& level) {
  tk::Canvas canvas(level.Picture);
  PaintItems(level, canvas);
  // Below a column shorter than the level, the colour the items are drawn on: taken beside the
  // text of the column's last item, where no text reaches.
  for (size_t i = 0; i < level.Rects.size(); ++i) {
    const Rect r = level.Rects[i];
    // A new column starts where Left changes, so a column's last item is the one before that
    // change, or the final one.
    const bool lastOfColumn = i + 1 == level.Rects.size() || level.Rects[i + 1].Left != r.Left;
    if (!lastOfColumn || r.Bottom >= level.Picture.Height()) continue;
    // Samples 4 pixels in from the right edge at mid-height and fills the empty space below the
    // column with that colour.
    canvas.Brush.Color = canvas.Pixel(std::max(r.Left, r.Right - 4), r.Top + r.Height() / 2);
    canvas.FillRect({r.Left, r.Bottom, r.Right, level.Picture.Height()});
  }
  level.Window->Present(level.Picture, level.Picture.BoundsRect());
}

void MenuSession::PaintItems(Level& level, Canvas& canvas) {
  for (size_t i = 0; i < level.Items.size(); ++i) {
    MenuItem* item = level.Items[i].Get();
    if (item == nullptr) continue;
    TOwnerDrawState state;
    // Builds the owner-draw state from the highlight, Enabled and Checked; a disabled item gets
    // both odDisabled and odGrayed.
    if (static_cast<int>(i) == level.Highlight) state.Include(odSelected);
    if (!item->Enabled) state.Include(odDisabled).Include(odGrayed);
    if (item->Checked) state.Include(odChecked);
    const Rect r = level.Rects[i];
    {
      // Owner drawing is clipped to the item, and the saved state restores the canvas, so it
      // cannot spill onto neighbours or leave a changed pen or clip.
      CanvasState saved(canvas);
      canvas.IntersectClip(r);
      item->Draw(canvas, r, state);
    }
    if (item->Count() > 0) {
      // The submenu arrow, in whichever of black and white stands out from the item.
      const int x = r.Right - 9;
      const int cy = r.Top + r.Height() / 2;
      const TColor under = canvas.Pixel(x, cy);
      // The channel sum runs from 0 to 765; above 384 the background counts as light, and the
      // arrow is black. The four lines shrink from 7 pixels to 1, forming a right-pointing
      // triangle.
      const int light = GetRValue(under) + GetGValue(under) + GetBValue(under);
      canvas.Pen.Color = light > 384 ? clBlack : clWhite;
      for (int k = 0; k < 4; ++k) {
        canvas.MoveTo(x + k, cy - 3 + k);
        canvas.LineTo(x + k, cy + 4 - k);
      }
    }
  }
}

void MenuSession::Exposed(const Rect&) {
  for (auto& level : FLevels) level->Window->Present(level->Picture, level->Picture.BoundsRect());
}

bool MenuSession::ItemAt(Point screen, size_t& depth, int& index) const {
  // The deepest level is tested first, since submenus may overlap their parents. A point inside a
  // level but on no item gives index -1 and true.
  for (size_t d = FLevels.size(); d-- > 0;) {
    const Level& level = *FLevels[d];
    if (!level.Bounds.Contains(screen)) continue;
    depth = d;
    index = -1;
    const Point p = screen - level.Bounds.TopLeft();
    for (size_t i = 0; i < level.Rects.size(); ++i)
      if (level.Rects[i].Contains(p)) index = static_cast<int>(i);
    return true;
  }
  return false;
}

void MenuSession::SetHighlight(size_t depth, int index) {
  Level& level = *FLevels[depth];
  // Repeated moves over the same item do nothing, so an open submenu stays open. A change closes
  // all deeper levels before repainting.
  if (level.Highlight == index) return;
  CloseLevelsAbove(depth);
  level.Highlight = index;
  Paint(level);
}

void MenuSession::OpenSubmenu(size_t depth) {
  Level& level = *FLevels[depth];
  if (level.Highlight < 0) return;
  MenuItem* item = level.Items[static_cast<size_t>(level.Highlight)].Get();
  if (item == nullptr || !item->Enabled || !HasVisibleItems(item)) return;
  // This item's submenu is already open, and reopening it would lose its highlight.
  if (FLevels.size() > depth + 1 && FLevels[depth + 1]->Parent.Get() == item) return;
  CloseLevelsAbove(depth);
  // Level rects are relative to the window. Offsetting by the level's origin opens the submenu at
  // the parent's right edge, level with the item, and passes the parent's left edge for flipping.
  const Rect r = level.Rects[static_cast<size_t>(level.Highlight)].Offset(level.Bounds.TopLeft());
  OpenLevel(*item, {level.Bounds.Right, r.Top}, level.Bounds.Left);
}

void MenuSession::Choose(MenuItem* item) {
  FChosen = item;
  FDone = true;
}

void MenuSession::MouseDown(const MouseEvent& e) {
  size_t depth = 0;
  int index = -1;
  // A press outside every level dismisses the menu.
  if (!ItemAt(e.Screen, depth, index)) {
    Dismiss();
    return;
  }
  // Marks that a press began on the menu, so the release after it may choose even without any
  // motion.
  FPressedInside = true;
  SetHighlight(depth, index);
  OpenSubmenu(depth);
}

void MenuSession::MouseMove(const MouseEvent& e) {
  if (e.Screen != FOpenedAt) FMoved = true;
  size_t depth = 0;
  int index = -1;
  if (!ItemAt(e.Screen, depth, index)) {
    // Off every level, only the deepest level loses its highlight, so the parents keep showing the
    // path to the open submenu.
    Level& deepest = *FLevels.back();
    if (deepest.Highlight >= 0) {
      deepest.Highlight = -1;
      Paint(deepest);
    }
    return;
  }
  SetHighlight(depth, index);
  OpenSubmenu(depth);
}

void MenuSession::MouseUp(const MouseEvent& e) {
  size_t depth = 0;
  int index = -1;
  if (!ItemAt(e.Screen, depth, index) || index < 0) return;
  // With no motion since opening and no press inside, the release belongs to the click that opened
  // the menu, so nothing is chosen.
  if (!FMoved && !FPressedInside) return;
  MenuItem* item = FLevels[depth]->Items[static_cast<size_t>(index)].Get();
  if (Chooseable(item)) Choose(item);
}

void MenuSession::Step(int delta) {
  Level& level = *FLevels.back();
  const int n = static_cast<int>(level.Items.size());
  int index = level.Highlight;
  for (int tries = 0; tries < n; ++tries) {
    // From no highlight, stepping forward starts at 0 and backward at n - 1; otherwise it wraps:
    // with n = 5, index 0 and delta -1 gives ((-1 % 5) + 5) % 5 = 4. After n tries with nothing
    // reachable, the highlight stays unchanged.
    index = index < 0 ? (delta > 0 ? 0 : n - 1) : ((index + delta) % n + n) % n;
    if (KeyReachable(level.Items[static_cast<size_t>(index)].Get())) {
      SetHighlight(FLevels.size() - 1, index);
      return;
    }
  }
}

void MenuSession::KeyDown(int key, TShiftState) {
  const size_t depth = FLevels.size() - 1;
  Level& level = *FLevels.back();
  MenuItem* current =
      level.Highlight >= 0 ? level.Items[static_cast<size_t>(level.Highlight)].Get() : nullptr;
  switch (key) {
    case VK_DOWN:
      Step(1);
      break;
    case VK_UP:
      Step(-1);
      break;
    case VK_RIGHT:
      if (current != nullptr && current->Count() > 0) {
        OpenSubmenu(depth);
        // A submenu opened by key gets its first reachable item highlighted; the size check skips
        // this when no level opened.
        if (FLevels.size() > depth + 1) Step(1);
      }
      break;
    case VK_LEFT:
      // Left and Escape close only the deepest level; Escape at the root ends the session.
      if (depth > 0) CloseLevelsAbove(depth - 1);
      break;
    case VK_ESCAPE:
      if (depth > 0)
        CloseLevelsAbove(depth - 1);
      else
        Dismiss();
      break;
    case VK_RETURN:
    case VK_SPACE:
      // An enabled submenu parent opens instead of being chosen; a disabled one falls through to
      // Chooseable, which rejects it.
      if (current != nullptr && current->Enabled && current->Count() > 0) {
        OpenSubmenu(depth);
        if (FLevels.size() > depth + 1) Step(1);
      } else if (Chooseable(current)) {
        Choose(current);
      }
      break;
    default:
      break;
  }
}

}  // namespace tk
