// Varnel, the gadget-look preferences program.

#include <string>

#include "lookkit/LookPrefs.h"
#include "lookkit/ProgramRunner.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "toolkit/Application.h"
#include "toolkit/x11/DisplayBackend.h"
#include "varnel/Varnel1.h"

namespace {

bool PointerFileNamesNothing() {
  try {
    std::string named;
    ReadBasePath(named);
    return named.empty();
  } catch (const platform::EFileError&) {
    return true;
  }
}

// The base directory. Before the desktop has ever run, the pointer file names none; the
// programs are installed together, so this program's directory is the one the desktop will
// name, and the pointer file is made to say so, since the symbol sets are found through it.
// When it cannot be written, the symbol loader reports what it misses.
std::string StartBasePath() {
  const std::string basePath = BasePathForPreferenceProgram();
  if (basePath == platform::ProgramDir() && PointerFileNamesNothing()) {
    try {
      WriteBasePath(basePath);
    } catch (const platform::EFileError&) {
    }
  }
  return basePath;
}

}  // namespace

int main(int argc, char** argv) {
  const TProgramDescription program{
      "varnel",
      "Sets the look of the gadgets of every Kestledesk window: the symbol set, the frame\n"
      "style of each kind of gadget and the style of scroller thumbs. Works with or without\n"
      "a running desktop."};
  return RunPreferenceProgram(program, argc, argv, tk::CreateDisplayBackend, [](TProgramRun&) {
    const std::string basePath = StartBasePath();
    LoadLookPrefs(basePath);
    tk::App().CreateForm<Tvarnelprefs>(basePath)->Show();
  });
}
