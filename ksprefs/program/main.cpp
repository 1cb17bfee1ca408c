/*
 * Starts the icon-preference program through RunPreferenceProgram. It passes the help texts, a
 * factory for an X11 display backend at the scale read from the switches, and StartKSPrefs as the
 * start routine.
 */
#include "ksprefs/KSPrefsStart.h"
#include "lookkit/ProgramRunner.h"
#include "lookkit/SwitchesFile.h"
#include "toolkit/x11/DisplayBackend.h"

int main(int argc, char** argv) {
  // No switches are listed, and StartKSPrefs is passed as it is because it needs no command line.
  return RunPreferenceProgram(
      {"ksprefs",
       "Sets whether the Kestledesk desktop draws borders around icons and which default icon\n"
       "set it uses. Starts only while the desktop runs.",
       "",
       "  CONFIG/$basepath             names the base directory (read; written by kestledesk)\n"
       "  CONFIG/desktop.prefs         SCALE, the display's scale (read)\n"
       "  BASE/env/sys/ksconfig.prefs  icon borders and icon set (read; written on Save)\n"
       "  BASE/env/sys/varnel.prefs, BASE/env/sys/zephyl.prefs\n"
       "                               the rest of the look (read)\n"
       "  BASE/env/sys/deficons/SET/   the default icon sets offered\n",
       "KSPrefs"},
      argc, argv, [] { return tk::CreateDisplayBackend(ReadScaleSwitch()); }, StartKSPrefs);
}
