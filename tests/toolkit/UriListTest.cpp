#include "toolkit/UriList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

TEST(UriListTest, FilePathsArePercentEncodedOneALine) {
  EXPECT_EQ(tk::FileUriList({"/home/ann/a b.txt", "/tmp/50%~x", "/t/\xC3\xA9t\xC3\xA9#1?"}),
            "file:///home/ann/a%20b.txt\r\nfile:///tmp/50%25~x\r\nfile:///t/%C3%A9t%C3%A9%231%3F\r\n");
  EXPECT_EQ(tk::FileUriList({}), "");
}

TEST(UriListTest, LocalFilesAreReadBackAndEverythingElseLeftOut) {
  const Paths paths = {"/home/ann/a b.txt", "/tmp/50%~x", "/t/\xC3\xA9t\xC3\xA9#1?", "/r\r\nx"};
  // A round trip must give back every path exactly, including one that holds CR and LF.
  EXPECT_EQ(tk::LocalPathsOfUriList(tk::FileUriList(paths)), paths);
  struct Case {
    const char* List;
    Paths Expected;
  };
  // Bare LF endings, the host localhost, an upper-case scheme, comment lines and blank lines are
  // accepted. Other schemes, other hosts, "file:/" without a host part, bad or cut-off escapes and
  // an encoded NUL each drop only their own line.
  const Case cases[] = {
      {"file:///a\nfile://localhost/b%2fc\r\n", {"/a", "/b/c"}},
      {"# a comment\r\n\r\nFILE:///up\r\n", {"/up"}},
      {"http://example.invalid/x\r\nfile://otherhost/y\r\nfile:/z\r\n", {}},
      {"file:///bad%zz\r\nfile:///nul%00x\r\nfile:///cut%4\r\nfile:///ok", {"/ok"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(tk::LocalPathsOfUriList(c.List), c.Expected) << c.List;
}

}  // namespace
