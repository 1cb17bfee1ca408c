/*
 * Checks LoadLookPrefs, which reads three preference files under a base path (the screen, gadget
 * and menu files) and sets the look's global variables. It also checks the functions that read and
 * write the pointer file holding a base path. Each parameterized case writes one file into a fresh
 * temporary base, loads it, and compares every global at once against the defaults as changed by
 * the case. A stray change to any other variable therefore fails too. Further tests cover vanished
 * files, a mapped drive letter, a folder or an unreadable file where a file should be, and the
 * pointer file under the XDG configuration directory.
 */
#include "lookkit/LookPrefs.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp replaces the trailing XXXXXX in place with a unique suffix and creates the
        // directory. This needs the writable buffer that data() gives.
        std::string pattern = (fs::temp_directory_path() / "kd-prefs-XXXXXX").string();
        // On failure the test errors out here instead of writing into a shared directory.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary directory");
        FPath = pattern;
    }
    ~TempDir()
    {
        // The error_code overload keeps the destructor from throwing, for example when a test has
        // already removed part of the tree.
        std::error_code ignored;
        fs::remove_all(FPath, ignored);
    }
    // Copies are deleted because two owners would both remove the same directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& Path() const { return FPath; }
    // The host path with a trailing '/', as a base path.
    std::string Base() const { return FPath.string() + "/"; }

private:
    fs::path FPath;
};

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    // Creates the parent folders so a case can name a nested path such as env/sys/zephyl.prefs.
    // Binary mode writes CR, LF and NUL bytes exactly as given.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Every variable LoadLookPrefs sets, so that a case checks that nothing else
// changed.
struct Look {
    TKSPrefs Prefs;
    bool Zephyl = false;
    bool Frames = false;
    tk::TColor Bg = 0;
    tk::TColor Text = 0;
    tk::TColor BgSel = 0;
    tk::TColor TextSel = 0;
    bool Gap = false;

    // The defaulted comparison compares every member in declaration order, so one test compares
    // the whole look.
    bool operator==(const Look&) const = default;

    static Look Current()
    {
        // The braces fill the members in declaration order, so this list must follow the order of
        // the fields above.
        return {LookPrefs, ZephylLook, MenuFrames, MenuBgColor, MenuTextColor, MenuBgSelColor,
                MenuTextSelColor, SeparatorGap};
    }
    // The values a load with no files leaves behind: both sets named classic_set, white for the
    // menu background and selected text, and zero, false or empty for everything else.
    static Look Defaults()
    {
        Look look;
        look.Prefs.SymbolsSet = "classic_set";
        look.Prefs.DefIconsSet = "classic_set";
        look.Bg = 0xFFFFFF;
        look.TextSel = 0xFFFFFF;
        return look;
    }
};

// Google Test uses this to print a Look in a failure message. After std::hex, frame flags and
// colours print in hexadecimal.
void PrintTo(const Look& l, std::ostream* os)
{
    const TKSPrefs& p = l.Prefs;
    *os << "{SymbolsSet=" << p.SymbolsSet << " DefIconsSet=" << p.DefIconsSet << " NoBorder=" << p.NoBorder
        << std::hex << " Button=" << p.ButtonFrame << " Text=" << p.TextFrame << " List=" << p.ListFrame
        << " Check=" << p.CheckFrame << " Cycle=" << p.CycleFrame << " Thumb=" << p.ThumbFrame
        << " NewStyleThumb=" << p.NewStyleThumb << " Zephyl=" << l.Zephyl << " Frames=" << l.Frames
        << " Bg=" << l.Bg << " Text=" << l.Text << " BgSel=" << l.BgSel << " TextSel=" << l.TextSel
        << " Gap=" << l.Gap << "}";
}

// Paths relative to the base path, where LoadLookPrefs looks for each file.
const fs::path KSConfig = "env/sys/ksconfig.prefs";
const fs::path Varnel = "env/sys/varnel.prefs";
const fs::path Zephyl = "env/sys/zephyl.prefs";

struct PrefsCase {
    std::string title;
    fs::path file;
    std::string content;
    std::function<void(Look&)> change;  // applied to the defaults
};

// Prints only the title, so a failing case is named by its title rather than by its bytes and
// function.
void PrintTo(const PrefsCase& c, std::ostream* os)
{
    *os << c.title;
}

class LoadLookPrefsTest : public testing::TestWithParam<PrefsCase> {
protected:
    // A new temporary base for each case, so only the file the case writes exists there.
    TempDir FBase;
};

TEST_P(LoadLookPrefsTest, ReadsEachKeyByItsRule)
{
    const PrefsCase& c = GetParam();
    WriteBytes(FBase.Path() / c.file, c.content);
    Look expected = Look::Defaults();
    c.change(expected);

    // Earlier cases leave the globals set. The comparison relies on a load putting back the
    // default for every key and file that is absent here.
    LoadLookPrefs(FBase.Base());
    EXPECT_EQ(Look::Current(), expected);
}

// The case expects the defaults: its line is rejected or changes nothing.
const auto Unchanged = [](Look&) {};

// Flag values count only as exact upper-case YES, while key names match in any case. A blank
// before the name makes the key unknown. Text values are kept with their blanks, and an empty one
// keeps the default.
INSTANTIATE_TEST_SUITE_P(ScreenFile, LoadLookPrefsTest, testing::Values(
    PrefsCase{"border off", KSConfig, "DEFICONSSET=classic_set\r\nNOBORDER=YES\r\n",
              [](Look& l) { l.Prefs.NoBorder = true; }},
    PrefsCase{"lower-case yes keeps the border", KSConfig, "NOBORDER=yes\r\n", Unchanged},
    PrefsCase{"NO keeps the border", KSConfig, "NOBORDER=NO\r\n", Unchanged},
    PrefsCase{"trailing blank is not YES", KSConfig, "NOBORDER=YES \r\n", Unchanged},
    PrefsCase{"names ignore case", KSConfig, "noBorder=YES\r\n", [](Look& l) { l.Prefs.NoBorder = true; }},
    PrefsCase{"blank before the name", KSConfig, " NOBORDER=YES\r\n", Unchanged},
    PrefsCase{"icon set", KSConfig, "DEFICONSSET=blue_set\r\n",
              [](Look& l) { l.Prefs.DefIconsSet = "blue_set"; }},
    PrefsCase{"icon set keeps its blanks", KSConfig, "DEFICONSSET= my set \r\n",
              [](Look& l) { l.Prefs.DefIconsSet = " my set "; }},
    PrefsCase{"empty icon set", KSConfig, "DEFICONSSET=\r\n", Unchanged},
    PrefsCase{"keys of another file are ignored", KSConfig, "LOOK=ZEPHYL\r\nSYMBOLSSET=x\r\n", Unchanged}));

// Frame values go through the frame-word parsing. For example, GROOVY;INVERTED; gives 0x01 plus
// 0x010000, which is 0x00010001. For a key written twice, only the first line counts, even when
// the two names differ in case.
INSTANTIATE_TEST_SUITE_P(GadgetFile, LoadLookPrefsTest, testing::Values(
    PrefsCase{"as written", Varnel,
              "BUTTONFRAME=GROOVY;\r\nTEXTFRAME=GROOVY;INVERTED;\r\nLISTFRAME=DOUBLE;\r\n"
              "CHECKFRAME=XEN;\r\nCYCLEFRAME=INVERTED;DOUBLE;\r\nTHUMBFRAME=\r\n"
              "SYMBOLSSET=blue_set\r\nNEWSTYLETHUMB=YES\r\n",
              [](Look& l) {
                  l.Prefs.ButtonFrame = 0x00000001;
                  l.Prefs.TextFrame = 0x00010001;
                  l.Prefs.ListFrame = 0x00000100;
                  l.Prefs.CheckFrame = 0x01000000;
                  l.Prefs.CycleFrame = 0x00010100;
                  l.Prefs.SymbolsSet = "blue_set";
                  l.Prefs.NewStyleThumb = true;
              }},
    PrefsCase{"no thumb line is the old style", Varnel, "SYMBOLSSET=blue_set\r\n",
              [](Look& l) { l.Prefs.SymbolsSet = "blue_set"; }},
    PrefsCase{"empty symbol set", Varnel, "SYMBOLSSET=\r\n", Unchanged},
    PrefsCase{"lower-case thumb yes", Varnel, "NEWSTYLETHUMB=yes\r\n", Unchanged},
    PrefsCase{"frame words are upper case", Varnel, "THUMBFRAME=groovy;\r\n", Unchanged},
    PrefsCase{"first frame line counts", Varnel, "listframe=XEN;\r\nLISTFRAME=GROOVY;\r\n",
              [](Look& l) { l.Prefs.ListFrame = 0x01000000; }}));

// Colours are read as decimal, or as hexadecimal after $. A negative value is stored as it is. A
// word, an empty value, a second equals sign, or 4294967296 (one past the 32-bit range) all leave
// the default. Only the first line of a key is looked at, so an empty first value hides a valid
// later one.
INSTANTIATE_TEST_SUITE_P(MenuFile, LoadLookPrefsTest, testing::Values(
    PrefsCase{"as written", Zephyl,
              "LOOK=ZEPHYL\r\nFRAMES=YES\r\nBG=255\r\nTEXT=65280\r\nBGSEL=12290150\r\n"
              "TEXTSEL=0\r\nSEPARATOR=Gap\r\n",
              [](Look& l) {
                  l.Zephyl = true;
                  l.Frames = true;
                  l.Bg = 255;
                  l.Text = 65280;
                  l.BgSel = 12290150;
                  l.TextSel = 0;
                  l.Gap = true;
              }},
    PrefsCase{"classic look", Zephyl, "LOOK=CLASSIC\r\nFRAMES=NO\r\nSEPARATOR=Standard\r\n", Unchanged},
    PrefsCase{"lower-case zephyl is classic", Zephyl, "LOOK=zephyl\r\n", Unchanged},
    PrefsCase{"lower-case frames yes", Zephyl, "FRAMES=yes\r\n", Unchanged},
    PrefsCase{"separator gap", Zephyl, "SEPARATOR=gap\r\n", [](Look& l) { l.Gap = true; }},
    PrefsCase{"separator GAP", Zephyl, "SEPARATOR=GAP\r\n", [](Look& l) { l.Gap = true; }},
    PrefsCase{"separator with a blank", Zephyl, "SEPARATOR=GAP \r\n", Unchanged},
    PrefsCase{"lower-case name", Zephyl, "bg=255\r\n", [](Look& l) { l.Bg = 255; }},
    PrefsCase{"blank before the name", Zephyl, " bg=255\r\n", Unchanged},
    PrefsCase{"hexadecimal colour", Zephyl, "BG=$FF\r\n", [](Look& l) { l.Bg = 255; }},
    PrefsCase{"negative colour", Zephyl, "TEXTSEL=-1\r\n", [](Look& l) { l.TextSel = -1; }},
    PrefsCase{"word for a colour", Zephyl, "BG=white\r\nBGSEL=red\r\n", Unchanged},
    PrefsCase{"empty colour", Zephyl, "TEXT=\r\nBG=\r\n", Unchanged},
    PrefsCase{"second equals sign", Zephyl, "TEXT=1=2\r\n", Unchanged},
    PrefsCase{"first of two lines", Zephyl, "BG=0\r\nBG=255\r\n", [](Look& l) { l.Bg = 0; }},
    PrefsCase{"empty first line hides a later one", Zephyl, "BG=\r\nBG=255\r\n", Unchanged},
    PrefsCase{"colour too large", Zephyl, "BG=4294967296\r\n", Unchanged}));

// Line ends may be CR LF, CR alone or LF alone, while LF followed by CR counts as two ends. A NUL
// byte ends the text for the rest of the file. Lines without an equals sign, over-long lines and
// unreadable bytes are skipped without stopping later keys.
INSTANTIATE_TEST_SUITE_P(Malformed, LoadLookPrefsTest, testing::Values(
    PrefsCase{"empty file", Zephyl, "", Unchanged},
    PrefsCase{"binary junk around entries", Zephyl,
              std::string("\xFF\xFE\x01\x02junk\r\n\x80\x81=\x90\r\nBG=255\r\n\x7F\x1B=\r\nLOOK=ZEPHYL"),
              [](Look& l) {
                  l.Bg = 255;
                  l.Zephyl = true;
              }},
    PrefsCase{"NUL ends the text", Zephyl, "BG=255\r\n\0LOOK=ZEPHYL\r\n"s,
              [](Look& l) { l.Bg = 255; }},
    PrefsCase{"NUL inside a value", Zephyl, "TEXT=12\0" "3\r\nLOOK=ZEPHYL\r\n"s,
              [](Look& l) { l.Text = 12; }},
    PrefsCase{"very long lines", Zephyl,
              std::string(200000, 'q') + "\r\nBG=" + std::string(100000, '7') + "\r\nTEXT=5\r\n",
              [](Look& l) { l.Text = 5; }},
    PrefsCase{"key without equals sign", Zephyl, "BG\r\nLOOK\r\nTEXT=5\r\n", [](Look& l) { l.Text = 5; }},
    PrefsCase{"CR-only lines", Zephyl, "LOOK=ZEPHYL\rFRAMES=YES\rBG=1",
              [](Look& l) {
                  l.Zephyl = true;
                  l.Frames = true;
                  l.Bg = 1;
              }},
    PrefsCase{"LF-only lines", Zephyl, "LOOK=ZEPHYL\nFRAMES=YES\nBG=1\n",
              [](Look& l) {
                  l.Zephyl = true;
                  l.Frames = true;
                  l.Bg = 1;
              }},
    PrefsCase{"LF CR is two line ends", Zephyl, "BG=1\n\rTEXT=2\n\r",
              [](Look& l) {
                  l.Bg = 1;
                  l.Text = 2;
              }}));

class LookPrefsFiles : public testing::Test {
protected:
    TempDir FBase;
};

TEST_F(LookPrefsFiles, FilesThatDisappearBringTheDefaultsBack)
{
    // All three files are written with non-default values, and the assertion at 523 confirms the
    // load took them.
    WriteBytes(FBase.Path() / KSConfig, "DEFICONSSET=blue_set\r\nNOBORDER=YES\r\n");
    WriteBytes(FBase.Path() / Varnel, "TEXTFRAME=XEN;\r\nSYMBOLSSET=s\r\nNEWSTYLETHUMB=YES\r\n");
    WriteBytes(FBase.Path() / Zephyl, "LOOK=ZEPHYL\r\nFRAMES=YES\r\nBG=1\r\nTEXT=2\r\nBGSEL=3\r\n"
                                       "TEXTSEL=4\r\nSEPARATOR=Gap\r\n");
    LoadLookPrefs(FBase.Base());
    ASSERT_NE(Look::Current(), Look::Defaults());

    // Removing the files and loading again must reset every global, not keep the old values.
    fs::remove_all(FBase.Path() / "env");
    LoadLookPrefs(FBase.Base());
    EXPECT_EQ(Look::Current(), Look::Defaults());
}

TEST_F(LookPrefsFiles, BasePathMayBeAWindowsPathOnAMappedDrive)
{
    WriteBytes(FBase.Path() / "kd/bin" / Zephyl, "BG=255\r\n");
    ASSERT_EQ(setenv("KESTLEDESK_DRIVES", ("Q=" + FBase.Path().string()).c_str(), 1), 0);
    platform::ReloadDriveMap();
    LoadLookPrefs("Q:\\kd\\bin\\");
    // The variable is removed and the map reloaded before the expectation, so later tests see no Q
    // drive.
    unsetenv("KESTLEDESK_DRIVES");
    platform::ReloadDriveMap();
    EXPECT_EQ(MenuBgColor, 255);
}

TEST_F(LookPrefsFiles, AFolderInPlaceOfAFileCountsAsMissing)
{
    // A directory at the menu file's path must be skipped like a missing file, without raising an
    // error.
    fs::create_directories(FBase.Path() / Zephyl);
    LoadLookPrefs(FBase.Base());
    EXPECT_EQ(Look::Current(), Look::Defaults());
}

TEST_F(LookPrefsFiles, AnUnreadableFileRaisesAnErrorNamingIt)
{
    // Reading /proc/self/mem at offset 0 fails even for root.
    fs::create_directories(FBase.Path() / "env/sys");
    // Opening the link succeeds, but the read fails. The error raised must carry the file's name.
    fs::create_symlink("/proc/self/mem", FBase.Path() / Varnel);
    try {
        LoadLookPrefs(FBase.Base());
        FAIL() << "no error raised";
    } catch (const platform::EFileError& e) {
        EXPECT_NE(std::string(e.what()).find("varnel.prefs"), std::string::npos) << e.what();
    }
}

// Points the configuration directory, and with it the pointer file, and the
// data directory at temporary directories for the length of a test.
class PointerFile : public testing::Test {
protected:
    void SetUp() override
    {
        // Keeps the old value so TearDown can put it back, or remove the variable if it was unset.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            FOldConfig = old;
        ASSERT_EQ(setenv("XDG_CONFIG_HOME", FConfig.Path().c_str(), 1), 0);
        // ScopedEnv holds XDG_DATA_HOME under the same temporary directory until it is reset in
        // TearDown.
        FData.emplace("XDG_DATA_HOME", (FConfig.Path() / "data").string());
    }
    void TearDown() override
    {
        if (FOldConfig)
            setenv("XDG_CONFIG_HOME", FOldConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        FData.reset();
    }
    // The pointer file sits in the program's folder under XDG_CONFIG_HOME.
    fs::path File() const { return FConfig.Path() / "kestledesk" / "$basepath"; }

    TempDir FConfig;
    std::optional<std::string> FOldConfig;
    std::optional<kdtest::ScopedEnv> FData;
};

struct PointerCase {
    std::string title;
    std::optional<std::string> content;  // nothing: no pointer file
    std::string readBasePath;            // "" also when ReadBasePath raises
    bool useBaseDir;  // the base directory the desktop would take
};

void PrintTo(const PointerCase& c, std::ostream* os)
{
    *os << c.title;
}

class PointerFileCases : public PointerFile, public testing::WithParamInterface<PointerCase> {};

TEST_P(PointerFileCases, GivesTheBasePath)
{
    const PointerCase& c = GetParam();
    // When there is no pointer file, ReadBasePath raises EFileError instead of returning a path.
    if (c.content)
        WriteBytes(File(), *c.content);

    std::string path = "unchanged";
    if (c.content) {
        ReadBasePath(path);
        EXPECT_EQ(path, c.readBasePath);
    } else {
        EXPECT_THROW(ReadBasePath(path), platform::EFileError);
    }
    // The test programs lie outside the build's bin/, as installed programs do: the desktop
    // would take the user's base directory.
    const std::string userBase = (FConfig.Path() / "data" / "kestledesk").string() + "/";
    // An empty path read from the pointer file makes the preference program fall back to the user
    // base directory. Any other read path is returned as it is.
    EXPECT_EQ(BasePathForPreferenceProgram(), c.useBaseDir ? userBase : c.readBasePath);
}

// Only the first line counts, kept byte for byte with its blanks, and either CR LF or LF ends it.
// An empty first line reads as "", even with a path on the next line.
INSTANTIATE_TEST_SUITE_P(Cases, PointerFileCases, testing::Values(
    PointerCase{"no pointer file", std::nullopt, "", true},
    PointerCase{"empty pointer file", "", "", true},
    PointerCase{"empty first line", "\r\n/opt/kd/\r\n", "", true},
    PointerCase{"one line", "/opt/kd/bin/\r\n", "/opt/kd/bin/", false},
    PointerCase{"first of several lines", "C:\\Kestle\\\r\nD:\\other\\\r\n", "C:\\Kestle\\", false},
    PointerCase{"line kept unchanged", " /opt/kd/ \n", " /opt/kd/ ", false},
    PointerCase{"no line end", "/opt/kd/", "/opt/kd/", false}));

TEST_F(PointerFile, WrittenPathReadsBackAsOneLine)
{
    // WriteBasePath writes the path followed by CR LF, and ReadBasePath gives it back without the
    // line end.
    WriteBasePath("/opt/kestledesk/bin/");
    std::string path;
    ReadBasePath(path);
    EXPECT_EQ(path, "/opt/kestledesk/bin/");
    std::ifstream in(File(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "/opt/kestledesk/bin/\r\n");
}

TEST_F(PointerFile, LongConfigurationPathIsNotCut)
{
    // Two 60-letter folders make a long configuration path. TearDown restores XDG_CONFIG_HOME
    // afterwards.
    const fs::path deep = FConfig.Path() / std::string(60, 'd') / std::string(60, 'e');
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", deep.c_str(), 1), 0);
    WriteBasePath("/opt/kd/");
    std::string path;
    ReadBasePath(path);
    EXPECT_EQ(path, "/opt/kd/");
    // The file exists under the full path, so neither writing nor reading shortened it, and the
    // missing folders were created.
    EXPECT_TRUE(fs::exists(deep / "kestledesk" / "$basepath"));
}

TEST_F(PointerFile, MissingPointerFileErrorNamesIt)
{
    std::string path;
    try {
        // No pointer file was written here, so the read must raise an error whose message names
        // the file.
        ReadBasePath(path);
        FAIL() << "no error raised";
    } catch (const platform::EFileError& e) {
        EXPECT_NE(std::string(e.what()).find("$basepath"), std::string::npos) << e.what();
    }
}

}  // namespace
