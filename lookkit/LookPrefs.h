#pragma once

#include "lookkit/FrameStyle.h"
#include "toolkit/Color.h"

#include <string>
#include <string_view>

// The look settings every program of the system shares. They live in three
// preference files under the base directory; each program loads them into
// the variables below at start and reads the variables directly.

// The three preference files, relative to the base path, and the pointer file
// in the Windows directory that names the base path.
inline constexpr std::string_view KSConfigPrefsFile = "env\\sys\\ksconfig.prefs";
inline constexpr std::string_view VarnelPrefsFile = "env\\sys\\varnel.prefs";
inline constexpr std::string_view ZephylPrefsFile = "env\\sys\\zephyl.prefs";
inline constexpr std::string_view BasePathFile = "$basepath";

struct TKSPrefs {
    std::string SymbolsSet;   // gadget symbol set directory name
    std::string DefIconsSet;  // default icon set directory name
    bool NoBorder = false;    // icons without a panel border
    FrameStyle ButtonFrame = 0;
    FrameStyle TextFrame = 0;
    FrameStyle ListFrame = 0;
    FrameStyle CheckFrame = 0;
    FrameStyle CycleFrame = 0;
    FrameStyle ThumbFrame = 0;
    bool NewStyleThumb = false;  // white, framed scroller thumbs

    bool operator==(const TKSPrefs&) const = default;
};

// Zero, false and empty until the first LoadLookPrefs.
extern TKSPrefs LookPrefs;
extern bool ZephylLook;    // menus in the Zephyl look rather than the classic one
extern bool MenuFrames;    // Zephyl look: a sunken frame around the highlighted item
extern tk::TColor MenuBgColor;
extern tk::TColor MenuTextColor;
extern tk::TColor MenuBgSelColor;
extern tk::TColor MenuTextSelColor;
extern bool SeparatorGap;  // separators as a black line over a white one, not dashed

// Reads the three preference files under BasePath (a directory name ending
// with a separator) and assigns every variable above; a missing file or key
// gives its default. A file that exists but cannot be read raises
// platform::EFileError naming it.
void LoadLookPrefs(std::string_view BasePath);

// The first line of the pointer file ("" when the file is empty). Raises
// platform::EFileError when the pointer file is missing or unreadable.
void ReadBasePath(std::string& Path);

// Makes the pointer file hold Path as its one line.
void WriteBasePath(std::string_view Path);

// The base path a preference program works with: the pointer file's, or the
// base directory the desktop would take (platform::BaseDir) when there is no
// pointer file or it names nothing, as before the desktop has ever run (all
// programs are installed together).
std::string BasePathForPreferenceProgram();
