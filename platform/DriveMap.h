#pragma once
// The drive map: which host directory each drive letter stands for, and the current directory
// each drive keeps.
//
// Sources, the first one present wins as a whole:
//  1. the environment variable KESTLEDESK_DRIVES, e.g. "C=/tmp/t/c;D=/tmp/t/d";
//  2. the drive-map file "drives" in the configuration directory, when it maps any letter;
//  3. the default: C: the user's home, Z: the root "/", and D:, E:, ... for mounted removable
//     media, optical discs and network file systems, in the order of their mount points.
// Removable media the system's disk service reports (SetMedia) come on top of any source, at
// the first letters the source leaves free, mounted or not; a medium keeps its letter while it
// stays plugged in. A medium mounted where the source maps a letter is that letter's drive and
// gets none of its own.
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
  // Absolute, lexically normal, no trailing '/' except "/"; empty for a removable medium that
  // is not mounted, which has no directory yet.
  std::string Root;
  std::optional<DriveType> Type;      // set by the drive-map file; else derived from the mount
};

// A removable medium as the system's disk service reports it.
struct RemovableMedium {
  std::string Id;          // the service's name for it, the same while it stays plugged in
  std::string Label;       // its file system's label
  std::string MountPoint;  // where it is mounted; "" while it is not
  bool operator==(const RemovableMedium&) const = default;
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
  // The removable medium that is the drive letter's, or nullptr.
  const RemovableMedium* MediumAt(char letter) const;

  // The removable media present now, in the order they get letters. The other drives and every
  // drive's current directory stay as they are, except for drives whose directory changed.
  void SetMedia(std::vector<RemovableMedium> media);
  // The drive whose directory holds hostPath (the deepest one) and the components below it.
  const DriveMapping* Locate(std::string_view hostPath, std::vector<std::string>* below) const;

  char CurrentDrive() const { return FCurrentDrive; }
  // The current directory of a drive as components below its root.
  const std::vector<std::string>& CurrentDir(char letter) const;
  void SetCurrent(char letter, std::vector<std::string> components);

 private:
  DriveTable();
  // FDrives from the source and the media, each medium at its letter.
  void Compose();

  std::vector<DriveMapping> FSourceDrives;  // what the environment or the file maps; else empty
  std::vector<RemovableMedium> FMedia;
  std::map<std::string, char> FMediumLetters;  // medium id -> its letter while it is present
  std::vector<DriveMapping> FDrives;
  std::vector<std::string> FCanonicalRoots;  // realpath of each root, same order as FDrives
  std::map<char, std::vector<std::string>> FCurrentDirs;
  char FCurrentDrive = 'C';
};

}  // namespace platform
