#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Backend.h"

namespace tk {
class HeadlessScreen;
}

// The command line every preference program understands:
//   --screenshot FILE   draw what the program shows at start without a display, write it to
//                       FILE as PNG and end
//   --size WxH          the screen size for --screenshot (default 1024x768)
//   --help              say this
//   --version           say which version the program is
// Every other word is left to the program (the menu preferences' switch) in Words, and the
// whole command line, words joined by single blanks, in CommandLine.
struct TProgramOptions {
  std::optional<std::string> Screenshot;
  int Width = 1024;
  int Height = 768;
  bool Help = false;
  bool Version = false;
  std::vector<std::string> Words;
  std::string CommandLine;
};

// A command line a program does not understand; what() tells the user what is wrong.
class EProgramUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options of the arguments after the program's name. Unknown words beginning with "--"
// are refused; other words are kept for the program.
TProgramOptions ParseProgramOptions(const std::vector<std::string>& args);

// What a program's start routine gets: its options and, with --screenshot, the in-memory
// screen it is drawn on.
class TProgramRun {
 public:
  TProgramRun(TProgramOptions options, tk::HeadlessScreen* screen)
      : Options(std::move(options)), FScreen(screen) {}

  const TProgramOptions Options;

  // The in-memory screen of --screenshot; nullptr on a real display.
  tk::HeadlessScreen* Screen() const { return FScreen; }
  // With --screenshot: handles what is pending and writes the screen as it is now to the
  // file. A start routine that shows something only for a while (an alert) calls this while
  // it shows; otherwise the runner writes the picture once the start routine has returned.
  void SaveScreenshot();
  bool ScreenshotSaved() const { return FSaved; }

 private:
  tk::HeadlessScreen* FScreen;
  bool FSaved = false;
};

struct TProgramDescription {
  std::string_view Name;     // the program's file name, for messages and the usage text
  std::string_view Purpose;  // a few lines saying what the program is for
  std::string_view Switches; // lines for switches of the program's own ("" for none)
  std::string_view Files;    // lines naming the files the program reads and writes
  std::string_view WindowClass;  // the class every window of the program carries ("Varnel")
};

// Runs one program of the system from main(): parses the command line, makes the application
// on the display that makeDisplay gives (or, with --screenshot, on an in-memory screen), calls
// start, which creates what the program shows, and runs the message loop until the program
// ends. With --screenshot the loop only handles what is pending before the picture is written;
// errors a handler raises are then written to the standard error, since nobody is there to
// close an error box. start may end the program early (App().Terminate()), or leave no form.
//
// Returns the exit status: 0, 1 after an error (no display, a failed start), 2 for a command
// line it cannot use.
int RunPreferenceProgram(const TProgramDescription& program, int argc, char** argv,
                         const std::function<std::unique_ptr<tk::Backend>()>& makeDisplay,
                         const std::function<void(TProgramRun& run)>& start);
