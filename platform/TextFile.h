#pragma once
// Whole-file reading and writing for the system's small text files (preference files, info
// files, the pointer file), and finding an info file whatever the letter case of its suffix.
// Paths are Windows paths as Paths.h maps them.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A file could not be read or written. what() is the message the user sees; it names the file.
// Reason() is the part after the name ("No such file or directory"), for callers that word the
// message their own way.
class EFileError : public std::runtime_error {
 public:
  EFileError(const std::string& message, std::string fileName, std::string reason = {})
      : std::runtime_error(message), FFileName(std::move(fileName)), FReason(std::move(reason)) {}
  const std::string& FileName() const { return FFileName; }
  const std::string& Reason() const { return FReason; }

 private:
  std::string FFileName;
  std::string FReason;
};

// The largest text file the system reads. Its own files hold a few hundred bytes; a larger one
// is no file of ours, and reading it whole would only cost memory.
inline constexpr size_t MaxTextFileSize = size_t{1} << 20;

// The lines of a text file: CR, LF or CR LF ends a line, a NUL ends the text, and a last line
// without an ending counts. Throws EFileError when the file is missing or cannot be read.
std::vector<std::string> ReadTextLines(std::string_view path);

// The lines of a text: CR, LF or CR LF ends a line; a last line without an ending counts.
std::vector<std::string> SplitLines(std::string_view text);

// Every byte of a file, NULs included. Only a regular file of at most maxSize bytes is read; it
// is opened without blocking, so a pipe, socket or device put in a file's place (on a drive
// anyone may write to) never holds the caller up nor fills its memory. Throws EFileError naming
// the file when it is missing, no regular file, too large or cannot be read.
std::string ReadFileBytes(std::string_view path, size_t maxSize = MaxTextFileSize);

// What a replaced file survives. Durable: the bytes are on the disk before the file takes the
// old one's place, so a machine that stops meanwhile leaves the old file or the new one.
// RewrittenAtStart skips that wait, the slowest step of a program's start, for a file the
// program writes again at every start and whose readers manage without it.
enum class FileDurability { Durable, RewrittenAtStart };

// What a write does with a symbolic link in the file's place. Follow: the file the link names
// is replaced and the link keeps pointing at it, as the user's own configuration, linked from a
// folder of its own, expects. Refuse: nothing is written, for a file on a volume, where whoever
// made the volume may have planted the link to a file of the user's elsewhere.
enum class FileLinks { Follow, Refuse };

// Replaces the whole file at once: the bytes go to a temporary file beside it (TempFiles.h),
// which is then renamed over it, so a reader sees the old or the new file, never a part; the
// temporary files a killed writer left in that folder are removed on the way. A file-size limit
// is an error like a full disk. An existing file keeps its permissions; a symbolic link is
// handled as links says. A file the user may not write is refused. Throws EFileError.
void WriteFileAtomic(std::string_view path, std::string_view bytes,
                     FileDurability durability = FileDurability::Durable,
                     FileLinks links = FileLinks::Follow);

// Writes a new file as WriteFileAtomic does, but never over anything: false, leaving what is
// there as it is, when the name is taken, also when another program takes it while the bytes
// are written. Throws EFileError for other failures.
bool WriteNewFileAtomic(std::string_view path, std::string_view bytes);

// Writes the lines, each followed by CR LF, as WriteFileAtomic does.
void WriteTextLines(std::string_view path, const std::vector<std::string>& lines,
                    FileDurability durability = FileDurability::Durable);

// The info file that exists for infoPath (a path ending in ".~info" in any letter case): the
// same path with the suffix spelled as on disk. infoPath itself when none exists, so a new file
// gets the caller's spelling.
std::string ResolveInfoFile(std::string_view infoPath);

}  // namespace platform
