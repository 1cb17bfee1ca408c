#pragma once

#include <string>

#include "lookkit/APanel.h"
#include "toolkit/StringList.h"

class TKSScreen;

// Opening a file icon (a name without a backslash): a file with an info file is started, a
// program (".exe", in any letter case) with its tool types as arguments and any other file
// through the default tool its info file names; a file without an info file is offered in the
// "Execute a File" prompt for the user to complete. Starting is never waited for and a failed
// start is not reported.

// What opening a file did. Declined: the user did not agree to start the default tool an info
// file from elsewhere names (ToolTrust.h).
enum class TFileOpening { Started, Offered, Declined };

// The command line that starts a file whose info file holds Info. Every tool type that does
// not begin with "(" follows the file after a blank of its own:
//   program: "<dir>\<name> <args>"        other file: "<tool> <dir>\<name> <args>"
// where <args> is " B C" for the tool types "(A)", "B" and "C", so that two blanks stand
// before the first argument and the line ends in a blank without arguments. A path holding
// a blank or a double quote is put in double quotes (inner ones doubled), so that it stays one
// word and a name cannot add words of its own.
std::string FileCommandLine(const std::string& IconDir, const std::string& Caption,
                            const tk::TStringList& Info);

// Starts the file Caption in IconDir through its info file (asking first when the info file's
// default tool is not to be trusted), or, without one, opens a new
// "Execute a File" prompt holding the file's full path, whose "Ok" starts what it then holds.
TFileOpening StartOrOfferFile(const std::string& IconDir, const std::string& Caption);

// The file half of opening an icon: the icon's own drag ends without a drop and the file is
// started or offered. An offer also cancels any drag and clears every selection; a start
// leaves the selection alone.
void OpenFileIcon(TKSScreen& Screen, TAPanel& Icon);

// "Open": every selected icon of the active drawer window (the screen when none is drawn
// active), in the icon order of that moment, is opened as by a double-click, also when opening
// one clears the selection of the others.
void OpenSelectedIcons(TKSScreen& Screen);
