#pragma once

#include "toolkit/StringList.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Info files: the text file "<name>.~info" beside a file, drawer or volume that
// holds what the desktop knows about its icon beyond the file itself. Lines of
// KEY=value; keys ignore letter case; the first line with a key counts; an
// empty value is the same as a missing entry. Every line the desktop does not
// change, whatever it holds, is kept when the file is written. The suffix is
// found on disk whatever its letter case.

inline constexpr std::string_view InfoSuffix = ".~info";

// The info file of a path: the path without one trailing separator, followed
// by ".~info" ("C:\Games\" -> "C:\Games.~info", "C:\" -> "C:.~info").
std::string InfoFileName(std::string_view path);

bool InfoFileExists(std::string_view infoPath);

// Every line of the info file; no lines when it does not exist. Raises
// platform::EFileError when it exists but cannot be read.
tk::TStringList ReadInfoLines(std::string_view infoPath);

// A flag value: a whole number (see tk::TryStrToInt) sets the flag when its
// lowest 8 bits are not all zero; any other text, the empty one included, is
// no value.
std::optional<bool> ParseInfoFlag(std::string_view value);
bool InfoFlag(const tk::TStringList& lines, std::string_view key, bool whenMissing);
std::string InfoFlagText(bool set);

// Comma text, the form of the tool-type list. Items holding a blank, a
// control character, a double quote or a comma are quoted with inner quotes
// doubled; a list of one empty item is written as "". Reading splits at commas
// and at unquoted blanks, so "a b,c" gives three items.
std::string ToCommaText(const std::vector<std::string>& items);
std::vector<std::string> FromCommaText(std::string_view text);

struct TInfoEntry {
    std::string Key;
    std::string Value;
};

// Loads the info file (or starts empty), sets the entries in order and writes
// the file back whole. A non-empty value replaces the first line with its key
// or is appended; an empty value deletes the first line with its key. Line
// breaks and NULs in a value become blanks so that a value stays one entry.
// A file found under another spelling of its suffix is written in place.
void WriteInfoFile(std::string_view infoPath, const std::vector<TInfoEntry>& entries);

// The info file of item is copied as the info file of copy, unless copy already has one, in any
// spelling, or gets one from another program meanwhile, or item has none. Raises
// platform::EFileError.
void CopyInfoFileAlong(const std::string& item, const std::string& copy);

// The info file of item, which has been moved to moved (same name, another directory), follows
// it there unless moved already has one, in any spelling. Raises std::runtime_error naming the
// info file when it cannot follow; it then stays where it was.
void MoveInfoFileAlong(const std::string& item, const std::string& moved);

// The entries the Information dialog shows and edits.
struct TInfoFields {
    std::string Comment;
    std::string DefaultTool;
    std::vector<std::string> ToolTypes;
    bool Script = false;
    bool Executable = false;
    bool Deletable = true;

    bool operator==(const TInfoFields&) const = default;
};

// The dialog's entries of an info file, or nothing when there is no such file.
std::optional<TInfoFields> ReadInfoFields(std::string_view infoPath);

// Writes COMMENT, DEFAULTTOOL, TOOLTYPES, SCRIPT, EXECUTABLE and DELETABLE in
// that order by the rule of WriteInfoFile; the flags are always written.
void WriteInfoFields(std::string_view infoPath, const TInfoFields& fields);
