/*
 * Starts the menu-look preference program: it passes RunPreferenceProgram the program's texts (a
 * description, switch help and the files it uses), a factory for an X11 display backend at the
 * scale read from the switches, and a start routine that opens the window.
 */
#include "kdzephyl/ZephylStart.h"
#include "lookkit/ProgramRunner.h"
#include "lookkit/SwitchesFile.h"
#include "toolkit/x11/DisplayBackend.h"

int main(int argc, char** argv) {
  // Taken before the run starts. The start lambda holds it by reference, which stays valid because
  // RunPreferenceProgram returns before main ends.
  const std::string commandLine = WholeCommandLine(argc, argv);
  return RunPreferenceProgram(
      {"kdzephyl",
       "Sets how the Kestledesk desktop draws its menus. Starts only while the desktop runs,\n"
       "unless /NOKSWIN is given.",
       "  /NOKSWIN           start without a running desktop\n",
       "  CONFIG/$basepath           names the base directory (read; written by kestledesk)\n"
       "  CONFIG/desktop.prefs       SCALE, the display's scale (read)\n"
       "  BASE/env/sys/zephyl.prefs  the menu look (read; written on Save)\n"
       "  BASE/env/sys/ksconfig.prefs, BASE/env/sys/varnel.prefs\n"
       "                             the rest of the look (read)\n"
       "  BASE/env/sys/symbols/SET/  the symbol set of the look\n",
       "KDZephyl"},
      argc, argv, [] { return tk::CreateDisplayBackend(ReadScaleSwitch()); },
      [&commandLine](TProgramRun& run) { StartZephyl(run, commandLine); });
}
