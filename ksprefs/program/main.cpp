#include "ksprefs/KSPrefsStart.h"
#include "lookkit/ProgramRunner.h"
#include "toolkit/x11/DisplayBackend.h"

int main(int argc, char** argv) {
  return RunPreferenceProgram(
      {"ksprefs",
       "Sets whether the Kestledesk desktop draws borders around icons and which default icon\n"
       "set it uses. Starts only while the desktop runs."},
      argc, argv, tk::CreateDisplayBackend, StartKSPrefs);
}
