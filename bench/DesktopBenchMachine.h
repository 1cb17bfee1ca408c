#pragma once
// A temporary machine for the desktop's benchmarks: drive C: mapped to a fresh directory,
// private configuration and runtime directories, a base directory holding a default icon set of
// 32 x 32 pictures, and an application on an in-memory screen.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "desktop/screen/Kestledesk1.h"
#include "lookkit/LookPrefs.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"
#include "tests/support/SquareBmp.h"
#include "tests/support/TempRoot.h"
#include "toolkit/headless/HeadlessScreen.h"

namespace kdbench {

// A 24-bit bitmap file of width x height pixels, white with a blue square in the middle.
inline std::string BmpBytes(int width, int height) {
  return kdtest::SquareBmpBytes(width, height, "\xBB\x88\x66", "\xFF\xFF\xFF");
}

class Machine : private kdtest::TempRoot {
 public:
  // The machine's files lie under parent: /dev/shm keeps a million files in memory. The
  // application runs on backend, or on an in-memory screen without one.
  explicit Machine(std::string_view parent = "/tmp", std::unique_ptr<tk::Backend> backend = nullptr)
      : TempRoot("kd-bench-desk", {"c", "config", "runtime", "base/env/sys/deficons/classic_set"},
                 parent) {
    for (const char* name : {"def_project.bmp", "def_tool.bmp", "def_drawer.bmp", "def_fd.bmp",
                             "def_hd.bmp", "def_cd.bmp"})
      MakeFile(std::string("base/env/sys/deficons/classic_set/") + name, BmpBytes(32, 32));
    MapDrives("C");
    PointEnv("XDG_CONFIG_HOME", "config");
    PointEnv("XDG_RUNTIME_DIR", "runtime");
    BasePath = Host("base") + "/";
    LookPrefs = TKSPrefs{};
    if (!backend) backend = std::make_unique<tk::HeadlessScreen>(1024, 768);
    FApp = std::make_unique<tk::Application>(std::move(backend));
  }
  ~Machine() { FApp.reset(); }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Makes C:\<name> holding count files of one byte; returns its Windows path.
  std::string MakeDirectory(const std::string& name, int count) const {
    const std::filesystem::path dir = HostPath(name);
    std::filesystem::create_directories(dir);
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) throw std::runtime_error("cannot open " + dir.string());
    // A million files: plain system calls relative to the folder, no stream per file.
    char file[32];
    for (int i = 0; i < count; ++i) {
      std::snprintf(file, sizeof file, "file%05d.txt", i);
      const int fd = ::openat(dirFd, file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      const bool written = fd >= 0 && ::write(fd, "x", 1) == 1;
      if (fd >= 0) ::close(fd);
      if (!written) {
        ::close(dirFd);
        throw std::runtime_error("cannot write " + std::string(file));
      }
    }
    ::close(dirFd);
    return "C:\\" + name;
  }

  std::string HostPath(const std::string& name) const { return Host("c/" + name); }
  // Removes the machine's files now, for a benchmark that ends without freeing its forms.
  void RemoveFiles() const {
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
  }
  tk::Application& App() const { return *FApp; }

 private:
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
