/*
 * Supplies the version and help texts; the version comes from KD_VERSION, which the build must
 * define or compilation stops at the #error.
 */
#include "lookkit/ProgramHelp.h"

// The build gives the version it was made from.
#ifndef KD_VERSION
#error "KD_VERSION must give the version of the system"
#endif

std::string_view ProgramVersion() { return KD_VERSION; }

std::string VersionText(std::string_view programName) {
  // The text ends in a newline so callers can write it unchanged; the name "x" yields "x", the
  // system name in parentheses, then the version.
  return std::string(programName) + " (Kestledesk) " + std::string(ProgramVersion()) + "\n";
}

std::string HelpWhereText() {
  return "CONFIG is $XDG_CONFIG_HOME/kestledesk (by default ~/.config/kestledesk). BASE, the\n"
         "base directory, is the directory of the programs when they run where they were\n"
         "built (it holds env/), else $XDG_DATA_HOME/kestledesk (by default\n"
         "~/.local/share/kestledesk), made at the first start. Sets are looked for in BASE\n"
         "first, then among the installed ones in PREFIX/share/kestledesk/env/sys.\n"
         "\n"
         "Exit status: 0 when all went well, 1 after an error, 2 for a command line the\n"
         "program cannot use.\n";
}
