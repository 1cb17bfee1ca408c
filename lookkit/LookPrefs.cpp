/*
 * Loads the shared look settings from three keyed preference files under a base path into global
 * variables. It also reads and writes the pointer file in the Windows directory that records that
 * base path. A missing file reads as empty, so each of its settings takes its default. Programs
 * must call LoadLookPrefs before reading the variables.
 */
#include "lookkit/LookPrefs.h"

#include "platform/BaseDirectory.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "toolkit/StringList.h"
#include "toolkit/SysUtils.h"

TKSPrefs LookPrefs;
bool ZephylLook = false;
bool MenuFrames = false;
tk::TColor MenuBgColor = 0;
tk::TColor MenuTextColor = 0;
tk::TColor MenuBgSelColor = 0;
tk::TColor MenuTextSelColor = 0;
bool SeparatorGap = false;

namespace {

constexpr std::string_view DefaultSet = "classic_set";

// A missing preference file is an ordinary case: it reads as no lines.
tk::TStringList ReadPrefsFile(std::string_view basePath, std::string_view name)
{
    std::string path(basePath);
    // This is plain concatenation, so BasePath must already end with a separator.
    path.append(name);
    if (!platform::FileExists(path))
        return {};
    return tk::TStringList(platform::ReadTextLines(path));
}

bool IsYes(const tk::TStringList& prefs, std::string_view key)
{
    // Only the exact uppercase value counts; "yes" or any other value reads as false.
    return prefs.Value(key) == "YES";
}

std::string SetName(const tk::TStringList& prefs, std::string_view key)
{
    std::string value = prefs.Value(key);
    // An empty or absent value selects the default set "classic_set".
    return value.empty() ? std::string(DefaultSet) : value;
}

std::string PointerFilePath()
{
    std::string dir = platform::WindowsDir();
    // A separator is added only when the directory lacks one, so the file name is never glued onto
    // the last folder name.
    if (!dir.ends_with('\\') && !dir.ends_with('/'))
        dir += '\\';
    return dir.append(BasePathFile);
}

}  // namespace

void LoadLookPrefs(std::string_view BasePath)
{
    const tk::TStringList ksconfig = ReadPrefsFile(BasePath, KSConfigPrefsFile);
    LookPrefs.NoBorder = IsYes(ksconfig, "NOBORDER");
    LookPrefs.DefIconsSet = SetName(ksconfig, "DEFICONSSET");

    const tk::TStringList varnel = ReadPrefsFile(BasePath, VarnelPrefsFile);
    LookPrefs.SymbolsSet = SetName(varnel, "SYMBOLSSET");
    LookPrefs.ButtonFrame = ParseFrameStyle(varnel.Value("BUTTONFRAME"));
    LookPrefs.TextFrame = ParseFrameStyle(varnel.Value("TEXTFRAME"));
    LookPrefs.ListFrame = ParseFrameStyle(varnel.Value("LISTFRAME"));
    LookPrefs.CheckFrame = ParseFrameStyle(varnel.Value("CHECKFRAME"));
    LookPrefs.CycleFrame = ParseFrameStyle(varnel.Value("CYCLEFRAME"));
    LookPrefs.ThumbFrame = ParseFrameStyle(varnel.Value("THUMBFRAME"));
    LookPrefs.NewStyleThumb = IsYes(varnel, "NEWSTYLETHUMB");

    const tk::TStringList zephyl = ReadPrefsFile(BasePath, ZephylPrefsFile);
    MenuFrames = IsYes(zephyl, "FRAMES");
    ZephylLook = zephyl.Value("LOOK") == "ZEPHYL";
    // SEPARATOR is compared without regard to case, unlike the YES keys and LOOK, which must match
    // exactly.
    SeparatorGap = tk::UpperCase(zephyl.Value("SEPARATOR")) == "GAP";
    // StrToIntDef returns the given default when the text is not a number, so a missing BG gives a
    // white menu background.
    MenuBgColor = tk::StrToIntDef(zephyl.Value("BG"), tk::clWhite);
    MenuTextColor = tk::StrToIntDef(zephyl.Value("TEXT"), tk::clBlack);
    MenuBgSelColor = tk::StrToIntDef(zephyl.Value("BGSEL"), tk::clBlack);
    MenuTextSelColor = tk::StrToIntDef(zephyl.Value("TEXTSEL"), tk::clWhite);
}

void ReadBasePath(std::string& Path)
{
    // Only the first line matters; an empty file gives an empty path.
    const std::vector<std::string> lines = platform::ReadTextLines(PointerFilePath());
    Path = lines.empty() ? std::string() : lines.front();
}

void WriteBasePath(std::string_view Path)
{
    // Written at every start of the desktop, and a reader without it takes the base directory.
    platform::WriteTextLines(PointerFilePath(), {std::string(Path)},
                             platform::FileDurability::RewrittenAtStart);
}

std::string BasePathForPreferenceProgram()
{
    // The existence check comes first because ReadBasePath raises when the pointer file is
    // missing.
    if (platform::FileExists(PointerFilePath())) {
        std::string path;
        ReadBasePath(path);
        // An empty first line counts as no pointer and falls through to the base directory.
        if (!path.empty())
            return path;
    }
    return platform::BaseDir();
}
