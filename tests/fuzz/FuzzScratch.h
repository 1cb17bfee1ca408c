#pragma once
// A private scratch folder for one fuzzing process, in memory where the system offers it, and
// removed when the process ends. Targets that exercise file reading write their inputs here.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kdfuzz {

class Scratch {
 public:
  Scratch() {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/kd-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    FDir = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(FDir, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // The host path of a name in the folder, its parent folders made.
  std::string Path(const std::string& relative) const {
    const std::filesystem::path path = std::filesystem::path(FDir) / relative;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
  }

  void Write(const std::string& relative, std::string_view bytes) const {
    std::ofstream(Path(relative), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::string FDir;
};

// The one scratch folder of the process.
inline const Scratch& TheScratch() {
  static const Scratch scratch;
  return scratch;
}

// Stops the run with a finding when an invariant of the code under test does not hold.
inline void Check(bool holds, const char* what) {
  if (!holds) {
    fprintf(stderr, "invariant broken: %s\n", what);
    abort();
  }
}

}  // namespace kdfuzz
