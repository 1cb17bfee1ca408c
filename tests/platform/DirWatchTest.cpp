// Watching directories: changes to a listing reported under the caller's key, a burst of
// changes read at once, directories that go.

#include "platform/DirWatch.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "TempDrives.h"

namespace {

using DirWatchTest = kdtest::TempDrives;
using Keys = std::set<std::string>;

// Polls with a zero timeout, so it only reports whether unread events are waiting and never
// blocks.
bool Readable(const platform::DirWatch& watch) {
  pollfd fd{watch.Fd(), POLLIN, 0};
  return poll(&fd, 1, 0) == 1;
}

// Watching the same key twice succeeds and keeps one entry, while a folder that does not exist
// cannot be watched.
TEST_F(DirWatchTest, ReportsMadeRemovedAndRenamedEntriesOfWatchedDirectoriesOnly) {
  MakeDir("c/Docs");
  MakeDir("c/Other");
  MakeFile("c/Docs/old.txt");
  platform::DirWatch watch;
  ASSERT_GE(watch.Fd(), 0);
  ASSERT_TRUE(watch.Watch("C:\\Docs"));
  EXPECT_TRUE(watch.Watch("C:\\Docs")) << "once per key";
  EXPECT_FALSE(watch.Watch("C:\\Missing"));
  EXPECT_EQ(watch.Watched(), Keys{"C:\\Docs"});

  struct Case {
    const char* Name;
    void (*Change)(const std::string& root);
  };
  // After each change TakeChanged must drain every waiting event, so the descriptor is no longer
  // readable before the next change.
  for (const Case& c : {Case{"made", [](const std::string& r) { std::ofstream(r + "/c/Docs/new.txt"); }},
                        Case{"renamed", [](const std::string& r) {
                               std::filesystem::rename(r + "/c/Docs/new.txt", r + "/c/Docs/n2.txt");
                             }},
                        Case{"removed", [](const std::string& r) {
                               std::filesystem::remove(r + "/c/Docs/old.txt");
                             }},
                        Case{"a drawer made", [](const std::string& r) {
                               std::filesystem::create_directory(r + "/c/Docs/Sub");
                             }}}) {
    SCOPED_TRACE(c.Name);
    c.Change(Root);
    EXPECT_TRUE(Readable(watch));
    EXPECT_EQ(watch.TakeChanged(), Keys{"C:\\Docs"});
    EXPECT_FALSE(Readable(watch));
  }
  // Watching is not recursive: a change in an unwatched sibling or inside a subfolder of the
  // watched one reports no key.
  MakeFile("c/Other/x.txt");
  MakeFile("c/Docs/Sub/inside.txt");
  EXPECT_EQ(watch.TakeChanged(), Keys{}) << "neither another directory nor a drawer inside";

  // After Unwatch, later changes in that folder report nothing and the key leaves the watched set.
  watch.Unwatch("C:\\Docs");
  MakeFile("c/Docs/after.txt");
  EXPECT_EQ(watch.TakeChanged(), Keys{});
  EXPECT_EQ(watch.Watched(), Keys{});
}

// Thousands of creations must still come back as one key in one call, with nothing left unread on
// the descriptor.
TEST_F(DirWatchTest, ABurstOfChangesIsReadAtOnce) {
  MakeDir("c/Busy");
  platform::DirWatch watch;
  ASSERT_TRUE(watch.Watch("C:\\Busy"));
  for (int i = 0; i < 5000; ++i) std::ofstream(Host("c/Busy/f" + std::to_string(i)));
  EXPECT_EQ(watch.TakeChanged(), Keys{"C:\\Busy"});
  EXPECT_FALSE(Readable(watch)) << "every waiting event was read";
}

// Removing the watched folder reports its key once and drops it from the watched set.
TEST_F(DirWatchTest, ADirectoryThatGoesIsReportedAndForgotten) {
  MakeDir("c/Gone");
  platform::DirWatch watch;
  ASSERT_TRUE(watch.Watch("C:\\Gone"));
  std::filesystem::remove(Host("c/Gone"));
  EXPECT_EQ(watch.TakeChanged(), Keys{"C:\\Gone"});
  EXPECT_EQ(watch.Watched(), Keys{});
}

TEST_F(DirWatchTest, RenamesSeenWholeAreReportedWithBothNames) {
  MakeDir("c/A");
  MakeDir("c/B");
  MakeDir("c/Unwatched");
  for (const char* name : {"c/A/one.txt", "c/A/two.txt", "c/A/three.txt"}) MakeFile(name);
  MakeFile("c/Unwatched/in.txt");
  platform::DirWatch watch;
  ASSERT_TRUE(watch.Watch("C:\\A"));
  ASSERT_TRUE(watch.Watch("C:\\B"));
  std::filesystem::rename(Host("c/A/one.txt"), Host("c/A/uno.txt"));
  std::filesystem::rename(Host("c/A/two.txt"), Host("c/B/dos.txt"));
  // These two moves have one end in an unwatched folder, so they yield no rename pair, though the
  // watched side's key is still reported.
  std::filesystem::rename(Host("c/A/three.txt"), Host("c/Unwatched/tres.txt"));
  std::filesystem::rename(Host("c/Unwatched/in.txt"), Host("c/B/in.txt"));
  EXPECT_EQ(watch.TakeChanged(), (Keys{"C:\\A", "C:\\B"}));
  std::vector<std::string> renames;
  for (const platform::DirWatch::Rename& r : watch.Renames())
    renames.push_back(r.FromDir + "|" + r.FromName + " -> " + r.ToDir + "|" + r.ToName);
  EXPECT_EQ(renames, (std::vector<std::string>{"C:\\A|one.txt -> C:\\A|uno.txt",
                                               "C:\\A|two.txt -> C:\\B|dos.txt"}))
      << "a move out of or into an unwatched directory is no rename";

  // Each TakeChanged replaces the rename list, so a reading with no renames leaves it empty.
  MakeFile("c/A/later.txt");
  EXPECT_EQ(watch.TakeChanged(), Keys{"C:\\A"});
  EXPECT_TRUE(watch.Renames().empty()) << "only the last reading's renames";
}

}  // namespace
