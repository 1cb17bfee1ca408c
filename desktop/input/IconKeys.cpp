// The keyboard on icon areas: focus icon, arrows, type-ahead and the command keys.

#include "desktop/input/IconKeys.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

#include "desktop/icons/IconLabels.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/FontFace.h"
#include "toolkit/FunctionKeys.h"

namespace {

// Letters typed within this time of the last one continue the name being searched.
constexpr uint64_t TypeAheadMs = 1000;
// The focus frame lies this far outside the icon.
constexpr int FocusFrameGap = 2;

enum class TDirection { Left, Up, Right, Down };

tk::Point Centre(const tk::Control& c) {
  return {c.Left() + c.Width() / 2, c.Top() + c.Height() / 2};
}

// The icon nearest to from in the direction: its centre must lie beyond from's, and a step
// across the direction counts twice a step along it, so a row or column is followed before a
// neighbouring one is taken. Ties go to the icon earlier in the order.
TAPanel* NearestIcon(const std::vector<TAPanel*>& icons, const TAPanel& from, TDirection d) {
  const tk::Point c = Centre(from);
  TAPanel* best = nullptr;
  long bestScore = std::numeric_limits<long>::max();
  for (TAPanel* icon : icons) {
    if (icon == &from) continue;
    const tk::Point p = Centre(*icon);
    const int dx = p.X - c.X;
    const int dy = p.Y - c.Y;
    const bool horizontal = d == TDirection::Left || d == TDirection::Right;
    const int along = d == TDirection::Left ? -dx : d == TDirection::Right ? dx
                      : d == TDirection::Up ? -dy : dy;
    if (along <= 0) continue;
    const long score = along + 2L * std::abs(horizontal ? dy : dx);
    if (score < bestScore) {
      bestScore = score;
      best = icon;
    }
  }
  return best;
}

// Scrolls the area as little as it takes to show the icon whole: its picture, its caption and
// the focus frame around them. Where the view is smaller than that, the left or top edge shows.
void ShowWhole(TScrollBoxNew& area, const TAPanel& icon) {
  const tk::Rect whole = IconWithCaption(icon).Inflate(FocusFrameGap + 1);
  const auto along = [](tk::ControlScrollBar& bar, int low, int high, int view) {
    if (low < 0)
      bar.SetPosition(bar.Position() + low);
    else if (high > view)
      bar.SetPosition(bar.Position() + std::min(low, high - view));
  };
  along(area.HorzScrollBar(), whole.Left, whole.Right, area.ClientWidth());
  along(area.VertScrollBar(), whole.Top, whole.Bottom, area.ClientHeight());
}

std::u32string LowerCodePoints(std::string_view text) {
  std::u32string out;
  for (size_t pos = 0; pos < text.size();) {
    char32_t ch = tk::NextCodePoint(text, pos);
    if (ch >= U'A' && ch <= U'Z') ch += U'a' - U'A';
    out += ch;
  }
  return out;
}

char32_t LowerCase(char32_t ch) { return ch >= U'A' && ch <= U'Z' ? ch + (U'a' - U'A') : ch; }

void SelectIcon(TAPanel& icon) {
  icon.Selected = true;
  icon.SetInverted(true);
}

}  // namespace

std::vector<TAPanel*> AreaIcons(const tk::WinControl& area) {
  std::vector<TAPanel*> icons;
  for (tk::Control* c : area.Controls())
    if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && icon->IsIcon && icon->Visible())
      icons.push_back(icon);
  return icons;
}

TAPanel* TIconKeys::FocusIcon(const TScrollBoxNew& area) {
  auto* icon = dynamic_cast<TAPanel*>(area.FocusIcon.Get());
  return icon != nullptr && icon->Parent() == &area && icon->IsIcon ? icon : nullptr;
}

void TIconKeys::ShowFocus(TScrollBoxNew& area, bool shown) {
  FFocusShown = shown;
  if (TAPanel* icon = FocusIcon(area)) area.Invalidate(icon->BoundsRect().Inflate(FocusFrameGap + 1));
}

void TIconKeys::MousePressed(TAPanel* icon) {
  if (FFocusShown) {
    FFocusShown = false;
    // Every area may show its frame; the press hides them all.
    for (tk::Form* form : tk::App().Forms())
      for (tk::Control* c : form->Controls())
        if (auto* area = dynamic_cast<TScrollBoxNew*>(c)) {
          if (TAPanel* focus = FocusIcon(*area))
            area->Invalidate(focus->BoundsRect().Inflate(FocusFrameGap + 1));
        }
  }
  if (icon == nullptr) return;
  if (auto* area = dynamic_cast<TScrollBoxNew*>(icon->Parent())) area->FocusIcon = icon;
}

void TIconKeys::PaintFocus(TScrollBoxNew& area) const {
  if (!FFocusShown) return;
  TAPanel* icon = FocusIcon(area);
  if (icon == nullptr) return;
  area.Canvas().DrawFocusRect(icon->BoundsRect().Inflate(FocusFrameGap));
}

void TIconKeys::MoveFocus(TScrollBoxNew& area, TAPanel& icon, tk::TShiftState Shift) {
  ShowFocus(area, false);
  area.FocusIcon = &icon;
  const tk::Ref<TAPanel> alive(&icon);
  if (!Shift.Contains(tk::ssShift)) FHost.DeselectAllIcons();
  if (!alive) return;
  SelectIcon(icon);
  ShowWhole(area, icon);
  ShowFocus(area, true);
}

void TIconKeys::KeyDown(TScrollBoxNew& area, int& Key, tk::TShiftState Shift) {
  if (RunCommand(Key, Shift)) return;
  const std::vector<TAPanel*> icons = AreaIcons(area);
  TAPanel* focus = FocusIcon(area);
  TAPanel* target = nullptr;
  switch (Key) {
    case tk::VK_LEFT:
    case tk::VK_UP:
    case tk::VK_RIGHT:
    case tk::VK_DOWN: {
      if (icons.empty()) break;
      if (focus == nullptr) {
        // The first arrow takes the last selected icon, or the first of the area.
        target = icons.front();
        for (TAPanel* icon : icons)
          if (icon->Selected) target = icon;
        break;
      }
      const TDirection d = Key == tk::VK_LEFT ? TDirection::Left
                           : Key == tk::VK_UP ? TDirection::Up
                           : Key == tk::VK_RIGHT ? TDirection::Right
                                                 : TDirection::Down;
      target = NearestIcon(icons, *focus, d);
      // At the edge the focus stays, and shows.
      if (target == nullptr) ShowFocus(area, true);
      break;
    }
    case tk::VK_HOME:
      // Back to the start of the area, so that the first column shows whole with its margin.
      area.HorzScrollBar().SetPosition(0);
      area.VertScrollBar().SetPosition(0);
      if (!icons.empty()) target = icons.front();
      break;
    case tk::VK_END:
      if (!icons.empty()) target = icons.back();
      break;
    case tk::VK_PRIOR:
    case tk::VK_NEXT: {
      // Down the page where the area extends downwards, else across it.
      tk::ControlScrollBar& vert = area.VertScrollBar();
      const bool vertical = vert.Range() > area.ClientHeight();
      tk::ControlScrollBar& bar = vertical ? vert : area.HorzScrollBar();
      const int page = vertical ? area.ClientHeight() : area.ClientWidth();
      bar.SetPosition(bar.Position() + (Key == tk::VK_NEXT ? page : -page));
      break;
    }
    case tk::VK_ESCAPE:
      FHost.DeselectAllIcons();
      break;
    case tk::VK_APPS:
      OpenMenuAtFocus(area);
      Key = 0;
      return;
    case tk::VK_F10:
      if (!Shift.Contains(tk::ssShift)) return;
      OpenMenuAtFocus(area);
      Key = 0;
      return;
    default:
      return;
  }
  Key = 0;
  if (target != nullptr) MoveFocus(area, *target, Shift);
}

void TIconKeys::KeyPress(TScrollBoxNew& area, char32_t& Key) {
  tk::Application& app = tk::App();
  if (Key < U' ' || Key == 0x7F || app.KeyState(tk::VK_CONTROL) || app.KeyState(tk::VK_MENU))
    return;
  const uint64_t now = app.Backend().NowMs();
  if (now - FTypedAt > TypeAheadMs) FTyped.clear();
  FTypedAt = now;
  FTyped += LowerCase(Key);
  Key = 0;
  const std::vector<TAPanel*> icons = AreaIcons(area);
  if (icons.empty()) return;
  // One letter typed again and again steps through the names that start with it.
  const bool sameLetter =
      std::all_of(FTyped.begin(), FTyped.end(), [this](char32_t c) { return c == FTyped.front(); });
  const std::u32string sought = sameLetter ? FTyped.substr(0, 1) : FTyped;
  // A new search looks past the focus icon; a longer name may still be the focus icon's.
  const auto focusAt = std::find(icons.begin(), icons.end(), FocusIcon(area));
  size_t start = focusAt == icons.end() ? 0 : static_cast<size_t>(focusAt - icons.begin());
  if (focusAt != icons.end() && sought.size() == 1) ++start;
  for (size_t i = 0; i < icons.size(); ++i) {
    TAPanel* icon = icons[(start + i) % icons.size()];
    if (LowerCodePoints(icon->Caption()).starts_with(sought)) {
      MoveFocus(area, *icon, {});
      return;
    }
  }
}

void TIconKeys::OpenMenuAtFocus(TScrollBoxNew& area) {
  tk::PopupMenu* menu = FHost.KeysMenu();
  if (menu == nullptr) return;
  TAPanel* focus = FocusIcon(area);
  tk::Control* at = focus != nullptr ? static_cast<tk::Control*>(focus) : &area;
  const tk::Point p = at->ClientToScreen({at->Width() / 2, at->Height() / 2});
  menu->SetPopupComponent(at);
  menu->Popup(p.X, p.Y);
}

bool TIconKeys::RunCommand(int& Key, tk::TShiftState Shift) {
  const bool ctrl = Shift.Contains(tk::ssCtrl);
  const bool alt = Shift.Contains(tk::ssAlt);
  std::string_view command;
  if (Key == tk::VK_RETURN)
    command = alt ? cmd::Information : cmd::Open;
  else if (Key == 'A' && ctrl)
    command = cmd::SelectContents;
  else if (Key == 'W' && ctrl)
    command = cmd::Close;
  else if (Key == tk::VK_F2)
    command = cmd::Rename;
  else if (Key == tk::VK_F5)
    command = cmd::Update;
  else if (Key == tk::VK_DELETE && !ctrl && !alt)
    command = cmd::Delete;
  else if (Key == 'C' && ctrl)
    command = cmd::ClipboardCopy;
  else if (Key == 'X' && ctrl)
    command = cmd::ClipboardCut;
  else if (Key == 'V' && ctrl)
    command = cmd::Paste;
  const TCommandTable& commands = FHost.KeyCommands();
  if (command.empty() || !commands.Has(command)) return false;
  Key = 0;
  commands.Run(command);
  return true;
}
