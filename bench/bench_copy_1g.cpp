// Copying one 1 GiB file through the shell copy reaches at least 95% of the throughput of
// the system's "cp" copying the same file on the same file system, both measured in this run.

#include "platform/ShellCopy.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double Limit = 0.95;
constexpr std::uintmax_t FileSize = std::uintmax_t{1} << 30;
constexpr int Rounds = 10;

// The file to copy and one destination directory for each copier, in a temporary directory
// on the file system of the system's temporary files; all of it is removed at the end.
class CopyFiles {
 public:
  CopyFiles() {
    std::string pattern = (fs::temp_directory_path() / "kd-bench-copy-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    FDir = pattern;
    fs::create_directories(FDir / "by-cp");
    fs::create_directories(FDir / "by-shell");
    // Bytes that vary, so that no layer can shortcut them.
    std::vector<char> block(std::size_t{1} << 20);
    unsigned state = 12345;
    for (char& c : block) {
      state = state * 1103515245u + 12345u;
      c = static_cast<char>(state >> 16);
    }
    std::ofstream out(Source(), std::ios::binary);
    for (std::uintmax_t written = 0; written < FileSize; written += block.size()) {
      block[written % block.size()] ^= static_cast<char>(written >> 20);
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    if (!out) throw std::runtime_error("cannot write the file to copy");
  }
  ~CopyFiles() {
    std::error_code ignored;
    fs::remove_all(FDir, ignored);
  }
  CopyFiles(const CopyFiles&) = delete;
  CopyFiles& operator=(const CopyFiles&) = delete;

  std::string Source() const { return (FDir / "big.bin").string(); }
  std::string Into(const char* who) const { return (FDir / who).string(); }
  std::string CopyOf(const char* who) const { return (FDir / who / "big.bin").string(); }

 private:
  fs::path FDir;
};

// Removes a copy and writes every dirty page back, so that each copy starts from the same
// state.
void Settle(const std::string& copy) {
  std::error_code ignored;
  fs::remove(copy, ignored);
  if (std::system("sync") != 0) throw std::runtime_error("sync failed");
}

template <class Copy>
double TimedCopy(const std::string& copyPath, Copy copy) {
  Settle(copyPath);
  const auto start = std::chrono::steady_clock::now();
  copy();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const CopyFiles files;
  // The machine is shared, so the two copiers take turns within each round and each is judged
  // by its best round: a round slowed by other work then counts against neither.
  double bestCp = 0;
  double bestShell = 0;

  benchmark::RegisterBenchmark("CopyRound", [&](benchmark::State& state) {
    const std::string command = "cp '" + files.Source() + "' '" + files.Into("by-cp") + "/'";
    bool cpFirst = true;
    for (auto _ : state) {
      const auto timeCp = [&] {
        return TimedCopy(files.CopyOf("by-cp"), [&] {
          if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
        });
      };
      const auto timeShell = [&] {
        return TimedCopy(files.CopyOf("by-shell"), [&] {
          const platform::CopyResult result =
              platform::ShellCopy(files.Source(), files.Into("by-shell"));
          if (!result.Ok) state.SkipWithError(result.Message.c_str());
        });
      };
      // Each goes first in every other round, so neither gains from the order.
      double cp = 0;
      double shell = 0;
      if (cpFirst) {
        cp = timeCp();
        shell = timeShell();
      } else {
        shell = timeShell();
        cp = timeCp();
      }
      cpFirst = !cpFirst;
      state.SetIterationTime(cp + shell);
      if (bestCp == 0 || cp < bestCp) bestCp = cp;
      if (bestShell == 0 || shell < bestShell) bestShell = shell;
    }
    state.counters["cp_MiB/s"] = static_cast<double>(FileSize >> 20) / bestCp;
    state.counters["shell_MiB/s"] = static_cast<double>(FileSize >> 20) / bestShell;
  })->Iterations(Rounds)->UseManualTime()->Unit(benchmark::kMillisecond);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  if (bestCp <= 0 || bestShell <= 0) {
    std::printf("TARGET copy-1g: not measured (limit %.2f) MISSED\n", Limit);
    return 1;
  }
  // Throughput of the shell copy over that of cp: the same bytes, so the inverse time ratio.
  const double ratio = bestCp / bestShell;
  std::printf("TARGET copy-1g: %.2f (limit %.2f) %s\n", ratio, Limit,
              ratio >= Limit ? "ok" : "MISSED");
  return ratio >= Limit ? 0 : 1;
}
