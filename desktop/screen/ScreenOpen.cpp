// Opening icons: a volume or drawer opens into a new drawer window placed on the cascade; a
// volume's window also shows its label, fill figures and free-space gauge.

#include <optional>
#include <vector>

#include "desktop/base/PathEnds.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/base/DesktopPrefs.h"
#include "desktop/drawer/DrawerFigures.h"
#include "desktop/drawer/DrawerFill.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/live/LiveDrawers.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/commands/MediaCommands.h"
#include "desktop/commands/OpenFile.h"
#include "desktop/commands/Snapshot.h"
#include "desktop/trash/TrashIcon.h"
#include "desktop/trash/TrashWindow.h"
#include "desktop/drawer/VolumeQuestion.h"
#include "desktop/icons/uCommon.h"
#include "platform/Paths.h"
#include "platform/Volumes.h"
#include "toolkit/Application.h"
#include "toolkit/DragManager.h"
#include "toolkit/Monitors.h"

namespace {

// The next place on the cascade, counted from the corner of the monitor that holds the pointer
// (on a single monitor, the screen's corner); a monitor too small for the offset still shows
// the window.
void PlaceOnCascade(TKsWindow& window) {
  const tk::Backend& backend = tk::App().Backend();
  const std::vector<tk::Rect> monitors = backend.Monitors();
  const tk::Rect monitor = tk::MonitorAt(monitors, backend.PointerPos());
  DrawerCascade = NextDrawerCascade(DrawerCascade);
  window.SetLeft(monitor.Left + DrawerCascade);
  window.SetTop(monitor.Top + DrawerCascade);
  window.SetBoundsRect(tk::OntoNearestMonitor(monitors, window.BoundsRect()));
}

// A volume window's title and gauge, from the figures of its volume at root ("C:\").
void ShowVolumeFigures(TKsWindow& window, const std::string& root, const TVolumeFigures& figures) {
  const platform::DiskSpace& space = figures.Space;
  const std::uint64_t used = space.Total > space.Free ? space.Total - space.Free : 0;
  window.titlebar->SetCaption(VolumeTitle(figures.Label, space.Total, space.Free));
  platform::SetCurrentDir(root);
  window.pnlOcc->SetHeight(GaugeUsedHeight(window.pnlTotal->Height(), space.Total, used));
  window.pnlTotal->Hint = GaugeRatioText(space.Total, used);
  window.ScrollBox1->SetBounds(23, window.ScrollBox1->Top(), window.ScrollBox1->Width() - 23,
                               window.ScrollBox1->Height());
  window.pnlFreespace->Show();
}

// Opens a new drawer window on the trash, placed on the cascade; with AUTOUPDATE=YES it follows
// the home trash, once it exists, as drawer windows follow their directories.
TKsWindow* OpenTrashWindow(TKSScreen& screen) {
  auto* window = tk::New<TKsWindow>(&screen);
  ShowTrashIn(*window);
  PlaceOnCascade(*window);
  window->titlebar->SetCaption(TrashWindowTitle);
  window->Show();
  // With AUTOUPDATE=YES what other programs put into the home trash or take out shows too.
  if (screen.LiveDrawers != nullptr) screen.LiveDrawers->Follow(*window);
  return window;
}

}  // namespace

void TKSScreen::IconDblClick(tk::Control* Sender) {
  auto* icon = dynamic_cast<TAPanel*>(Sender);
  if (icon == nullptr) return;
  tk::DragManager& drag = tk::App().DragManager();
  drag.CancelDrag();
  icon->Selected = false;
  icon->SetInverted(false);
  if (IsTrashIcon(*icon)) {
    OpenTrashWindow(*this);
    DeselectAllIcons();
    return;
  }
  // A trashed item on no drive cannot be named; there is nothing to open it with.
  if (InTrashWindow(*icon) && icon->IconDir.empty()) return;
  if (icon->Caption().find('\\') == std::string::npos) {
    OpenFileIcon(*this, *icon);
    return;
  }
  if (icon->IsVolume && !MountForOpening(LiveMedia, icon->Caption())) {
    DeselectAllIcons();
    return;
  }
  OpenDrawerWindow(*icon);
  DeselectAllIcons();
  drag.CancelDrag();
}

TKsWindow* TKSScreen::OpenDrawerWindow(TAPanel& Icon) {
  auto* window = tk::New<TKsWindow>(this);
  const std::string dir = Icon.IsVolume ? Icon.Caption()
                                        : WithTrailingSeparator(Icon.IconDir) + Icon.Caption();
  const std::string root = dir.substr(0, 2) + "\\";
  // A volume is asked about before anything touches it: its server may have gone away.
  TVolumeQuestion* question =
      Icon.IsVolume ? tk::New<TVolumeQuestion>(window, root) : nullptr;
  const bool answered = question == nullptr || question->Answered();
  if (answered) StartDrawerFill(*window, dir, 0);

  PlaceOnCascade(*window);
  window->Show();
  window->Hint = answered ? platform::GetCurrentDir() : root;
  if (DesktopPrefs.FullMenu) PlaceFromSnapshot(*window);
  if (LiveDrawers != nullptr) LiveDrawers->Follow(*window);
  if (!Icon.IsVolume) {
    window->titlebar->SetCaption(WithoutTrailingBackslash(Icon.Caption()));
    return window;
  }
  if (answered) {
    ShowVolumeFigures(*window, root, question->Figures());
    return window;
  }
  window->titlebar->SetCaption(root + " does not answer");
  const tk::Ref<TKsWindow> late(window);
  question->OnAnswer = [late, root](const TVolumeFigures& figures) {
    TKsWindow* shown = late.Get();
    if (shown == nullptr) return;
    StartDrawerFill(*shown, root, 0);
    ShowVolumeFigures(*shown, root, figures);
  };
  return window;
}

tk::Form* TKSScreen::ActiveDrawerWindow() {
  tk::Form* found = nullptr;
  for (TKsWindow* window : AllDrawerWindows())
    if (window->titlebar->Color() == window->titlebar->ActiveColor) found = window;
  return found != nullptr ? found : this;
}
