// Varnel, the gadget-look preferences program.

#include <string>

#include "lookkit/LookPrefs.h"
#include "lookkit/ProgramRunner.h"
#include "lookkit/SwitchesFile.h"
#include "toolkit/Application.h"
#include "toolkit/x11/DisplayBackend.h"
#include "varnel/Varnel1.h"

// Starts the gadget-look preferences program by handing RunPreferenceProgram a description of the
// program, a display factory and a callback. The callback finds the base directory, passes it to
// LoadLookPrefs, then creates the Tvarnelprefs window on that same directory and shows it.
int main(int argc, char** argv) {
  const TProgramDescription program{
      "varnel",
      "Sets the look of the gadgets of every Kestledesk window: the symbol set, the frame\n"
      "style of each kind of gadget and the style of scroller thumbs. Works with or without\n"
      "a running desktop.",
      "",
      "  CONFIG/$basepath            names the base directory (read; written by kestledesk)\n"
      "  CONFIG/desktop.prefs        SCALE, the display's scale (read)\n"
      "  BASE/env/sys/varnel.prefs   the gadget look (read; written on Save)\n"
      "  BASE/env/sys/ksconfig.prefs, BASE/env/sys/zephyl.prefs\n"
      "                              the rest of the look (read)\n"
      "  BASE/env/sys/symbols/SET/   the symbol sets offered\n"
      "  BASE/Tools/ed.exe, BASE/help/CreateCustom.txt\n"
      "                              the editor and the help text \"Create custom...\" opens\n",
      "Varnel"};
  // A lambda, so the scale switch is read and the backend built only if and when the runner calls
  // it.
  const auto display = [] { return tk::CreateDisplayBackend(ReadScaleSwitch()); };
  return RunPreferenceProgram(program, argc, argv, display, [](TProgramRun&) {
    // The base directory is fetched once, up front, because both the look loading and the window
    // take it.
    const std::string basePath = BasePathForPreferenceProgram();
    LoadLookPrefs(basePath);
    tk::App().CreateForm<Tvarnelprefs>(basePath)->Show();
  });
}
