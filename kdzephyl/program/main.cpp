#include "kdzephyl/ZephylStart.h"
#include "lookkit/ProgramRunner.h"
#include "toolkit/x11/DisplayBackend.h"

int main(int argc, char** argv) {
  const std::string commandLine = WholeCommandLine(argc, argv);
  return RunPreferenceProgram(
      {"kdzephyl",
       "Sets how the Kestledesk desktop draws its menus. Starts only while the desktop runs,\n"
       "unless /NOKSWIN is given."},
      argc, argv, tk::CreateDisplayBackend,
      [&commandLine](TProgramRun& run) { StartZephyl(run, commandLine); });
}
