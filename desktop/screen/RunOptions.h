#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The desktop program's command line:
//   --screenshot FILE   draw the screen without a display and write it to FILE as PNG
//   --size WxH          the screen size for --screenshot (default 1024x768)
//   --help              say this
//   --version           say which version the program is
struct TRunOptions {
  std::optional<std::string> Screenshot;
  int Width = 1024;
  int Height = 768;
  bool Help = false;
  bool Version = false;
};

// A command line the program does not understand; what() tells the user what is wrong.
class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options of the arguments after the program's name.
TRunOptions ParseRunOptions(const std::vector<std::string>& args);

// The text --help prints.
std::string UsageText();
