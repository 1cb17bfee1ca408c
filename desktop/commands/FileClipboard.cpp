/*
 * Moves files between icons, the TClipboardFiles value and the three clipboard forms.
 * PutIconsOnClipboard turns the icons into host paths and offers every form at once. PasteFiles
 * reads them back through ReadClipboardFiles, which prefers the gnome form and otherwise treats a
 * plain URI list as a copy. A cut is moved and the clipboard is then emptied. A copy goes through
 * TransferWithProgress, where one TCopyPlacer places each copy beside its original.
 */
#include "desktop/commands/FileClipboard.h"

#include "desktop/base/PathEnds.h"
#include "desktop/commands/CopyPlace.h"
#include "desktop/commands/MoveItems.h"
#include "desktop/dialogs/Copying.h"
#include "desktop/drawer/DrawerWindows.h"
#include "desktop/drawer/KSWindow1.h"
#include "desktop/trash/TrashIcon.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"
#include "toolkit/UriList.h"

namespace {

constexpr const char* GnomeCopiedFiles = "x-special/gnome-copied-files";
constexpr const char* UriList = "text/uri-list";
constexpr const char* Text = "UTF8_STRING";

// The URI list of one path ends in a line break; it is stripped so that each URI is exactly one
// line of the gnome form.
std::string FileUri(const std::string& hostPath) {
  std::string uri = tk::FileUriList({hostPath});
  while (!uri.empty() && (uri.back() == '\n' || uri.back() == '\r')) uri.pop_back();
  return uri;
}

}  // namespace

tk::ClipboardContent ClipboardFormsOf(const TClipboardFiles& files) {
  // Example: a cut of two paths gives "cut", then one URI per line. The text form is the two paths
  // joined by a single line break, with none at the end.
  std::string gnome = files.Action == TClipboardAction::Cut ? "cut" : "copy";
  std::string text;
  for (const std::string& path : files.HostPaths) {
    gnome += "\n" + FileUri(path);
    text += (text.empty() ? "" : "\n") + path;
  }
  return {{GnomeCopiedFiles, gnome}, {UriList, tk::FileUriList(files.HostPaths)}, {Text, text}};
}

std::optional<TClipboardFiles> ParseGnomeCopiedFiles(std::string_view form) {
  // Without a line break the whole form is the action and no files follow. The empty HostPaths
  // that result are turned into nullopt by ReadClipboardFiles.
  const size_t end = form.find('\n');
  std::string_view action = form.substr(0, end);
  // Tolerates forms written with CRLF line ends.
  if (action.ends_with('\r')) action.remove_suffix(1);
  TClipboardFiles files;
  if (action == "cut")
    files.Action = TClipboardAction::Cut;
  else if (action != "copy")
    return std::nullopt;
  if (end != std::string_view::npos) files.HostPaths = tk::LocalPathsOfUriList(form.substr(end + 1));
  return files;
}

std::optional<TClipboardFiles> ReadClipboardFiles(tk::Backend& backend) {
  std::optional<TClipboardFiles> files;
  if (const std::optional<std::string> gnome = backend.ReadClipboard(GnomeCopiedFiles))
    files = ParseGnomeCopiedFiles(*gnome);
  if (!files) {
    if (const std::optional<std::string> list = backend.ReadClipboard(UriList))
      files = TClipboardFiles{TClipboardAction::Copy, tk::LocalPathsOfUriList(*list)};
  }
  // A form that names no local file counts as an empty clipboard, so a paste does nothing.
  if (files && files->HostPaths.empty()) return std::nullopt;
  return files;
}

void PutIconsOnClipboard(const std::vector<TAPanel*>& icons, TClipboardAction action) {
  TClipboardFiles files{action, {}};
  for (const TAPanel* icon : icons) {
    if (IsTrashIcon(*icon) || icon->IsVolume || icon->IconDir.empty()) continue;
    const std::string path =
        WithTrailingBackslash(icon->IconDir) + WithoutTrailingBackslash(icon->Caption());
    // Items that have no host path are left out rather than offered.
    if (std::string host = platform::HostPath(path); !host.empty())
      files.HostPaths.push_back(std::move(host));
  }
  // When nothing is named, the clipboard keeps whatever another program put on it.
  if (files.HostPaths.empty()) return;
  tk::App().Backend().OfferClipboard(ClipboardFormsOf(files));
}

void PasteFiles(TKsWindow& window, tk::Component* owner) {
  if (window.ShowsTrash) return;
  tk::Backend& backend = tk::App().Backend();
  const std::optional<TClipboardFiles> files = ReadClipboardFiles(backend);
  if (!files) return;
  const std::string destination = WithTrailingBackslash(window.Hint);
  if (files->Action == TClipboardAction::Cut) {
    MoveItems(files->HostPaths, destination, owner, TCopyFailures::Gathered);
    backend.OfferClipboard({});
    return;
  }
  // One placer serves the whole transfer; the callback runs once for each item copied.
  TCopyPlacer placer;
  TransferWithProgress(TTransfer::Copy, files->HostPaths, destination, owner,
                       TCopyFailures::Gathered,
                       [&placer](const std::string& item, const std::string& copy) {
                         placer.PlaceBeside(item, copy);
                       });
  // Only the destination is refreshed here; the cut branch leaves refreshing to MoveItems.
  DirectoryChanged(destination);
}
