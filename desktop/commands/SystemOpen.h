#pragma once
// Opening files as the system's file managers open them, for the switch OPEN=SYSTEM: a file in
// the default application of its content type, a desktop entry by starting its application.
// A start that fails is reported (StartFailure.h).

#include <string>

// Whether a file name is that of a desktop entry (".desktop", in any letter case).
bool IsDesktopEntryName(const std::string& name);

// What opening a file through the system did.
enum class TSystemOpening {
  Started,   // started, or tried and reported why not
  NoApp,     // nothing is registered for the file's type: nothing was done
  Declined,  // the user did not agree to start an untrusted desktop entry
};

// Opens the file at path (a Windows path) in the default application of its content type.
TSystemOpening OpenInDefaultApp(const std::string& path);

// Starts the application of the desktop entry at path (a Windows path), after the trust
// question for entries from elsewhere or without the execute permission (ToolTrust.h).
TSystemOpening StartDesktopEntry(const std::string& path);
