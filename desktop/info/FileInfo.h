#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/DirListing.h"

// The change time of a path cannot be given: it names a directory or nothing (the file may
// have vanished since its icon was made). what() is the message the user sees.
class EFileDateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The facts the Information dialog shows about one path: its attribute bits and the time of
// its last change. Nothing is read until asked, so each answer is the state of that moment.
class TFileInfo {
 public:
  TFileInfo() = default;
  explicit TFileInfo(std::string path) : FFileName(std::move(path)) {}

  void SetFileName(std::string path) { FFileName = std::move(path); }
  const std::string& GetFileName() const { return FFileName; }

  // The attribute bits (platform::attr) of the first entry matching the path, whatever its
  // attributes; -1 when nothing matches.
  int GetAttributes() const;

  // The local time of the last write, at the platform's two-second resolution. Throws
  // EFileDateError for a directory or a path that names nothing.
  platform::LocalDateTime GetModified() const;

 private:
  std::string FFileName;
};

// "ddd dd/mm/yyyy hh:nn:ss": the abbreviated English day name, two-digit day and month,
// four-digit year, and the 24-hour time.
std::string FormatChangeTime(const platform::LocalDateTime& time);
