// Loading the look costs at most three times the plain reading of the three
// preference files' bytes, both measured in this run.

#include "lookkit/LookPrefs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The load of the look may take at most this many times the reading of the files' bytes, both as
// real time per iteration.
constexpr double Limit = 3.0;

// The three files as the preference programs write them, in a temporary base
// directory.
class PrefsFiles {
public:
    PrefsFiles()
    {
        std::string pattern = (fs::temp_directory_path() / "kd-bench-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer is passed and
        // afterwards holds the new directory's path; it gives null when no directory could be
        // made.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary directory");
        FDir = pattern;
        fs::create_directories(FDir / "env/sys");
        Write("ksconfig.prefs", "DEFICONSSET=classic_set\r\nNOBORDER=NO\r\n");
        Write("varnel.prefs",
              "BUTTONFRAME=GROOVY;\r\nTEXTFRAME=GROOVY;INVERTED;\r\nLISTFRAME=DOUBLE;\r\n"
              "CHECKFRAME=\r\nCYCLEFRAME=INVERTED;DOUBLE;XEN;\r\nTHUMBFRAME=\r\n"
              "SYMBOLSSET=classic_set\r\nNEWSTYLETHUMB=YES\r\n");
        Write("zephyl.prefs",
              "LOOK=ZEPHYL\r\nFRAMES=YES\r\nBG=16777215\r\nTEXT=0\r\nBGSEL=12290150\r\n"
              "TEXTSEL=16777215\r\nSEPARATOR=Gap\r\n");
    }
    ~PrefsFiles()
    {
        std::error_code ignored;
        // The error_code overload keeps a failing removal from throwing out of the destructor.
        fs::remove_all(FDir, ignored);
    }
    // Copies are forbidden so that only one object ever removes the temporary directory.
    PrefsFiles(const PrefsFiles&) = delete;
    PrefsFiles& operator=(const PrefsFiles&) = delete;

    std::string Base() const { return FDir.string() + "/"; }
    const std::vector<std::string>& Files() const { return FFiles; }

private:
    void Write(const std::string& name, const std::string& text)
    {
        const fs::path file = FDir / "env/sys" / name;
        // Binary mode writes the \r\n line ends exactly as given.
        std::ofstream(file, std::ios::binary) << text;
        FFiles.push_back(file.string());
    }

    fs::path FDir;
    std::vector<std::string> FFiles;
};

// Keeps the real time per iteration of every benchmark by name.
class TimeCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            Times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const PrefsFiles files;

    benchmark::RegisterBenchmark("ReadPrefsBytes", [&files](benchmark::State& state) {
        // One read of up to 4096 bytes per file; the three texts are shorter, so each read takes
        // the whole file.
        char buffer[4096];
        for (auto _ : state) {
            for (const std::string& name : files.Files()) {
                std::FILE* file = std::fopen(name.c_str(), "rb");
                if (!file) {
                    // Ends this benchmark early; the missing or zero time it leaves is caught
                    // below as not measured.
                    state.SkipWithError("cannot open a preference file");
                    return;
                }
                benchmark::DoNotOptimize(std::fread(buffer, 1, sizeof buffer, file));
                std::fclose(file);
            }
        }
    });
    benchmark::RegisterBenchmark("LoadLookPrefs", [&files](benchmark::State& state) {
        for (auto _ : state) {
            LoadLookPrefs(files.Base());
            // Keeps the loaded colour in use so the load cannot be optimised away.
            benchmark::DoNotOptimize(MenuBgColor);
        }
    });

    TimeCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    // operator[] yields 0 for a name that never reported, for example one filtered out by
    // --benchmark_filter.
    const double baseline = collector.Times["ReadPrefsBytes"];
    const double load = collector.Times["LoadLookPrefs"];
    if (baseline <= 0 || load <= 0) {
        std::printf("TARGET prefs-read: not measured (limit %.1f) MISSED\n", Limit);
        return 1;
    }
    // For example, 2 µs to read and 5 µs to load give 2.5, within the limit of 3, so the program
    // exits 0.
    const double ratio = load / baseline;
    std::printf("TARGET prefs-read: %.2f (limit %.1f) %s\n", ratio, Limit, ratio <= Limit ? "ok" : "MISSED");
    return ratio <= Limit ? 0 : 1;
}
