/*
 * Parses the desktop's command line and builds its --help text. The desktop's own --session switch
 * is split off first. The other arguments go to the shared ParseProgramOptions, and its result is
 * copied into TRunOptions. A usage error from the shared parser is raised again as EUsageError, so
 * callers catch one type whatever part of the line was wrong.
 */
#include "desktop/screen/RunOptions.h"

#include "lookkit/ProgramHelp.h"
#include "lookkit/ProgramRunner.h"

TRunOptions ParseRunOptions(const std::vector<std::string>& args) {
  // --session is the desktop's own; every other option is the programs' shared one. A value
  // that follows --screenshot or --size is a value, whatever it spells.
  std::vector<std::string> shared;
  bool session = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // This is worked out before the --session test, so "--session" itself never takes a value.
    const bool takesValue = args[i] == "--screenshot" || args[i] == "--size";
    if (args[i] == "--session") {
      session = true;
      continue;
    }
    shared.push_back(args[i]);
    // Example: {"--screenshot", "--session"} makes "--session" the screenshot's file name, and
    // session stays false. A trailing "--size" with nothing after it is passed alone, so the
    // shared parser reports the missing value.
    if (takesValue && i + 1 < args.size()) shared.push_back(args[++i]);
  }
  TProgramOptions parsed;
  try {
    parsed = ParseProgramOptions(shared);
  } catch (const EProgramUsageError& e) {
    // The message is kept word for word, so the user sees the shared parser's explanation.
    throw EUsageError(e.what());
  }
  // The desktop takes no words besides its options.
  if (!parsed.Words.empty()) throw EUsageError("unknown option \"" + parsed.Words.front() + "\"");
  // Width and Height come from the shared parser, whose own defaults apply when --size is absent.
  TRunOptions options;
  options.Screenshot = parsed.Screenshot;
  options.Width = parsed.Width;
  options.Height = parsed.Height;
  options.Help = parsed.Help;
  options.Version = parsed.Version;
  options.Session = session;
  return options;
}

// Adjacent literals join into one string. The + then appends the shared part from HelpWhereText
// after a blank line.
std::string UsageText() {
  return "Usage: kestledesk [--session | --screenshot FILE [--size WxH]]\n"
         "       kestledesk --help | --version\n"
         "\n"
         "Starts the Kestledesk desktop on the X display named by DISPLAY.\n"
         "\n"
         "  --screenshot FILE  draw the desktop without a display, write its picture to FILE\n"
         "                     as PNG and end\n"
         "  --size WxH         the screen size for --screenshot (default 1024x768)\n"
         "  --session          run as the login session's desktop: write the switches\n"
         "                     MENU=FULL, AUTOUPDATE=YES and OPEN=SYSTEM when there is no\n"
         "                     desktop.prefs, and start the XDG autostart programs\n"
         "  --help             show this text\n"
         "  --version          show the version\n"
         "\n"
         "Files:\n"
         "  CONFIG/$basepath   names the base directory (written at every start)\n"
         "  CONFIG/drives      the drive map, unless KESTLEDESK_DRIVES gives one\n"
         "  CONFIG/desktop.prefs\n"
         "                     the switches below (read; written by --session when missing)\n"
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
         "  OPEN=SYSTEM        files open in the application for their type (GIO:\n"
         "                     shared-mime-info, mimeapps.list, desktop entries), desktop\n"
         "                     entries start their applications, failed starts say why\n"
         "  SCALE=2, 3 or AUTO everything shows 2 or 3 times larger, pixel for pixel; AUTO\n"
         "                     picks 2 from 192 dpi (Xft.dpi) or 180 dpi (the monitor's\n"
         "                     size), 3 from 288; read by all four programs when they start\n"
         "Without the file all are off.\n"
         "\n" +
         HelpWhereText();
}
