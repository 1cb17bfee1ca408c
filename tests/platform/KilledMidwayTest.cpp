// SIGKILL in the middle of deleting many items and of rewriting the files the desktop keeps
// (info files as Snapshot writes them, the leftout list as Leave Out writes it): afterwards
// every item is in exactly one place, every item in the trash has its whole info file and
// trash-cli lists what the trash holds, and every rewritten file is whole, old or new.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HomeTrashDrives.h"
#include "platform/TextFile.h"
#include "platform/Trash.h"
#include "platform/TrashList.h"
#include "tests/support/TrashCli.h"

namespace {

using Step = std::function<void()>;

// Runs work in a child process that reports each step it finished, and kills it with SIGKILL
// once `steps` steps are reported and `offset` more has passed, so that the kill lands at some
// point inside the next step; or at once when caught() sees the child midway, which the parent
// asks as often as it can meanwhile.
void KillAfter(int steps, std::chrono::microseconds offset, const std::function<void(const Step&)>& work,
               const std::function<bool()>& caught = {}) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    work([&] {
      if (write(fds[1], "s", 1) != 1) _exit(3);
    });
    _exit(0);
  }
  close(fds[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int done = 0; done < steps && std::chrono::steady_clock::now() < deadline;) {
    if (caught && caught()) break;
    pollfd fd{fds[0], POLLIN, 0};
    char c = 0;
    if (poll(&fd, 1, caught ? 0 : 20000) == 1 && read(fds[0], &c, 1) == 1) ++done;
  }
  std::this_thread::sleep_for(offset);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
}

class KilledMidwayTest : public kdtest::HomeTrashDrives {
 protected:
  // The original paths trash-list names.
  std::multiset<std::string> TrashCliPaths() const {
    std::multiset<std::string> paths;
    std::istringstream lines(kdtest::RunInDir(Root, "trash-list"));
    for (std::string line; std::getline(lines, line);)
      if (const size_t path = line.find(" /"); path != std::string::npos) paths.insert(line.substr(path + 1));
    return paths;
  }
};

TEST_F(KilledMidwayTest, DeletingLosesNothingAndTheTrashAgreesWithItself) {
  ASSERT_TRUE(kdtest::HasTrashCli()) << "trash-cli belongs to the test setup (scripts/setup.sh)";
  constexpr int Items = 120;
  for (const int killAt : {0, 1, 2, 17, 33, 60, 90, 119}) {
    SCOPED_TRACE("killed after " + std::to_string(killAt) + " items");
    std::filesystem::remove_all(Trash());
    const std::string dir = "c/round" + std::to_string(killAt);
    std::vector<std::string> items;
    std::map<std::string, std::string> contents;
    for (int i = 0; i < Items; ++i) {
      items.push_back(Host(dir + "/f" + std::to_string(i) + ".txt"));
      contents[items.back()] = std::to_string(i);
      MakeFile(dir + "/f" + std::to_string(i) + ".txt", std::to_string(i));
    }
    KillAfter(killAt, std::chrono::microseconds(killAt * 53 % 400), [&](const Step& done) {
      for (const std::string& item : items) {
        if (!platform::MoveToTrash(item).Ok) _exit(4);
        done();
      }
    });

    // Each item in the trash: its whole info file names where it came from.
    std::map<std::string, int> trashed;
    for (const platform::TrashedItem& entry : platform::ListTrashDir(Trash())) {
      ++trashed[entry.OriginalPath];
      EXPECT_EQ(ReadHost(Trash() + "/files/" + entry.Name), contents[entry.OriginalPath]) << entry.Name;
    }
    std::error_code ignored;
    for (const auto& file : std::filesystem::directory_iterator(Trash() + "/files", ignored))
      EXPECT_TRUE(std::filesystem::exists(Trash() + "/info/" + file.path().filename().string() + ".trashinfo"))
          << "an item in the trash without its info file is lost to every trash program";
    int inFlight = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      const bool atHome = std::filesystem::exists(items[i]);
      EXPECT_EQ(int(atHome) + trashed[items[i]], 1) << items[i] << ": in exactly one place";
      if (!atHome && trashed[items[i]] == 0) ADD_FAILURE() << items[i] << " is lost";
      if (atHome && i < static_cast<size_t>(killAt)) ADD_FAILURE() << items[i] << " was reported deleted";
    }
    // trash-cli lists every item of the trash; beside them at most the info file of the item
    // the kill caught, whose item is still in its place.
    const std::multiset<std::string> listed = TrashCliPaths();
    for (const auto& [path, count] : trashed) {
      if (count > 0) {
        EXPECT_EQ(listed.count(path), static_cast<size_t>(count)) << path;
      }
    }
    for (const std::string& path : listed)
      if (trashed[path] == 0) {
        ++inFlight;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
      }
    EXPECT_LE(inFlight, 1);
  }
}

TEST_F(KilledMidwayTest, RewrittenFilesAreWholeOldOrNew) {
  std::vector<std::string> shortList;
  std::vector<std::string> longList;
  for (int i = 0; i < 20000; ++i) {
    longList.push_back("C:\\Drawer " + std::to_string(i) + "\\");
    if (i % 3 == 0) shortList.push_back("D:\\item " + std::to_string(i) + ".txt");
  }
  const auto text = [](const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += line + "\r\n";
    return joined;
  };
  const std::string info = Host("c/Drawer.~info");
  const std::string oldInfo = "WINX=10\r\nWINY=20\r\n" + std::string(50000, 'o');
  const std::string newInfo = "WINX=30\r\nWINY=40\r\n" + std::string(90000, 'n');
  for (const int killAt : {0, 1, 2, 3, 4, 5, 7, 11, 20}) {
    SCOPED_TRACE("killed after " + std::to_string(killAt) + " writes");
    const std::string list = Host("config/leftout");
    platform::WriteTextLines(list, shortList);
    platform::WriteFileAtomic(info, oldInfo);
    // Killed as soon as either file is seen neither old nor new, or else after killAt rounds.
    const std::set<std::uintmax_t> listSizes{text(shortList).size(), text(longList).size()};
    const std::set<std::uintmax_t> infoSizes{oldInfo.size(), newInfo.size()};
    const auto midway = [&] {
      std::error_code error;
      const std::uintmax_t listSize = std::filesystem::file_size(list, error);
      if (!error && !listSizes.contains(listSize)) return true;
      const std::uintmax_t infoSize = std::filesystem::file_size(info, error);
      return !error && !infoSizes.contains(infoSize);
    };
    KillAfter(killAt, std::chrono::microseconds(killAt * 37 % 300), [&](const Step& done) {
      for (int round = 0;; ++round) {
        platform::WriteTextLines(list, round % 2 == 0 ? longList : shortList);
        platform::WriteFileAtomic(info, round % 2 == 0 ? newInfo : oldInfo);
        done();
      }
    }, midway);
    const std::string listNow = ReadHost(list);
    EXPECT_TRUE(listNow == text(shortList) || listNow == text(longList)) << listNow.size() << " bytes";
    const std::string infoNow = ReadHost(info);
    EXPECT_TRUE(infoNow == oldInfo || infoNow == newInfo) << infoNow.size() << " bytes";
    // What the killed writer left beside them is hidden, never an icon of its own.
    for (const auto& entry : std::filesystem::directory_iterator(Host("c")))
      EXPECT_TRUE(entry.path().filename() == "Drawer.~info" || entry.path().filename().string().starts_with('.'))
          << entry.path();
  }
}

}  // namespace
