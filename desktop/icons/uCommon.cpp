#include "desktop/icons/uCommon.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "desktop/base/BasePath.h"
#include "desktop/base/DesktopPrefs.h"
#include "desktop/icons/IconColumns.h"
#include "desktop/icons/IconEnvironment.h"
#include "desktop/icons/IconLabels.h"
#include "desktop/info/InfoFile.h"
#include "desktop/icons/VolumeTypes.h"
#include "lookkit/BitmapFile.h"
#include "lookkit/IconKind.h"
#include "lookkit/LookPrefs.h"
#include "platform/BaseDirectory.h"
#include "lookkit/SetDirectories.h"
#include "platform/DirListing.h"
#include "platform/HostQueries.h"
#include "platform/Paths.h"
#include "platform/TextCompare.h"
#include "platform/Volumes.h"
#include "toolkit/ScrollBox.h"
#include "toolkit/SysUtils.h"

int IconColumnWidth = 120;

namespace {

constexpr std::string_view DefaultIconSet = "classic_set";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string WithoutTrailingSeparator(std::string_view path) {
  if (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
  return std::string(path);
}

// A path that names its place by itself: a drive ("C:..."), a root ("\...") or a host path.
bool IsRootedPath(std::string_view path) {
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     std::isalpha(static_cast<unsigned char>(path[0]));
  return drive || (!path.empty() && IsSeparator(path[0]));
}

// What an info file says about an icon's picture and place.
struct TIconInfo {
  std::string Icon;
  std::string X;
  std::string Y;
};

std::optional<TIconInfo> ReadIconInfo(std::string_view name) {
  const std::string infoPath = InfoFileName(name);
  if (!InfoFileExists(infoPath)) return std::nullopt;
  const tk::TStringList lines = ReadInfoLines(infoPath);
  return TIconInfo{lines.Value("ICON"), lines.Value("X"), lines.Value("Y")};
}

// The picture an info file names: "#" stands for the program's directory. A path relative to
// the listed directory is made whole here, so that the picture does not depend on whatever
// directory is current when the icon is painted.
std::string InfoIconPath(std::string value, std::string_view listedDir) {
  if (value.starts_with('#')) return WithoutTrailingSeparator(BasePath) + value.substr(1);
  if (value.empty() || IsRootedPath(value) || listedDir.empty()) return value;
  std::string whole(listedDir);
  if (!IsSeparator(whole.back())) whole += '\\';
  return whole + value;
}

// A place an info file gives, kept within the coordinates of an X screen, -32768 to 32767: any
// whole number is allowed there, and one near the ends of the integer range would overflow the
// arithmetic of edges, labels and scroll ranges.
int IconPosition(const std::string& value) {
  constexpr int Lowest = -32768;
  constexpr int Highest = 32767;
  return std::clamp(tk::StrToInt(value), Lowest, Highest);
}

// The file of the default set that pictures an icon named name.
std::string_view DefaultPictureName(std::string_view name) {
  if (name.ends_with('\\')) return "def_drawer.bmp";
  if (tk::UpperCase(tk::ExtractFileExt(name)) == ".EXE") return "def_tool.bmp";
  return "def_project.bmp";
}

std::string DefaultFileImage(std::string_view name) {
  return DefaultIconFile(DefaultPictureName(name));
}

// How far an icon area has scrolled its content.
tk::Point ScrollPosition(const tk::WinControl& area) {
  if (const auto* box = dynamic_cast<const tk::ScrollBox*>(&area))
    return {box->HorzScrollBar().Position(), box->VertScrollBar().Position()};
  return {};
}

}  // namespace

// Everything one fill shares between its icons: the size of each picture, read once per path,
// and, for a directory, the info files the listing found, so that an icon without one costs
// no look-up on disk. The result is the same as asking the disk for each icon.
class TIconFill {
 public:
  // Directory mode: the info files among the entries listed, and the directory listed, which
  // is every icon's directory whatever directory is current while the fill goes on.
  void KnowDirectory(std::string dir, std::set<std::string> infoFiles) {
    FDir = std::move(dir);
    FInfoFiles = std::move(infoFiles);
  }
  // An icon named name whose volume does not answer: its info file is not read, for the read
  // would hold the loop; the icon shows its default picture in its usual place.
  void KnowSilent(std::string name) { FSilent.insert(std::move(name)); }
  // The area's height that breaks the columns, kept from the fill's start: a window sized
  // while its fill goes on keeps the layout of a fill made at once.
  void KeepColumnHeight(int height) { FColumnHeight = height; }
  // The area's scroll position at the fill's start. Children of a scroll box are placed where
  // they show, so a window scrolled while its fill goes on gets each later icon moved by as much
  // as it scrolled since: its icons lie where a fill made at once puts them.
  void KeepScrollOrigin(const tk::WinControl& area) { FScrollOrigin = ScrollPosition(area); }
  // How far to move an icon from its place in a fill made at once.
  tk::Point Shift(const tk::WinControl& area) const {
    return FScrollOrigin ? *FScrollOrigin - ScrollPosition(area) : tk::Point{};
  }

  // The info of an icon named name in dir (empty for a volume): the name is read inside its
  // directory, so that a colon in it never reads as a drive.
  std::optional<TIconInfo> InfoOf(const std::string& name, const std::string& dir) const {
    if (FInfoFiles && !FInfoFiles->contains(WithoutTrailingSeparator(name))) return std::nullopt;
    if (FSilent.contains(name)) return std::nullopt;
    if (dir.empty()) return ReadIconInfo(name);
    return ReadIconInfo(dir + (IsSeparator(dir.back()) ? "" : "\\") + name);
  }

  tk::Size ImageSize(const std::string& path) {
    if (const auto it = FSizes.find(path); it != FSizes.end()) return it->second;
    const tk::Bitmap image = LoadBitmapFile(path);
    return FSizes[path] = tk::Size{image.Width(), image.Height()};
  }

  // The one copy of text this fill hands to every icon that holds the same text: the icons of
  // a drawer name the same directory and a few pictures.
  tk::SharedText Shared(std::string text) {
    const auto found = FTexts.find(text);
    if (found != FTexts.end()) return found->second;
    tk::SharedText shared(text);
    FTexts.emplace(std::move(text), shared);
    return shared;
  }

  // The default picture of an icon named name, looked for on disk once per fill and kind.
  tk::SharedText DefaultImage(std::string_view name) {
    const std::string_view file = DefaultPictureName(name);
    const auto found = FDefaults.find(file);
    if (found != FDefaults.end()) return found->second;
    return FDefaults.emplace(file, Shared(DefaultIconFile(file))).first->second;
  }

  TAPanel* CreateIcon(tk::WinControl& area, int& X, int& Y, const std::string& name,
                      platform::DriveType driveType);

 private:
  // Kept from the fill's start, as the column height is.
  bool FFitColumns = DesktopPrefs.FullMenu;
  std::optional<std::string> FDir;
  std::optional<int> FColumnHeight;
  std::optional<tk::Point> FScrollOrigin;
  std::optional<std::set<std::string>> FInfoFiles;
  std::set<std::string> FSilent;
  std::map<std::string, tk::Size> FSizes;
  std::unordered_map<std::string, tk::SharedText> FTexts;
  std::map<std::string_view, tk::SharedText> FDefaults;
};

TAPanel* TIconFill::CreateIcon(tk::WinControl& area, int& X, int& Y, const std::string& name,
                               platform::DriveType driveType) {
  const int columnHeight = FColumnHeight.value_or(area.Height());
  const auto newColumn = [&X, &Y] {
    X += IconColumnWidth;
    Y = IconColumnTop;
    IconColumnWidth = 80;
  };
  // Fitting columns need the picture's height, known only once the icon is made.
  if (!FFitColumns && StartsNewColumn(Y, 0, columnHeight, false)) newColumn();
  auto* icon = tk::New<TAPanel>(&area);
  try {
    // Empty until it gets its picture's size: joining the area at a panel's first bounds would
    // repaint what lies there, once per icon of a fill.
    icon->SetBounds(X, Y, 0, 0);
    icon->SetParent(&area);
    // Only a drive root of the volume list is a volume: a listed name ("x:", "log 12:30") never
    // is, colon or not; the listing gives no drive type.
    const bool volume = driveType != platform::DriveType::Unknown && IconKind(name) == "VOLUME";
    if (!volume) icon->IconDir = Shared(FDir ? *FDir : platform::GetCurrentDir());
    std::optional<TIconInfo> info = InfoOf(name, icon->IconDir);
    if (volume) {
      icon->IsVolume = true;
      icon->ImagePath = Shared(VolumeIconImage(driveType));
    } else {
      icon->IsVolume = false;
      const std::string named = info ? InfoIconPath(info->Icon, icon->IconDir) : std::string();
      icon->ImagePath = named.empty() ? DefaultImage(name) : Shared(named);
    }
    const tk::Size image = ImageSize(icon->ImagePath);
    if (IconEnvironment().ImageCache) icon->ImageCache = IconEnvironment().ImageCache;
    icon->SetCaption(name);
    if (LookPrefs.NoBorder) icon->SetPanelSides({});
    if (FFitColumns && StartsNewColumn(Y, image.Height, columnHeight, true)) newColumn();
    IconColumnWidth = std::max(IconColumnWidth, image.Width + 80);
    int left = X;
    int top = Y;
    if (info && !info->X.empty()) left = IconPosition(info->X);
    if (info && !info->Y.empty()) top = IconPosition(info->Y);
    const tk::Point shift = Shift(area);
    icon->SetBounds(left + shift.X, top + shift.Y, image.Width + 4, image.Height + 4);
    icon->IsIcon = true;
    AttachScreenHandlers(*icon);
    Y += image.Height + IconRowGap;
  } catch (...) {
    // A half-made icon (no picture, no place) would only confuse: it goes, the ones before stay.
    icon->Free();
    throw;
  }
  return icon;
}

namespace {

// The extension of a plain name, from its last ".".
std::string_view NameExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// The name of the item an info file belongs to, for an entry that is an info file.
std::optional<std::string> InfoFileOwner(const platform::DirEntry& entry) {
  if (entry.Attributes & platform::attr::Directory) return std::nullopt;
  if (entry.Name.size() < InfoSuffix.size()) return std::nullopt;
  const std::string_view suffix = std::string_view(entry.Name).substr(entry.Name.size() - InfoSuffix.size());
  if (!tk::SameText(suffix, InfoSuffix)) return std::nullopt;
  return entry.Name.substr(0, entry.Name.size() - InfoSuffix.size());
}


// Holds back a scroll box's range updates while a fill adds its icons one by one.
class TAreaUpdate {
 public:
  explicit TAreaUpdate(tk::WinControl& area) : FBox(dynamic_cast<tk::ScrollBox*>(&area)) {
    if (FBox != nullptr) FBox->BeginUpdate();
  }
  ~TAreaUpdate() {
    if (FBox != nullptr) FBox->EndUpdate();
  }
  TAreaUpdate(const TAreaUpdate&) = delete;
  TAreaUpdate& operator=(const TAreaUpdate&) = delete;

 private:
  tk::ScrollBox* FBox;
};

}  // namespace

void AttachScreenHandlers(TAPanel& icon) {
  // Each handler is taken from the environment at the event and held while it runs, since what
  // it does may replace the environment.
  static const tk::TNotifyEvent click = [](tk::Control* sender) {
    if (const tk::TNotifyEvent handler = IconEnvironment().Click) handler(sender);
  };
  static const tk::TNotifyEvent dblClick = [](tk::Control* sender) {
    if (const tk::TNotifyEvent handler = IconEnvironment().DblClick) handler(sender);
  };
  static const tk::TMouseEvent mouseDown = [](tk::Control* sender, tk::TMouseButton button,
                                              tk::TShiftState shift, int x, int y) {
    if (const tk::TMouseEvent handler = IconEnvironment().MouseDown)
      handler(sender, button, shift, x, y);
  };
  static const tk::TDragOverEvent dragOver = [](tk::Control* sender, tk::Control* source, int x,
                                                int y, tk::TDragState state, bool& accept) {
    if (const tk::TDragOverEvent handler = IconEnvironment().DragOver)
      handler(sender, source, x, y, state, accept);
  };
  static const tk::TDragDropEvent dragDrop = [](tk::Control* sender, tk::Control* source, int x,
                                                int y) {
    if (const tk::TDragDropEvent handler = IconEnvironment().DragDrop)
      handler(sender, source, x, y);
  };
  icon.OnClick = click;
  icon.OnDblClick = dblClick;
  icon.OnMouseDown = mouseDown;
  icon.OnDragOver = dragOver;
  icon.OnDragDrop = dragDrop;
}

std::string DefaultIconFile(std::string_view file) {
  const std::string set = LookPrefs.DefIconsSet.empty() ? std::string(DefaultIconSet)
                                                        : LookPrefs.DefIconsSet;
  const std::vector<std::string> setDirs = FindSetDirectories(BasePath, "env\\sys\\deficons", set);
  for (const std::string& dir : setDirs) {
    std::string path = FindInSetDirectory(dir, file);
    if (platform::FileExists(path)) return path;
  }
  return setDirs.front() + "\\" + std::string(file);
}

std::string FileIconImage(std::string_view name) {
  if (const std::optional<TIconInfo> info = ReadIconInfo(name)) {
    std::string named = InfoIconPath(info->Icon, platform::GetCurrentDir());
    if (!named.empty()) return named;
  }
  return DefaultFileImage(name);
}

std::string VolumeIconImage(platform::DriveType driveType) {
  using platform::DriveType;
  std::string file;
  switch (driveType) {
    case DriveType::Removable:
    case DriveType::RamDisk:
      file = "def_fd.bmp";
      break;
    case DriveType::CdRom:
      file = "def_cd.bmp";
      break;
    case DriveType::Fixed:
    case DriveType::Remote:
    case DriveType::Unknown:
    case DriveType::NoRootDir:
      file = "def_hd.bmp";
      break;
  }
  return DefaultIconFile(file);
}

TAPanel* CreateIcon(tk::WinControl& area, int& X, int& Y, const std::string& name,
                    platform::DriveType driveType) {
  TIconFill fill;
  return fill.CreateIcon(area, X, Y, name, driveType);
}

TListedIcons::TListedIcons(std::string dir, std::set<std::string> infoFiles)
    : FFill(std::make_unique<TIconFill>()) {
  FFill->KnowDirectory(std::move(dir), std::move(infoFiles));
}

TListedIcons::~TListedIcons() = default;

TAPanel* TListedIcons::Create(tk::WinControl& area, int& X, int& Y, const std::string& name) {
  return FFill->CreateIcon(area, X, Y, name, platform::DriveType::Unknown);
}

void AddVolumeIcons(tk::WinControl& area) {
  TIconFill fill;
  int x = 16;
  int y = 16;
  const std::array<TVolumeProbe, 26> probes = ProbeVolumes();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const TVolumeProbe& probe = probes[letter - 'A'];
    if (probe.Type == platform::DriveType::Unknown || probe.Type == platform::DriveType::NoRootDir)
      continue;
    const std::string root = std::string(1, letter) + ":\\";
    if (!probe.Answered) fill.KnowSilent(root);
    fill.CreateIcon(area, x, y, root, probe.Type);
  }
}

namespace {

// The icon names of one listing: list hands each entry of the folder to its argument.
TIconNames CollectIconNames(
    int flags, const std::function<void(platform::ListFilter,
                                        const std::function<void(platform::DirEntry&&)>&)>& list) {
  const auto filter = (flags & fiaHiddenAndSystem) ? platform::ListFilter::IncludeHiddenAndSystem
                                                   : platform::ListFilter::Normal;
  // The names and kinds are all a fill needs: the entries themselves are not looked at.
  TIconNames names;
  // Each entry goes straight to its list: a big folder's names need no list of entries beside
  // them, which would be fresh memory to the process.
  list(filter, [&names](platform::DirEntry&& entry) {
    if (std::optional<std::string> owner = InfoFileOwner(entry)) names.InfoFiles.insert(std::move(*owner));
    if (entry.Name == "." || entry.Name == "..") return;
    if (NameExtension(entry.Name).find('~') != std::string_view::npos) return;
    if (entry.Attributes & platform::attr::Directory)
      names.Drawers.push_back(entry.Name + "\\");
    else
      names.Files.push_back(std::move(entry.Name));
  });
  if (flags & fiaOnlyIcons)
    std::erase_if(names.Files, [&](const std::string& name) { return !names.InfoFiles.contains(name); });
  platform::SortTextsLocale(names.Drawers);
  platform::SortTextsLocale(names.Files);
  return names;
}

}  // namespace

TIconNames ListIconNames(std::string_view path, int flags) {
  return CollectIconNames(flags, [path](platform::ListFilter filter, const auto& each) {
    platform::ForEachDirEntry(path, "*.*", filter, platform::ListDetail::Kinds, each);
  });
}

TIconNames ListIconNamesOnHost(const std::string& hostDir, int flags) {
  return CollectIconNames(flags, [&hostDir](platform::ListFilter filter, const auto& each) {
    platform::ForEachHostDirEntry(hostDir, "*.*", filter, platform::ListDetail::Kinds, each);
  });
}

TDirectoryFill::TDirectoryFill(tk::WinControl& area, std::string dir, TIconNames names,
                               int columnHeight)
    : FArea(area),
      FNames(std::move(names)),
      FFill(std::make_unique<TIconFill>()),
      FColumnWidth(120) {
  FFill->KnowDirectory(std::move(dir), std::move(FNames.InfoFiles));
  FFill->KeepColumnHeight(columnHeight);
  FFill->KeepScrollOrigin(area);
}

TDirectoryFill::~TDirectoryFill() = default;

bool TDirectoryFill::AddIcons(size_t count) {
  if (Done()) return true;
  const TAreaUpdate update(FArea);
  IconColumnWidth = FColumnWidth;
  const size_t drawers = FNames.Drawers.size();
  const size_t total = drawers + FNames.Files.size();
  for (const size_t end = count < total - FNext ? FNext + count : total; FNext < end; ++FNext) {
    const std::string& name = FNext < drawers ? FNames.Drawers[FNext] : FNames.Files[FNext - drawers];
    FFill->CreateIcon(FArea, FX, FY, name, platform::DriveType::Unknown);
    FMaxY = std::max(FMaxY, FY);
    FColumnWidth = IconColumnWidth;
  }
  if (FNext < total) return false;
  auto* spacer = tk::New<TAPanel>(&FArea);
  spacer->SetParent(&FArea);
  const tk::Point shift = FFill->Shift(FArea);
  spacer->SetBounds(FX + 120 + shift.X, FMaxY + 20 + shift.Y, 0, 0);
  FSpacerPlaced = true;
  return true;
}

void AddDirectoryIcons(std::string_view path, tk::WinControl& area, int flags) {
  if (!platform::SetCurrentDir(path))
    throw platform::EInOutError("Cannot open folder \"" + std::string(path) +
                                "\": it does not exist or cannot be entered");
  TDirectoryFill fill(area, platform::GetCurrentDir(), ListIconNames(path, flags), area.Height());
  fill.AddIcons(std::numeric_limits<size_t>::max());
}

void FillIconArea(std::string_view path, tk::WinControl& area, int flags) {
  const TAreaUpdate update(area);
  IconColumnWidth = 120;
  IconLayoutChanged(area);
  if (flags & fiaVolumes)
    AddVolumeIcons(area);
  else
    AddDirectoryIcons(path, area, flags);
}
