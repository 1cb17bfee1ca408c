#pragma once
// The drive map: which host directory each drive letter stands for, and the current directory
// each drive keeps.
//
// Sources, the first one present wins as a whole:
//  1. the environment variable KESTLEDESK_DRIVES, e.g. "C=/tmp/t/c;D=/tmp/t/d";
//  2. the drive-map file "drives" in the configuration directory, when it maps any letter;
//  3. the default: C: the user's home, Z: the root "/", and D:, E:, ... for mounted removable
//     media, optical discs and network file systems, in the order of their mount points.
//
// The drive-map file is plain text, one entry per line; blank lines and lines starting with
// "#" are ignored:
//     C=/home/ann          drive C: is the directory /home/ann ("~" stands for the home)
//     D=/media/stick
//     D.type=2             drive type: 2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM disk
//     label:/media/stick=Holiday   the volume label given to the drive with that directory
// Label lines are read whatever the source of the map, so a label follows its directory.
//
// The table is process state used from the user-interface thread only: a reload frees the
// mappings, so work beside the loop takes copies of what it needs (HostQueries.h).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Mounts.h"

namespace platform {

struct DriveMapping {
  char Letter = 'C';                  // 'A'..'Z'
  std::string Root;                   // absolute, lexically normal, no trailing '/' except "/"
  std::optional<DriveType> Type;      // set by the drive-map file; else derived from the mount
};

struct DriveMapFile {
  std::vector<DriveMapping> Drives;
  std::map<std::string, std::string> Labels;  // root -> label
};

// "C=/a;D=/b": later entries for the same letter win; relative directories are ignored.
std::vector<DriveMapping> ParseDriveList(std::string_view text);
DriveMapFile ParseDriveMapFile(std::string_view text);

// Absolute host path with "//", "." and ".." resolved lexically, no trailing '/' (except "/").
std::string NormalizeHostPath(std::string_view path);

// The file holding the user's drive map and volume labels: ConfigDir() + "drives".
std::string DriveMapFilePath();

// The drive-map file's bytes; empty when it is missing or cannot be read (a directory, a pipe,
// a file beyond the size of any text file of ours), which the map treats as no file.
std::string ReadDriveMapText();

// The drives of this process, sorted by letter, each with its current directory.
class DriveTable {
 public:
  static DriveTable& Instance();

  // Re-reads the sources; every drive's current directory becomes its root, and the current
  // drive becomes the one holding the process's working directory (else C:, else the first).
  void Reload();

  const std::vector<DriveMapping>& Drives() const { return FDrives; }
  const DriveMapping* Find(char letter) const;
  // The drive whose directory holds hostPath (the deepest one) and the components below it.
  const DriveMapping* Locate(std::string_view hostPath, std::vector<std::string>* below) const;

  char CurrentDrive() const { return FCurrentDrive; }
  // The current directory of a drive as components below its root.
  const std::vector<std::string>& CurrentDir(char letter) const;
  void SetCurrent(char letter, std::vector<std::string> components);

 private:
  DriveTable();

  std::vector<DriveMapping> FDrives;
  std::vector<std::string> FCanonicalRoots;  // realpath of each root, same order as FDrives
  std::map<char, std::vector<std::string>> FCurrentDirs;
  char FCurrentDrive = 'C';
};

}  // namespace platform
