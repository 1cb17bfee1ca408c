/*
 * Builds the process's drive table from one source (the environment list, else the drive-map file,
 * else home, root and mounted media) and lays the media given to SetMedia on top. Compose rebuilds
 * FDrives and the realpath of each root. Locate uses both forms of each root to find the deepest
 * drive that holds a host path. Reload and SetMedia call Compose and then set each drive's current
 * directory. Every root passes through NormalizeHostPath, so roots compare as plain strings.
 */
#include "platform/DriveMap.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

#include "platform/HostFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace platform {
namespace {

std::string HomeDir() {
  // HOME counts only when it is absolute; otherwise the password database, and "/" as the last
  // resort.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

std::string ExpandHome(std::string_view path) {
  if (path == "~") return HomeDir();
  // "~/x" keeps its slash: with home "/home/u" it becomes "/home/u/x". Other "~" forms stay as
  // written.
  if (path.substr(0, 2) == "~/") return HomeDir() + std::string(path.substr(1));
  return std::string(path);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

std::optional<char> DriveLetter(std::string_view text) {
  // Only a single letter counts, upper-cased: "d" gives 'D', while "CD" or "1" give nothing.
  if (text.size() != 1 || !std::isalpha(static_cast<unsigned char>(text[0]))) return {};
  return static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

void AddMapping(std::vector<DriveMapping>& drives, char letter, std::string_view root) {
  const std::string expanded = ExpandHome(Trim(root));
  // Empty or relative roots are dropped. A later entry for a letter replaces the earlier one in
  // place.
  if (expanded.empty() || expanded[0] != '/') return;
  DriveMapping mapping{letter, NormalizeHostPath(expanded), {}};
  auto same = std::find_if(drives.begin(), drives.end(),
                           [&](const DriveMapping& d) { return d.Letter == letter; });
  if (same != drives.end())
    *same = std::move(mapping);
  else
    drives.push_back(std::move(mapping));
}

// The mounted removable media, optical discs and network file systems, in the order of their
// mount points, leaving out the mount points in skip.
std::vector<std::string> DefaultMediaRoots(const std::set<std::string>& skip) {
  std::vector<std::string> roots;
  for (const MountEntry& mount : ReadMountTable()) {
    if (!IsUserVisibleMedium(mount)) continue;
    const std::string root = NormalizeHostPath(mount.MountPoint);
    // skip holds the roots of media already placed by Compose, so a medium is never given a second
    // letter here.
    if (skip.contains(root)) continue;
    // A later mount on the same point hides the earlier one.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  // Sorting by path string means FreeLetter hands out letters in mount-point order.
  std::sort(roots.begin(), roots.end());
  return roots;
}

// The first letter from D: to Y: that no drive has; 0 when every one is taken.
char FreeLetter(const std::vector<DriveMapping>& drives) {
  // Z: is never handed out; the loop stops before it.
  for (char letter = 'D'; letter < 'Z'; ++letter)
    if (std::none_of(drives.begin(), drives.end(),
                     [letter](const DriveMapping& d) { return d.Letter == letter; }))
      return letter;
  return 0;
}

std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  // When realpath fails, for example because the root is missing, the path is kept as given.
  if (!realpath(path.c_str(), resolved)) return path;
  return resolved;
}

// Matches whole components only: root "/a/b" holds "/a/b" and "/a/b/c" but not "/a/bc". below then
// receives the non-empty components after the root, so "/a/b/c/d" gives {"c","d"}.
bool IsUnderRoot(std::string_view path, std::string_view root, std::vector<std::string>* below) {
  std::string_view rest;
  // The general check would look for a '/' after "/", so the root of everything is handled apart.
  if (root == "/") {
    if (path.empty() || path[0] != '/') return false;
    rest = path.substr(1);
  } else {
    if (path.substr(0, root.size()) != root) return false;
    if (path.size() > root.size() && path[root.size()] != '/') return false;
    rest = path.substr(std::min(path.size(), root.size() + 1));
  }
  if (below) {
    below->clear();
    size_t pos = 0;
    while (pos < rest.size()) {
      size_t end = rest.find('/', pos);
      if (end == std::string_view::npos) end = rest.size();
      if (end > pos) below->emplace_back(rest.substr(pos, end - pos));
      pos = end + 1;
    }
  }
  return true;
}

}  // namespace

// Splits on '/' and rebuilds the path; a ".." at the top is dropped. "/../a//./b/" gives "/a/b", a
// relative "a/b" also gives "/a/b", and "" gives "/".
std::string NormalizeHostPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t pos = 0;
  // The test is <= so that the last part, after the final '/', is still read.
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(pos, end - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = end + 1;
  }
  std::string out;
  for (std::string_view part : parts) {
    out += '/';
    out += part;
  }
  return out.empty() ? "/" : out;
}

std::vector<DriveMapping> ParseDriveList(std::string_view text) {
  std::vector<DriveMapping> drives;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find(';', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    const size_t eq = item.find('=');
    // Items without '=' and items whose key is not one letter are skipped.
    if (eq == std::string_view::npos) continue;
    if (auto letter = DriveLetter(Trim(item.substr(0, eq)))) AddMapping(drives, *letter, item.substr(eq + 1));
  }
  std::sort(drives.begin(), drives.end(),
            [](const DriveMapping& a, const DriveMapping& b) { return a.Letter < b.Letter; });
  return drives;
}

DriveMapFile ParseDriveMapFile(std::string_view text) {
  DriveMapFile file;
  std::map<char, DriveType> types;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    // With "\r\n" line ends, the empty piece between the two characters is skipped here.
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = line.substr(eq + 1);
    if (key.substr(0, 6) == "label:") {
      const std::string root = ExpandHome(Trim(key.substr(6)));
      // As everywhere in the system's files, the first line for a key counts.
      if (!root.empty() && root[0] == '/') file.Labels.emplace(NormalizeHostPath(root), Trim(value));
    } else if (auto letter = DriveLetter(key)) {
      AddMapping(file.Drives, *letter, value);
    } else if (key.size() == 6 && key.substr(1) == ".type") {
      const std::string number(Trim(value));
      if (auto typeLetter = DriveLetter(key.substr(0, 1));
          typeLetter && number.size() == 1 && number[0] >= '2' && number[0] <= '6')
        types[*typeLetter] = static_cast<DriveType>(number[0] - '0');
    }
  }
  for (DriveMapping& drive : file.Drives) {
    if (auto type = types.find(drive.Letter); type != types.end()) drive.Type = type->second;
  }
  std::sort(file.Drives.begin(), file.Drives.end(),
            [](const DriveMapping& a, const DriveMapping& b) { return a.Letter < b.Letter; });
  return file;
}

std::string DriveMapFilePath() { return ConfigDir() + "drives"; }

std::string ReadDriveMapText() {
  const std::string path = DriveMapFilePath();
  try {
    // A missing, unreadable or oversized file gives empty text, which parses to no drives.
    return ReadHostFile(path, path, MaxTextFileSize);
  } catch (const EFileError&) {
    return {};
  }
}

DriveTable& DriveTable::Instance() {
  // The debug check records the thread of the first call as the loop's thread.
  static DriveTable table;
#ifndef NDEBUG
  // A reload frees what a thread beside the loop would still be reading (HostQueries.h): such
  // a read stops the program here rather than reading freed memory some day.
  static const std::thread::id loop = std::this_thread::get_id();
  if (std::this_thread::get_id() != loop) {
    std::fputs("the drive table is read from a thread beside the loop\n", stderr);
    std::abort();
  }
#endif
  return table;
}

DriveTable::DriveTable() { Reload(); }

void DriveTable::Reload() {
  FSourceDrives.clear();
  // The environment wins only when it maps at least one letter; otherwise the file is tried, and
  // then the default in Compose.
  if (const char* env = std::getenv("KESTLEDESK_DRIVES"); env && *env) FSourceDrives = ParseDriveList(env);
  if (FSourceDrives.empty()) FSourceDrives = ParseDriveMapFile(ReadDriveMapText()).Drives;
  Compose();

  FCurrentDirs.clear();
  for (const DriveMapping& drive : FDrives) FCurrentDirs[drive.Letter] = {};

  FCurrentDrive = Find('C') ? 'C' : (FDrives.empty() ? 'C' : FDrives.front().Letter);
  char cwd[PATH_MAX];
  std::vector<std::string> below;
  if (getcwd(cwd, sizeof cwd)) {
    // With C: at "/home/u" and a working directory of "/home/u/src/x", C: becomes current with
    // directory {"src","x"}.
    if (const DriveMapping* drive = Locate(cwd, &below)) {
      FCurrentDrive = drive->Letter;
      FCurrentDirs[drive->Letter] = below;
    }
  }
}

void DriveTable::Compose() {
  const bool mapped = !FSourceDrives.empty();
  FDrives = mapped ? FSourceDrives
                   : std::vector<DriveMapping>{{'C', NormalizeHostPath(HomeDir()), {}}, {'Z', "/", {}}};
  std::set<std::string> mediaRoots;
  std::map<std::string, char> letters;
  // Media that had a letter keep it first; new ones then take the first letters left free.
  for (const bool kept : {true, false}) {
    for (const RemovableMedium& medium : FMedia) {
      const std::string root =
          medium.MountPoint.empty() ? std::string() : NormalizeHostPath(medium.MountPoint);
      if (!root.empty()) mediaRoots.insert(root);
      // A medium already given a letter in the first pass is skipped in the second.
      if (letters.contains(medium.Id)) continue;
      // A medium mounted at a root that is already a drive is that drive and takes no letter.
      if (!root.empty() && std::any_of(FDrives.begin(), FDrives.end(),
                                       [&](const DriveMapping& d) { return d.Root == root; }))
        continue;
      const auto before = FMediumLetters.find(medium.Id);
      // A former letter counts only while it is still free; a letter now taken by the source or by
      // a medium sends the medium to the second pass.
      const bool hadLetter = before != FMediumLetters.end() && !Find(before->second);
      if (kept != hadLetter) continue;
      const char letter = kept ? before->second : FreeLetter(FDrives);
      // When D: to Y: are all taken, the medium gets no drive.
      if (letter == 0) continue;
      letters[medium.Id] = letter;
      FDrives.push_back({letter, root, DriveType::Removable});
    }
  }
  // Media that are no longer present lose their remembered letters.
  FMediumLetters = std::move(letters);
  // Mounted media are scanned only for the default map, never for a mapped source.
  if (!mapped) {
    for (std::string& root : DefaultMediaRoots(mediaRoots)) {
      const char letter = FreeLetter(FDrives);
      if (letter == 0) break;
      FDrives.push_back({letter, std::move(root), {}});
    }
  }
  std::sort(FDrives.begin(), FDrives.end(),
            [](const DriveMapping& a, const DriveMapping& b) { return a.Letter < b.Letter; });
  FCanonicalRoots.clear();
  // Built after the sort, so index i matches FDrives[i] for Locate.
  for (const DriveMapping& drive : FDrives) FCanonicalRoots.push_back(Canonical(drive.Root));
}

void DriveTable::SetMedia(std::vector<RemovableMedium> media) {
  if (media == FMedia) return;
  std::map<char, std::string> roots;
  // The roots are captured before Compose so each letter's directory can be compared afterwards.
  for (const DriveMapping& drive : FDrives) roots[drive.Letter] = drive.Root;
  FMedia = std::move(media);
  Compose();
  // A drive keeps its current directory while its directory stays; a new one starts at its root.
  std::map<char, std::vector<std::string>> dirs;
  for (const DriveMapping& drive : FDrives) {
    auto before = roots.find(drive.Letter);
    // CurrentDir still reads the old map here, because FCurrentDirs is replaced only below.
    dirs[drive.Letter] = before != roots.end() && before->second == drive.Root ? CurrentDir(drive.Letter)
                                                                             : std::vector<std::string>{};
  }
  FCurrentDirs = std::move(dirs);
  if (!Find(FCurrentDrive)) FCurrentDrive = Find('C') ? 'C' : (FDrives.empty() ? 'C' : FDrives.front().Letter);
}

const RemovableMedium* DriveTable::MediumAt(char letter) const {
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const auto& [id, at] : FMediumLetters) {
    if (at != letter) continue;
    for (const RemovableMedium& medium : FMedia)
      if (medium.Id == id) return &medium;
  }
  return nullptr;
}

const DriveMapping* DriveTable::Find(char letter) const {
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const DriveMapping& drive : FDrives) {
    if (drive.Letter == letter) return &drive;
  }
  return nullptr;
}

const DriveMapping* DriveTable::Locate(std::string_view hostPath,
                                       std::vector<std::string>* below) const {
  const std::string path = NormalizeHostPath(hostPath);
  const DriveMapping* best = nullptr;
  size_t bestLength = 0;
  // With C: at "/home/u" and Z: at "/", the path "/home/u/a" matches both. The longer root wins,
  // giving C: with below {"a"}. The canonical root also catches paths reached through a symbolic
  // link.
  for (size_t i = 0; i < FDrives.size(); ++i) {
    // A medium that is not mounted holds no path.
    if (FDrives[i].Root.empty()) continue;
    for (const std::string* root : {&FDrives[i].Root, &FCanonicalRoots[i]}) {
      if (IsUnderRoot(path, *root, nullptr) && (!best || root->size() > bestLength)) {
        best = &FDrives[i];
        bestLength = root->size();
        // below is refilled for each new best, so it always belongs to the winning root.
        if (below) IsUnderRoot(path, *root, below);
      }
    }
  }
  return best;
}

const std::vector<std::string>& DriveTable::CurrentDir(char letter) const {
  // A letter with no stored directory reads as its root.
  static const std::vector<std::string> kRoot;
  auto found = FCurrentDirs.find(letter);
  return found == FCurrentDirs.end() ? kRoot : found->second;
}

void DriveTable::SetCurrent(char letter, std::vector<std::string> components) {
  FCurrentDrive = letter;
  FCurrentDirs[letter] = std::move(components);
}

}  // namespace platform
