#pragma once
// A private freedesktop tree for tests of opening files and starting applications: user and
// system data and configuration directories with desktop entries whose programs record how
// they were started, the system's MIME database, and nothing of the machine's own
// applications or choices.
//
// GLib reads the XDG directories once per process, so the tree is made once per process, before
// anything asks GIO (a test program that includes this where other tests may ask GIO first makes
// it at its start, through MakeXdgAppsTreeFirst), and stays until the process ends. Tests add
// what they need under names of their own and wait for what they start.

#include <glib.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kdtest {

class XdgAppsTree {
 public:
  // The tree of this process; made, and put into the environment, at the first call.
  static XdgAppsTree& Get() {
    static XdgAppsTree tree;
    return tree;
  }

  std::string Root;
  std::string UserData() const { return Root + "/home/data"; }
  std::string UserConfig() const { return Root + "/home/config"; }
  std::string SystemData() const { return Root + "/system/data"; }
  std::string SystemConfig() const { return Root + "/system/config"; }
  // The program every entry starts: it writes its arguments after the first, one a line, to
  // records/<first argument>.
  std::string Recorder() const { return Root + "/bin/record"; }

  // Writes the desktop entry dir/fileName ("viewer.desktop"): it starts the recorder as
  // "record viewer <args>", so that its record is records/viewer, and holds the further keys
  // below [Desktop Entry]. Its name (Name=) is "viewer" unless keys give one.
  void AddEntry(const std::string& dir, const std::string& fileName, const std::string& args = "",
                const std::string& keys = "") const {
    const std::string key = fileName.substr(0, fileName.rfind(".desktop"));
    std::string text = "[Desktop Entry]\nType=Application\n";
    if (keys.find("Name=") == std::string::npos) text += "Name=" + key + "\n";
    text += "Exec=" + Recorder() + " " + key + (args.empty() ? "" : " " + args) + "\n" + keys;
    Write(dir + "/" + fileName, text);
  }

  // Brings the entries' index of types (mimeinfo.cache) up to date, as installing an entry does.
  void UpdateIndex(const std::string& applicationsDir) const {
    const std::string command = "update-desktop-database '" + applicationsDir + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("update-desktop-database failed");
  }

  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::string RecordFile(const std::string& name) const { return Root + "/records/" + name; }
  // Removes every record, so that a test sees only the starts it made: the tree lasts as long
  // as the process, which runs many tests.
  void ForgetRecords() const {
    for (const auto& entry : std::filesystem::directory_iterator(Root + "/records"))
      std::filesystem::remove(entry.path());
  }

  // The arguments the recorder got when started for the entry name ("viewer"), once it has run (real time, generous
  // deadline); {"<name> did not run"} when it never did.
  std::vector<std::string> WaitForRecord(const std::string& name) const {
    const std::string path = RecordFile(name);
    for (int i = 0; i < 2000 && !std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(path)) return {name + " did not run"};
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Runs a command with this tree's environment and returns what it printed.
  static std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
      pclose(pipe);
    }
    return text;
  }

  ~XdgAppsTree() {
    std::error_code ignored;
    std::filesystem::remove_all(Root, ignored);
  }

 private:
  XdgAppsTree() {
    char pattern[] = "/tmp/kd-xdg-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary directory");
    Root = pattern;
    for (const std::string& dir : {UserData() + "/applications", UserConfig(),
                                   SystemData() + "/applications", SystemConfig(), Root + "/records"})
      std::filesystem::create_directories(dir);
    // The system's MIME database, and only it, from the machine.
    std::filesystem::create_directory_symlink("/usr/share/mime", SystemData() + "/mime");
    Write(Recorder(),
          "#!/bin/sh\n"
          "out=\"" + Root + "/records/$1\"\n"
          "shift\n"
          "for arg in \"$@\"; do printf '%s\\n' \"$arg\"; done > \"$out.part\"\n"
          "mv \"$out.part\" \"$out\"\n");
    chmod(Recorder().c_str(), 0755);
    setenv("XDG_DATA_HOME", UserData().c_str(), 1);
    setenv("XDG_CONFIG_HOME", UserConfig().c_str(), 1);
    setenv("XDG_DATA_DIRS", SystemData().c_str(), 1);
    setenv("XDG_CONFIG_DIRS", SystemConfig().c_str(), 1);
    setenv("XDG_CURRENT_DESKTOP", "Kestledesk", 1);
    // GLib keeps the directories it first reads: it reads them now, while they are the tree's.
    g_get_user_data_dir();
    g_get_user_config_dir();
    g_get_system_data_dirs();
    g_get_system_config_dirs();
  }
};

// Makes the tree when the test program starts, before any test can have asked GIO.
inline const bool MakeXdgAppsTreeFirst = (XdgAppsTree::Get(), true);

}  // namespace kdtest
