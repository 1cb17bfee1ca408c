#include "desktop/screen/RunOptions.h"

#include <charconv>

#include "lookkit/ProgramHelp.h"
#include "toolkit/Bitmap.h"

namespace {

// A whole positive number of pixels that a screen picture can have.
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (value <= 0 || value > tk::Bitmap::MaxSide) return std::nullopt;
  return value;
}

void ParseSize(const std::string& text, TRunOptions& options) {
  const size_t x = text.find_first_of("xX");
  const std::optional<int> width = x == std::string::npos ? std::nullopt : ParseSide(std::string_view(text).substr(0, x));
  const std::optional<int> height = x == std::string::npos ? std::nullopt : ParseSide(std::string_view(text).substr(x + 1));
  if (!width || !height ||
      static_cast<long long>(*width) * *height > tk::Bitmap::MaxPixels)
    throw EUsageError("--size wants a screen size such as 1024x768, not \"" + text + "\"");
  options.Width = *width;
  options.Height = *height;
}

}  // namespace

TRunOptions ParseRunOptions(const std::vector<std::string>& args) {
  TRunOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--version") {
      options.Version = true;
    } else if (arg == "--screenshot") {
      if (!hasValue || args[i + 1].empty()) throw EUsageError("--screenshot wants the name of a PNG file");
      options.Screenshot = args[++i];
    } else if (arg == "--size") {
      if (!hasValue) throw EUsageError("--size wants a screen size such as 1024x768");
      ParseSize(args[++i], options);
    } else {
      throw EUsageError("unknown option \"" + arg + "\"");
    }
  }
  return options;
}

std::string UsageText() {
  return "Usage: kestledesk [--screenshot FILE [--size WxH]]\n"
         "       kestledesk --help | --version\n"
         "\n"
         "Starts the Kestledesk desktop on the X display named by DISPLAY.\n"
         "\n"
         "  --screenshot FILE  draw the desktop without a display, write its picture to FILE\n"
         "                     as PNG and end\n"
         "  --size WxH         the screen size for --screenshot (default 1024x768)\n"
         "  --help             show this text\n"
         "  --version          show the version\n"
         "\n"
         "Files:\n"
         "  CONFIG/$basepath   names the base directory (written at every start)\n"
         "  CONFIG/drives      the drive map, unless KESTLEDESK_DRIVES gives one\n"
         "  CONFIG/desktop.prefs\n"
         "                     the switches below (read)\n"
         "  BASE/env/sys/ksconfig.prefs, BASE/env/sys/varnel.prefs, BASE/env/sys/zephyl.prefs\n"
         "                     the look (read at start and at every rebuild)\n"
         "  BASE/env/sys/symbols/SET/, BASE/env/sys/deficons/SET/\n"
         "                     symbol sets and default icon sets\n"
         "  NAME.~info         an icon's picture, place, comment, tool and flags, beside NAME\n"
         "\n"
         "Switches, in the file desktop.prefs in the configuration directory\n"
         "($XDG_CONFIG_HOME/kestledesk/, default ~/.config/kestledesk/), one NAME=VALUE a line,\n"
         "read at the start and at every rebuild:\n"
         "  MENU=FULL          the menu's placeholders become commands: Last Message, New Drawer,\n"
         "                     Open Parent, Clean Up, Snapshot, Show, View By, Copy, UnSnapshot,\n"
         "                     Leave Out, Put Away, Delete... (to the Trash), Empty Trash;\n"
         "                     a Trash icon on the screen\n"
         "  AUTOUPDATE=YES     open drawer windows and the screen (volumes, left-out items)\n"
         "                     follow changes on disk\n"
         "Without the file both are off.\n"
         "\n" +
         HelpWhereText();
}
