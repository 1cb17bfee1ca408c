#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lookkit/APanel.h"
#include "platform/Mounts.h"
#include "toolkit/WinControl.h"

// The icon factory: icon panels for the entries of a directory or for the volumes, laid out in
// columns in an icon area (the screen's or a drawer window's scroll box).
//
// Icons get their picture from the default icon set of the look, or from the "ICON" entry of
// their info file; an info file may also place an icon with "X" and "Y". Every icon carries the
// handlers of the installed icon environment and shares its image cache (IconEnvironment.h).

// Flags of FillIconArea.
inline constexpr int fiaHiddenAndSystem = 1;  // list hidden and system entries too
inline constexpr int fiaVolumes = 2;          // one icon per volume; the path is not used
inline constexpr int fiaOnlyIcons = 4;        // drawers, and only the files with an info file

// The width of the column being filled. Each fill starts it afresh at 120; a column break sets
// it to 80; every icon raises it to its image width + 80.
extern int IconColumnWidth;

// A picture file ("def_hd.bmp") of the default icon set the look names ("classic_set" when it
// names none), spelled as on disk whatever its letter case: from the base directory's set of
// that name, else from the installed one; named in the base directory's set when neither has
// it, so that the error names what is missing.
std::string DefaultIconFile(std::string_view file);

// The picture of a file or drawer icon. name is relative to the current directory (the listed
// one); a drawer's name ends in a backslash. The "ICON" entry of the name's info file wins;
// "#" at its start stands for the program's directory. Otherwise the default set's project,
// tool (".EXE") or drawer picture.
std::string FileIconImage(std::string_view name);

// The picture of a volume of that drive type.
std::string VolumeIconImage(platform::DriveType driveType);

// Creates one icon in area at the layout cursor (X, Y), which it advances; breaks to a new
// column first when the cursor has run 70 pixels below the area. A name holding ":" makes a
// volume icon of driveType. Raises the error of an unreadable picture or info file, or of a
// position that is no number; the icon is then not kept.
TAPanel* CreateIcon(tk::WinControl& area, int& X, int& Y, const std::string& name,
                    platform::DriveType driveType);

// Hands every event of an icon (a picture or a list row) to the handlers of the icon environment
// of the moment. Icons go with their screen; the handlers hold nothing, which keeps ten thousand
// icons small.
void AttachScreenHandlers(TAPanel& icon);

// One icon per present volume, from A: to Z:, from (16, 16) down.
void AddVolumeIcons(tk::WinControl& area);

// The names a directory fill makes icons for, each group sorted as the user's language orders
// names: drawers (with a trailing backslash), then files; and the names that have an info file
// among the entries. Raises platform::EInOutError when the directory cannot be read.
struct TIconNames {
  std::vector<std::string> Drawers;
  std::vector<std::string> Files;
  std::set<std::string> InfoFiles;
};
TIconNames ListIconNames(std::string_view path, int flags);
// The same of the host directory hostDir, for a thread beside the loop (HostQueries.h).
TIconNames ListIconNamesOnHost(const std::string& hostDir, int flags);

class TIconFill;

// Icons for entries of one listing of the directory dir (a whole path), made one at a time as
// the entries come: each icon is the one CreateIcon makes in dir, but it reads an info file only
// when the listing found one (infoFiles), so a folder of many entries costs no look-up on disk
// per icon, and it takes dir as its directory whatever directory is current.
class TListedIcons {
 public:
  TListedIcons(std::string dir, std::set<std::string> infoFiles);
  ~TListedIcons();
  TListedIcons(const TListedIcons&) = delete;
  TListedIcons& operator=(const TListedIcons&) = delete;

  // As CreateIcon for an entry named name.
  TAPanel* Create(tk::WinControl& area, int& X, int& Y, const std::string& name);

 private:
  std::unique_ptr<TIconFill> FFill;
};

// A directory fill made in steps, so that a folder of any size can fill while the loop goes
// on: the icons of names, listed beforehand from the directory dir (a whole path), are made in
// their order a batch at a time, with exactly the layout and result of a fill made at once,
// whatever directory is current between the batches. Columns break as for an area of
// columnHeight, its height when the fill began. The area must outlive the fill.
class TDirectoryFill {
 public:
  TDirectoryFill(tk::WinControl& area, std::string dir, TIconNames names, int columnHeight);
  ~TDirectoryFill();
  TDirectoryFill(const TDirectoryFill&) = delete;
  TDirectoryFill& operator=(const TDirectoryFill&) = delete;

  // Makes up to count more icons, and after the last one the spacer; true when everything is
  // made. Raises the error of an icon that cannot be made; that icon and the ones after it
  // are then not made.
  bool AddIcons(size_t count);
  bool Done() const { return FSpacerPlaced; }

 private:
  tk::WinControl& FArea;
  TIconNames FNames;
  std::unique_ptr<TIconFill> FFill;
  size_t FNext = 0;
  int FX = 40;
  int FY = 16;
  int FMaxY = 0;
  int FColumnWidth;  // every fill starts its first column at 120
  bool FSpacerPlaced = false;
};

// One icon per entry of the directory path, drawers first, each group sorted as the user's
// language orders names, from (40, 16) down; then an invisible spacer that keeps a margin
// right of the last column and below the longest one. Entries whose extension holds "~" (info
// files, backups) are left out, and hidden and system ones unless flags holds
// fiaHiddenAndSystem; with fiaOnlyIcons, files without an info file are left out too. Leaves path as the current directory; raises platform::EInOutError,
// before anything is created, when it cannot be entered or read.
void AddDirectoryIcons(std::string_view path, tk::WinControl& area, int flags);

// Fills an (empty) icon area: the volumes with fiaVolumes, else the directory path.
void FillIconArea(std::string_view path, tk::WinControl& area, int flags);

