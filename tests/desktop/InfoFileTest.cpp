/*
 * Tests reading and writing of .~info files, which are CR LF text files of KEY=value lines,
 * through WriteInfoFile, ReadInfoLines, ReadInfoFields, WriteInfoFields and InfoFileExists. Each
 * test gets a fresh temporary directory from TempDir through the InfoFileTest fixture. It plants
 * raw bytes with WriteBytes, calls the code under test and compares the resulting file with
 * ReadBytes, so line endings and untouched lines are checked byte for byte. Parameterised suites
 * hold the writer and field cases as data, and the later tests cover the letter case of the
 * suffix, unreadable files, symbolic links and drive-letter paths mapped onto the temporary
 * directory.
 */
#include "desktop/info/InfoFile.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Owns a uniquely named directory under the system temporary directory for the life of one
// fixture, and removes it with everything inside when destroyed.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer
        // ending in exactly those six characters; pattern.data() gives that buffer, and afterwards
        // the string holds the created name.
        std::string pattern = (fs::temp_directory_path() / "kd-info-XXXXXX").string();
        // A null return means no directory was made; throwing here stops the test before anything
        // tries to write into a directory that does not exist.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary directory");
        FPath = pattern;
    }
    ~TempDir()
    {
        // The error_code overload of remove_all does not throw, which matters in a destructor; a
        // failed cleanup is silently left behind.
        std::error_code ignored;
        fs::remove_all(FPath, ignored);
    }
    // A copy would remove the same directory a second time while the first owner might still be
    // using it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& Path() const { return FPath; }

private:
    fs::path FPath;
};

// Binary mode stops newline translation, so tests can plant NUL, CR-only and LF-only content
// exactly as written.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Stream buffer iterators keep every byte, including NUL and CR. If the file cannot be opened, the
// range is empty at once and an empty string comes back.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class InfoFileTest : public testing::Test {
protected:
    // Full path of name inside this test's own directory, returned as a string because the info
    // functions take std::string.
    std::string Info(const std::string& name) const { return (FDir.Path() / name).string(); }

    TempDir FDir;
};

// One row of the writer table: the file's bytes before the call (or no file at all), the entries
// passed to WriteInfoFile, and the exact bytes expected afterwards.
struct WriterCase {
    std::string title;
    std::optional<std::string> before;  // nothing: no file yet
    std::vector<TInfoEntry> entries;
    std::string after;
};

// Makes gtest print only the title of a failing case instead of its strings, which reach hundreds
// of thousands of bytes in the long-line case.
void PrintTo(const WriterCase& c, std::ostream* os)
{
    *os << c.title;
}

class InfoWriterTest : public InfoFileTest, public testing::WithParamInterface<WriterCase> {};

// Every case uses the same file name, which is safe because each test instance has its own
// temporary directory.
TEST_P(InfoWriterTest, ChangesOnlyTheFirstLineOfEachKey)
{
    const WriterCase& c = GetParam();
    if (c.before)
        WriteBytes(Info("a.txt.~info"), *c.before);
    WriteInfoFile(Info("a.txt.~info"), c.entries);
    EXPECT_EQ(ReadBytes(Info("a.txt.~info")), c.after);
}

// For "new file in entry order", COMMENT=hi and SCRIPT=0 come out in the order given, and
// DEFAULTTOOL with an empty value adds no line. Keys match in any letter case, and a replaced line
// is written with the caller's spelling of the key. Every CR, LF and NUL in a value becomes one
// blank, so "one\r\nX=5\nY=6\r" turns into "one  X=5 Y=6 ", with two blanks where CR LF stood.
INSTANTIATE_TEST_SUITE_P(Rules, InfoWriterTest, testing::Values(
    WriterCase{"new file in entry order", std::nullopt,
               {{"COMMENT", "hi"}, {"DEFAULTTOOL", ""}, {"SCRIPT", "0"}},
               "COMMENT=hi\r\nSCRIPT=0\r\n"},
    WriterCase{"no entries leave the lines", "X=1\r\nY=2\r\n", {}, "X=1\r\nY=2\r\n"},
    WriterCase{"replace keeps place and others", "X=10\r\ncomment=old\r\nICON=#\\i.bmp\r\nY=20\r\n",
               {{"COMMENT", "new"}}, "X=10\r\nCOMMENT=new\r\nICON=#\\i.bmp\r\nY=20\r\n"},
    WriterCase{"only the first duplicate", "COMMENT=a\r\nCOMMENT=b\r\n", {{"COMMENT", "c"}},
               "COMMENT=c\r\nCOMMENT=b\r\n"},
    WriterCase{"append at the end", "X=1\r\nforeign line\r\n", {{"DELETABLE", "1"}},
               "X=1\r\nforeign line\r\nDELETABLE=1\r\n"},
    WriterCase{"empty value deletes the first", "COMMENT=a\r\nX=1\r\nCOMMENT=b\r\n", {{"COMMENT", ""}},
               "X=1\r\nCOMMENT=b\r\n"},
    WriterCase{"empty value without a line", "X=1\r\n", {{"COMMENT", ""}}, "X=1\r\n"},
    WriterCase{"value with equals signs", "TOOLTYPES=a=b=c\r\n", {{"TOOLTYPES", "x=1,y=2"}},
               "TOOLTYPES=x=1,y=2\r\n"},
    WriterCase{"line breaks in a value", std::nullopt, {{"COMMENT", "one\r\nX=5\nY=6\r"}},
               "COMMENT=one  X=5 Y=6 \r\n"},
    WriterCase{"NUL in a value", std::nullopt, {{"COMMENT", "a\0b"s}, {"SCRIPT", "1"}},
               "COMMENT=a b\r\nSCRIPT=1\r\n"}));

// Lines split at CR, LF or CR LF, and every line is written back ending in CR LF, including a last
// line that had no ending. A line belongs to a key only when the text before its first equals sign
// is that key, so "COMMENT" alone and " COMMENT=a" stay and a new line is appended. In the NUL
// case, only the lines before the NUL are edited and SCRIPT is appended there; everything from the
// NUL onward is kept after them, so COMMENT=z is not taken as the first COMMENT.
INSTANTIATE_TEST_SUITE_P(Malformed, InfoWriterTest, testing::Values(
    WriterCase{"CR-only file", "X=1\rjunk\rCOMMENT=a\r", {{"COMMENT", "b"}}, "X=1\r\njunk\r\nCOMMENT=b\r\n"},
    WriterCase{"LF-only file", "X=1\njunk\nCOMMENT=a", {{"COMMENT", "b"}}, "X=1\r\njunk\r\nCOMMENT=b\r\n"},
    WriterCase{"empty lines kept", "\r\nX=1\r\n\r\n", {{"SCRIPT", "1"}}, "\r\nX=1\r\n\r\nSCRIPT=1\r\n"},
    WriterCase{"keys without equals sign", "COMMENT\r\nSCRIPT\r\n", {{"COMMENT", "x"}},
               "COMMENT\r\nSCRIPT\r\nCOMMENT=x\r\n"},
    WriterCase{"blank before a key", " COMMENT=a\r\n", {{"COMMENT", "b"}}, " COMMENT=a\r\nCOMMENT=b\r\n"},
    WriterCase{"binary junk", "\xFF\xFE\x01\x02\r\n\x80=\x81\x82\r\nCOMMENT=a\r\n\x7F\x1B", {{"COMMENT", "b"}},
               "\xFF\xFE\x01\x02\r\n\x80=\x81\x82\r\nCOMMENT=b\r\n\x7F\x1B\r\n"},
    WriterCase{"very long lines", std::string(300000, 'z') + "\r\nICON=" + std::string(100000, 'p'),
               {{"COMMENT", "c"}},
               std::string(300000, 'z') + "\r\nICON=" + std::string(100000, 'p') + "\r\nCOMMENT=c\r\n"},
    WriterCase{"text after a NUL is kept", "COMMENT=a\r\nX=1\0hidden\r\nCOMMENT=z\r\n"s,
               {{"COMMENT", "b"}, {"SCRIPT", "1"}},
               "COMMENT=b\r\nX=1\r\nSCRIPT=1\r\n\0hidden\r\nCOMMENT=z\r\n"s}));

// Lower-case "comment" answers for COMMENT, and the earlier of two lines wins. A line without an
// equals sign reads as an empty value, and Count counts every line, four here, not distinct keys.
TEST_F(InfoFileTest, ReadsTheFirstLineOfAKeyWhateverItsCase)
{
    WriteBytes(Info("a.txt.~info"), "x=1\r\ncomment=hello\r\nCOMMENT=later\r\nY\r\n");
    const tk::TStringList lines = ReadInfoLines(Info("a.txt.~info"));
    EXPECT_EQ(lines.Value("COMMENT"), "hello");
    EXPECT_EQ(lines.Value("X"), "1");
    EXPECT_EQ(lines.Value("Y"), "");
    EXPECT_EQ(lines.Count(), 4);
}

// A missing file is not an error. Lines read as an empty list, and ReadInfoFields tells a missing
// file apart from an empty one by returning nullopt instead of default fields.
TEST_F(InfoFileTest, MissingFileReadsAsEmpty)
{
    EXPECT_FALSE(InfoFileExists(Info("none.~info")));
    EXPECT_EQ(ReadInfoLines(Info("none.~info")).Count(), 0);
    EXPECT_EQ(ReadInfoFields(Info("none.~info")), std::nullopt);
}

// An existing file whose suffix differs only in letter case is found, read and rewritten under its
// own name; the last check shows the writer did not create a second file with the caller's
// spelling.
TEST_F(InfoFileTest, SuffixIsFoundWhateverItsLetterCase)
{
    WriteBytes(Info("Tool.exe.~INFO"), "COMMENT=upper\r\nX=4\r\n");
    EXPECT_TRUE(InfoFileExists(Info("Tool.exe.~info")));
    EXPECT_EQ(ReadInfoLines(Info("Tool.exe.~Info")).Value("COMMENT"), "upper");

    WriteInfoFile(Info("Tool.exe.~info"), {{"COMMENT", "changed"}});
    EXPECT_EQ(ReadBytes(Info("Tool.exe.~INFO")), "COMMENT=changed\r\nX=4\r\n");
    EXPECT_FALSE(fs::exists(Info("Tool.exe.~info")));
}

// When no file of any spelling exists, the name is used exactly as passed.
TEST_F(InfoFileTest, NewFileTakesTheCallersSpelling)
{
    WriteInfoFile(Info("new.txt.~info"), {{"COMMENT", "x"}});
    EXPECT_EQ(ReadBytes(Info("new.txt.~info")), "COMMENT=x\r\n");
}

TEST_F(InfoFileTest, UnreadableFileRaisesAnErrorNamingIt)
{
    // Reading /proc/self/mem at offset 0 fails even for root.
    fs::create_symlink("/proc/self/mem", Info("bad.txt.~info"));
    // The unary plus turns each captureless lambda into a plain function pointer, so the braced
    // list has a single element type and can be looped over as an initializer_list.
    for (const auto& action : {
             +[](const std::string& f) { ReadInfoLines(f); },
             +[](const std::string& f) { ReadInfoFields(f); },
             +[](const std::string& f) { WriteInfoFile(f, {{"COMMENT", "x"}}); },
         }) {
        try {
            action(Info("bad.txt.~info"));
            // Reached only when the action returned without throwing.
            ADD_FAILURE() << "no error raised";
        } catch (const platform::EFileError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.txt.~info"), std::string::npos) << e.what();
        }
    }
    // A failed read or write must neither replace nor remove the link itself.
    EXPECT_TRUE(fs::is_symlink(Info("bad.txt.~info")));
}

// One row of the field table: the raw file bytes and the TInfoFields expected from them, given in
// the order comment, default tool, tool types, script, executable, deletable.
struct FieldsCase {
    std::string title;
    std::string file;
    TInfoFields fields;
};

void PrintTo(const FieldsCase& c, std::ostream* os)
{
    *os << c.title;
}

class ReadInfoFieldsTest : public InfoFileTest, public testing::WithParamInterface<FieldsCase> {};

TEST_P(ReadInfoFieldsTest, ReadsTheDialogEntries)
{
    WriteBytes(Info("f.~info"), GetParam().file);
    EXPECT_EQ(ReadInfoFields(Info("f.~info")), GetParam().fields);
}

// An empty file reads deletable as true, so a missing DELETABLE line counts as set. A flag is set
// when the low byte of its number is non-zero, and the number may be negative or hexadecimal after
// $: 256 and 512 have a zero low byte and read false, $101 has low byte 1 and reads true. Text
// that is not a number reads like a missing line. Tool types split at commas and blanks, and
// double quotes keep a blank inside one type.
INSTANTIATE_TEST_SUITE_P(Cases, ReadInfoFieldsTest, testing::Values(
    FieldsCase{"empty file", "", {"", "", {}, false, false, true}},
    FieldsCase{"all set",
               "COMMENT=My letter\r\nDEFAULTTOOL=C:\\Tools\\Edit.exe -n\r\nTOOLTYPES=\"NAME=x y\",(OFF=1)\r\n"
               "SCRIPT=1\r\nEXECUTABLE=-1\r\nDELETABLE=0\r\n",
               {"My letter", "C:\\Tools\\Edit.exe -n", {"NAME=x y", "(OFF=1)"}, true, true, false}},
    FieldsCase{"lower-case keys", "comment=hello\r\n", {"hello", "", {}, false, false, true}},
    FieldsCase{"malformed flags count as missing", "SCRIPT=yes\r\nEXECUTABLE=1x\r\nDELETABLE=no\r\n",
               {"", "", {}, false, false, true}},
    FieldsCase{"flags by their low byte", "SCRIPT=256\r\nEXECUTABLE=$101\r\nDELETABLE=512\r\n",
               {"", "", {}, false, true, false}},
    FieldsCase{"blanks separate tool types", "TOOLTYPES=a b,c\r\n", {"", "", {"a", "b", "c"}, false, false, true}}));

// Writing back the fields unchanged still changes the file: the key is rewritten in upper case,
// and all three flags are added although none had a line, with DELETABLE as 1 because its missing
// line read as set.
TEST_F(InfoFileTest, DialogRoundTripRewritesKeysInUpperCaseAndAddsFlags)
{
    WriteBytes(Info("l.txt.~info"), "comment=hello\r\n");
    const auto fields = ReadInfoFields(Info("l.txt.~info"));
    ASSERT_TRUE(fields);
    WriteInfoFields(Info("l.txt.~info"), *fields);
    EXPECT_EQ(ReadBytes(Info("l.txt.~info")), "COMMENT=hello\r\nSCRIPT=0\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n");
}

// The emptied comment loses its line, while ICON, OTHER, X and Y keep their places. New entries
// are appended after every existing line in the order DEFAULTTOOL, SCRIPT, EXECUTABLE, DELETABLE,
// and tool types are rewritten joined by commas.
TEST_F(InfoFileTest, DialogWriteKeepsForeignLinesAndDropsEmptyEntries)
{
    WriteBytes(Info("l.txt.~info"),
               "X=12\r\nCOMMENT=old\r\nICON=#\\icons\\mine.bmp\r\nTOOLTYPES=a b,c\r\nOTHER=1\r\nY=40\r\n");
    TInfoFields fields = *ReadInfoFields(Info("l.txt.~info"));
    fields.Comment.clear();
    fields.DefaultTool = "C:\\Edit.exe";
    fields.Script = true;
    WriteInfoFields(Info("l.txt.~info"), fields);
    EXPECT_EQ(ReadBytes(Info("l.txt.~info")),
              "X=12\r\nICON=#\\icons\\mine.bmp\r\nTOOLTYPES=a,b,c\r\nOTHER=1\r\nY=40\r\n"
              "DEFAULTTOOL=C:\\Edit.exe\r\nSCRIPT=1\r\nEXECUTABLE=0\r\nDELETABLE=1\r\n");
    // The writer joined the three tool types with commas, so reading the file back must yield the
    // same three and fields equal to what was written.
    fields.ToolTypes = {"a", "b", "c"};
    EXPECT_EQ(ReadInfoFields(Info("l.txt.~info")), fields);
}

// A stick may hold an info file that is a link to a file of the user's elsewhere (a shell's
// start-up file, another icon's info): writing the icon's fields or places never changes that
// file, and the error names the info file.
TEST_F(InfoFileTest, AnInfoFileThatIsALinkIsNeverWrittenThrough)
{
    const std::string elsewhere = (FDir.Path() / "bashrc").string();
    const std::string original = "export PATH=/usr/bin\n";
    // Three writes that reach the info file by different calls, each named for the trace.
    const struct {
        const char* Name;
        std::function<void(const std::string&)> Write;
    } writes[] = {
        {"fields", [](const std::string& info) { WriteInfoFields(info, TInfoFields{"hi", "", {}, false, false, true}); }},
        {"places", [](const std::string& info) { WriteInfoFile(info, {{"X", "10"}, {"Y", "20"}}); }},
        {"window", [](const std::string& info) { WriteInfoFile(info, {{"WINX", "2147483647"}}); }},
    };
    // Each round restores the target's text and recreates the link, so every writer starts from
    // the same state whatever the round before it did.
    for (const auto& write : writes) {
        SCOPED_TRACE(write.Name);
        WriteBytes(elsewhere, original);
        fs::remove(Info("a.txt.~info"));
        fs::create_symlink(elsewhere, Info("a.txt.~info"));
        try {
            write.Write(Info("a.txt.~info"));
            ADD_FAILURE() << "written through the link";
        } catch (const platform::EFileError& e) {
            EXPECT_NE(std::string(e.what()).find("a.txt.~info"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("symbolic link"), std::string::npos) << e.what();
        }
        // An unchanged target together with a link still in place shows the writer neither
        // followed the link nor replaced it.
        EXPECT_EQ(ReadBytes(elsewhere), original);
        EXPECT_TRUE(fs::is_symlink(Info("a.txt.~info")));
    }
}

// Windows paths on a drive mapped to a temporary directory.
class InfoFileOnDrive : public InfoFileTest {
protected:
    void SetUp() override
    {
        fs::create_directories(FDir.Path() / "Games");
        FOldCwd = fs::current_path();
        // The final argument 1 overwrites any value already set, so the mapping does not depend on
        // the environment the tests were started in.
        ASSERT_EQ(setenv("KESTLEDESK_DRIVES", ("C=" + FDir.Path().string()).c_str(), 1), 0);
        platform::ReloadDriveMap();
    }
    void TearDown() override
    {
        // Changing a drive's directory moves the process's working directory into the
        // temporary drive; later tests must not start inside a removed directory.
        fs::current_path(FOldCwd);
        // Unsetting and reloading keeps later tests from resolving drive C into this fixture's
        // directory after it has been removed.
        unsetenv("KESTLEDESK_DRIVES");
        platform::ReloadDriveMap();
    }

    fs::path FOldCwd;
};

// A drawer path ends in a backslash; its info file is named after the drawer and placed beside it
// in the parent, and a read with an upper-case suffix finds that same file.
TEST_F(InfoFileOnDrive, DrawerInfoLiesBesideTheDrawer)
{
    WriteInfoFields(InfoFileName("C:\\Games\\"), TInfoFields{"games", "", {}, false, false, true});
    EXPECT_TRUE(fs::exists(FDir.Path() / "Games.~info"));
    EXPECT_FALSE(fs::exists(FDir.Path() / "Games" / ".~info"));
    EXPECT_EQ(ReadInfoLines("C:\\Games.~INFO").Value("COMMENT"), "games");
}

// A bare drive root has no name to add a suffix to, so its info file is a plain .~info in the
// drive's current directory, which SetCurrentDir has moved to Games.
TEST_F(InfoFileOnDrive, VolumeInfoLiesInTheDrivesCurrentDirectory)
{
    ASSERT_TRUE(platform::SetCurrentDir("C:\\Games"));
    WriteInfoFile(InfoFileName("C:\\"), {{"COMMENT", "disk"}});
    EXPECT_EQ(ReadBytes(FDir.Path() / "Games" / ".~info"), "COMMENT=disk\r\n");
}

}  // namespace
