/*
 * Turns a preference program's command line into options and runs the program on a real display
 * or, for --screenshot, on an in-memory screen. RunPreferenceProgram parses the arguments and
 * answers --help and --version itself, then picks RunOnScreenshot or RunOnDisplay. Each of these
 * builds the Application, wraps the options in a TProgramRun and calls start. The screenshot path
 * writes the picture after start unless start already did, so TProgramRun::SaveScreenshot always
 * runs while the Application exists.
 */
#include "lookkit/ProgramRunner.h"

#include <charconv>
#include <cstdio>
#include <exception>

#include "lookkit/ProgramHelp.h"
#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"
#include "toolkit/headless/HeadlessScreen.h"

namespace {

// A whole positive number of pixels that a screen picture can have.
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: for "12a" from_chars stops at 'a', so ptr falls short of the
  // end and the side is refused.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  // Sides run from 1 to tk::Bitmap::MaxSide; zero and negative values are refused here.
  if (value <= 0 || value > tk::Bitmap::MaxSide) return std::nullopt;
  return value;
}

void ParseSize(const std::string& text, TProgramOptions& options) {
  // Splits at the first x of either case: "1024x768" gives 1024 and 768, while "1024x768x2" leaves
  // "768x2" as the height, which fails.
  const size_t x = text.find_first_of("xX");
  const std::string_view all(text);
  const std::optional<int> width = x == std::string::npos ? std::nullopt : ParseSide(all.substr(0, x));
  const std::optional<int> height = x == std::string::npos ? std::nullopt : ParseSide(all.substr(x + 1));
  // The product is taken in long long so that two sides each within MaxSide cannot overflow int
  // before being compared with MaxPixels.
  if (!width || !height || static_cast<long long>(*width) * *height > tk::Bitmap::MaxPixels)
    throw EProgramUsageError("--size wants a screen size such as 1024x768, not \"" + text + "\"");
  options.Width = *width;
  options.Height = *height;
}

std::string UsageText(const TProgramDescription& program) {
  const std::string name(program.Name);
  return "Usage: " + name + " [--screenshot FILE [--size WxH]]\n" +
         "       " + name + " --help | --version\n\n" + std::string(program.Purpose) +
         "\n\n"
         "  --screenshot FILE  draw the window without a display, write its picture to FILE\n"
         "                     as PNG and end\n"
         "  --size WxH         the screen size for --screenshot (default 1024x768)\n"
         "  --help             show this text\n"
         "  --version          show the version\n" +
         std::string(program.Switches) + "\nFiles:\n" + std::string(program.Files) + "\n" +
         HelpWhereText();
}

void Complain(const TProgramDescription& program, const std::string& message) {
  // %.* with an explicit length is used because a string_view need not end in a null character.
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.Name.size()), program.Name.data(),
               message.c_str());
}

int RunOnScreenshot(const TProgramDescription& program, TProgramOptions options,
                    const std::function<void(TProgramRun& run)>& start) {
  auto backend = std::make_unique<tk::HeadlessScreen>(options.Width, options.Height);
  // The raw pointer is taken before ownership of the screen moves into the Application, which
  // keeps it alive for the whole run.
  tk::HeadlessScreen* screen = backend.get();
  tk::Application app(std::move(backend));
  app.ProgramName = program.WindowClass;
  app.OnException = [&program](const std::exception& e) { Complain(program, e.what()); };
  TProgramRun run(std::move(options), screen);
  start(run);
  // The picture is written only once: here only if start did not save it itself.
  if (!run.ScreenshotSaved()) run.SaveScreenshot();
  return 0;
}

int RunOnDisplay(const TProgramDescription& program, TProgramOptions options,
                 const std::function<std::unique_ptr<tk::Backend>()>& makeDisplay,
                 const std::function<void(TProgramRun& run)>& start) {
  tk::Application app(makeDisplay());
  app.ProgramName = program.WindowClass;
  TProgramRun run(std::move(options), nullptr);
  start(run);
  // When start terminated the application or created no main form, the loop is skipped and the
  // program ends with 0.
  if (!app.Terminated() && app.MainForm() != nullptr) app.Run();
  return 0;
}

}  // namespace

TProgramOptions ParseProgramOptions(const std::vector<std::string>& args) {
  TProgramOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options.CommandLine.empty()) options.CommandLine += ' ';
    options.CommandLine += arg;
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--version") {
      options.Version = true;
    } else if (arg == "--screenshot") {
      if (!hasValue || args[i + 1].empty())
        throw EProgramUsageError("--screenshot wants the name of a PNG file");
      // ++i consumes the value so that it is not read again as a word or a switch.
      options.Screenshot = args[++i];
      options.CommandLine += ' ' + args[i];
    } else if (arg == "--size") {
      if (!hasValue) throw EProgramUsageError("--size wants a screen size such as 1024x768");
      ParseSize(args[++i], options);
      options.CommandLine += ' ' + args[i];
    } else if (arg.starts_with("--")) {
      throw EProgramUsageError("unknown option \"" + arg + "\"");
    } else {
      options.Words.push_back(arg);
    }
  }
  return options;
}

void TProgramRun::SaveScreenshot() {
  if (FScreen == nullptr || !Options.Screenshot) return;
  tk::App().ProcessMessages();
  FScreen->SavePng(*Options.Screenshot);
  FSaved = true;
}

int RunPreferenceProgram(const TProgramDescription& program, int argc, char** argv,
                         const std::function<std::unique_ptr<tk::Backend>()>& makeDisplay,
                         const std::function<void(TProgramRun& run)>& start) {
  try {
    TProgramOptions options = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    // Help wins over version, but only after the whole line has parsed: "--help --bogus" still
    // exits with 2.
    if (options.Help) {
      std::fputs(UsageText(program).c_str(), stdout);
      return 0;
    }
    if (options.Version) {
      std::fputs(VersionText(program.Name).c_str(), stdout);
      return 0;
    }
    return options.Screenshot ? RunOnScreenshot(program, std::move(options), start)
                              : RunOnDisplay(program, std::move(options), makeDisplay, start);
  } catch (const EProgramUsageError& e) {
    Complain(program, e.what());
    std::fputs(UsageText(program).c_str(), stderr);
    return 2;
  } catch (const std::exception& e) {
    Complain(program, e.what());
    return 1;
  }
}
