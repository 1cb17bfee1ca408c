#pragma once
// A temporary machine for the desktop's benchmarks: drive C: mapped to a fresh directory,
// private configuration and runtime directories, a base directory holding a default icon set of
// 32 x 32 pictures, and an application on an in-memory screen.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "desktop/screen/Kestledesk1.h"
#include "lookkit/LookPrefs.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"
#include "toolkit/headless/HeadlessScreen.h"

namespace kdbench {

// A 24-bit bitmap file of width x height pixels, white with a blue square in the middle.
inline std::string BmpBytes(int width, int height) {
  const int rowBytes = (width * 3 + 3) & ~3;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(rowBytes * height);
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes += "BM";
  put(54 + imageSize, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(imageSize, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inside = x > width / 4 && x < 3 * width / 4 && y > height / 4 && y < 3 * height / 4;
      bytes += inside ? std::string("\xBB\x88\x66", 3) : std::string("\xFF\xFF\xFF", 3);
    }
    bytes.append(static_cast<size_t>(rowBytes - width * 3), '\0');
  }
  return bytes;
}

class Machine {
 public:
  Machine() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kd-bench-desk-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    FRoot = pattern;
    for (const char* dir : {"c", "config", "runtime", "base/env/sys/deficons/classic_set"})
      std::filesystem::create_directories(FRoot / dir);
    std::filesystem::permissions(FRoot / "runtime", std::filesystem::perms::owner_all);
    for (const char* name : {"def_project.bmp", "def_tool.bmp", "def_drawer.bmp", "def_fd.bmp",
                             "def_hd.bmp", "def_cd.bmp"})
      std::ofstream(FRoot / "base/env/sys/deficons/classic_set" / name, std::ios::binary)
          << BmpBytes(32, 32);
    setenv("KESTLEDESK_DRIVES", ("C=" + (FRoot / "c").string()).c_str(), 1);
    setenv("XDG_CONFIG_HOME", (FRoot / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (FRoot / "runtime").c_str(), 1);
    platform::ReloadDriveMap();
    BasePath = (FRoot / "base").string() + "/";
    LookPrefs = TKSPrefs{};
    FApp = std::make_unique<tk::Application>(std::make_unique<tk::HeadlessScreen>(1024, 768));
  }
  ~Machine() {
    FApp.reset();
    RemoveFiles();
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Makes C:\<name> holding count empty files; returns its Windows path.
  std::string MakeDirectory(const std::string& name, int count) const {
    const std::filesystem::path dir = FRoot / "c" / name;
    std::filesystem::create_directories(dir);
    char file[32];
    for (int i = 0; i < count; ++i) {
      std::snprintf(file, sizeof file, "file%05d.txt", i);
      std::ofstream(dir / file).put('x');
    }
    return "C:\\" + name;
  }

  std::string HostPath(const std::string& name) const { return (FRoot / "c" / name).string(); }
  // Removes the machine's files now, for a benchmark that ends without freeing its forms.
  void RemoveFiles() const {
    std::error_code ignored;
    std::filesystem::remove_all(FRoot, ignored);
  }
  tk::Application& App() const { return *FApp; }

 private:
  std::filesystem::path FRoot;
  std::unique_ptr<tk::Application> FApp;
};

// Keeps the processor time per iteration of every benchmark by name: what the work costs,
// whatever else the machine is busy with.
class TimeCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) Times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> Times;
};

// Prints the target line and gives the program's exit status.
inline int ReportTarget(const char* name, double measured, double baseline, double limit) {
  if (baseline <= 0 || measured <= 0) {
    std::printf("TARGET %s: not measured (limit %.1f) MISSED\n", name, limit);
    return 1;
  }
  const double ratio = measured / baseline;
  std::printf("TARGET %s: %.2f (limit %.1f) %s\n", name, ratio, limit, ratio <= limit ? "ok" : "MISSED");
  return ratio <= limit ? 0 : 1;
}

}  // namespace kdbench
