/*
 * Adds the Trash icon to the screen's icon area below its lowest icon and recognises it by its
 * type; the picture falls back to the drawer bitmap when the trash bitmap file is missing.
 */
#include "desktop/trash/TrashIcon.h"

#include <algorithm>

#include "desktop/screen/Kestledesk1.h"
#include "desktop/icons/uCommon.h"
#include "lookkit/BitmapFile.h"
#include "lookkit/LookPrefs.h"
#include "platform/Paths.h"

namespace {

std::string TrashImage() {
  const std::string trash = DefaultIconFile("def_trash.bmp");
  return platform::FileExists(trash) ? trash : DefaultIconFile("def_drawer.bmp");
}

}  // namespace

TTrashIcon* AddTrashIcon(TKSScreen& screen) {
  tk::WinControl& area = *screen.ScrollBox1;
  int y = 16;
  // Each icon's bottom minus 4 plus 30 gives the next slot: an icon at top 16 and 40 high puts the
  // trash at 82; with no icons it stays at 16.
  for (tk::Control* c : area.Controls())
    if (auto* icon = dynamic_cast<TAPanel*>(c); icon != nullptr && icon->IsIcon)
      y = std::max(y, icon->Top() + icon->Height() - 4 + 30);

  auto* icon = tk::New<TTrashIcon>(&area);
  try {
    icon->SetParent(&area);
    icon->ImagePath = TrashImage();
    const tk::Bitmap image = LoadBitmapFile(icon->ImagePath);
    icon->ImageCache = screen.FImageCache;
    icon->SetCaption(TrashIconCaption);
    if (LookPrefs.NoBorder) icon->SetPanelSides({});
    icon->SetBounds(16, y, image.Width() + 4, image.Height() + 4);
    icon->IsIcon = true;
    AttachScreenHandlers(*icon);
  } catch (...) {
    icon->Free();
    throw;
  }
  return icon;
}

bool IsTrashIcon(const tk::Control& icon) { return dynamic_cast<const TTrashIcon*>(&icon) != nullptr; }
