/*
 * Reads a path's attributes and change time afresh through the platform layer on each call, and
 * formats a change time for the Information dialog. A missing change time becomes an
 * EFileDateError that names the path as the user sees it.
 */
#include "desktop/info/FileInfo.h"

#include <array>
#include <cstdio>

#include "platform/Paths.h"

int TFileInfo::GetAttributes() const { return platform::GetFileAttributes(FFileName); }

platform::LocalDateTime TFileInfo::GetModified() const {
  const auto time = platform::GetFileChangeTime(FFileName);
  if (!time) {
    throw EFileDateError("Cannot read the change time of \"" + platform::ShownPath(FFileName) +
                         "\": it is not a file or no longer exists");
  }
  return *time;
}

std::string FormatChangeTime(const platform::LocalDateTime& time) {
  static constexpr std::array<const char*, 7> DayNames = {"Sun", "Mon", "Tue", "Wed",
                                                          "Thu", "Fri", "Sat"};
  // Index 0 is "Sun"; at() raises std::out_of_range for a DayOfWeek outside 0..6 instead of
  // reading past the table.
  const char* day = DayNames.at(static_cast<size_t>(time.DayOfWeek));
  char text[64];
  std::snprintf(text, sizeof text, "%s %02d/%02d/%04d %02d:%02d:%02d", day, time.Day, time.Month,
                time.Year, time.Hour, time.Minute, time.Second);
  return text;
}
