// A drawer on a drive anyone may write to, holding files made as an attacker would: pictures
// declaring huge sizes, pipes and devices where files are expected, places at the ends of the
// integer range. Opening it gives at most one message, never a hang, a loop of error boxes or
// a crash, and the desktop goes on.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"

namespace {

// A bitmap file of width x height pixels in RLE8 whose codes end the picture at once: about
// 1 KB, whatever the size it declares.
std::string TinyRle8(uint32_t width, uint32_t height) {
  std::string bytes = "BM";
  const auto put = [&bytes](uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const uint32_t pixelOffset = 14 + 40 + 256 * 4;
  put(pixelOffset + 2, 4);
  put(0, 4);
  put(pixelOffset, 4);
  put(40, 4);
  put(width, 4);
  put(height, 4);
  put(1, 2);
  put(8, 2);
  put(1, 4);  // RLE8
  put(2, 4);
  put(2835, 4);
  put(2835, 4);
  put(256, 4);
  put(0, 4);
  for (uint32_t i = 0; i < 256; ++i) put(i * 0x010101, 4);
  put(0x0100, 2);  // end of the picture
  return bytes;
}

struct HostileDrawer {
  const char* Name;
  // Makes c/a.txt and whatever goes with it, given the fixture's host path maker.
  std::function<void(const std::function<std::string(const std::string&)>& host)> Make;
  // What the one message says; empty when there is none.
  const char* Message;
  std::vector<std::string> Icons;
};

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

const HostileDrawer HostileDrawers[] = {
    {"picture_of_8192_square_in_1kb",
     [](const auto& host) {
       Write(host("c/a.txt"), "");
       Write(host("c/a.txt.~info"), "ICON=big.bmp\r\n");
       Write(host("c/big.bmp"), TinyRle8(8192, 8192));
     },
     "too large", {}},
    {"info_file_is_a_pipe",
     [](const auto& host) {
       Write(host("c/a.txt"), "");
       ASSERT_EQ(mkfifo(host("c/a.txt.~info").c_str(), 0600), 0);
     },
     // The listing passes over pipes: the fill does not read it.
     "", {"a.txt"}},
    {"picture_is_a_link_to_dev_zero",
     [](const auto& host) {
       Write(host("c/a.txt"), "");
       Write(host("c/a.txt.~info"), "ICON=zero.bmp\r\n");
       std::filesystem::create_symlink("/dev/zero", host("c/zero.bmp"));
     },
     "zero.bmp", {}},
    {"places_at_the_ends_of_the_integer_range",
     [](const auto& host) {
       Write(host("c/a.txt"), "");
       Write(host("c/a.txt.~info"), "X=2147483647\r\nY=-2147483648\r\n");
     },
     "", {"a.txt"}},
};

class HostileMediaTest : public kdtest::ScreenFixture,
                         public ::testing::WithParamInterface<HostileDrawer> {
 protected:
  // Opens the drawer of C: by a double click, as a user would, then paints everything again a
  // few times, as moving windows over it would.
  void OpenAndRepaint() {
    alarm(30);
    screen->Advance(1000);
    const tk::Point p = Volume("C:\\").ClientToScreen({5, 5});
    screen->DoubleClick(p.X, p.Y);
    app->ProcessMessages();
    for (int round = 0; round < 3; ++round) {
      for (tk::Form* form : app->Forms()) form->Invalidate();
      app->ProcessMessages();
    }
    alarm(0);
  }
};

TEST_P(HostileMediaTest, OpeningTheDrawerGivesAtMostOneMessage) {
  const HostileDrawer& drawer = GetParam();
  drawer.Make([this](const std::string& relative) { return Host(relative); });
  OpenAndRepaint();
  if (drawer.Message[0] == '\0') {
    EXPECT_TRUE(Errors.empty()) << Errors.front();
  } else {
    ASSERT_EQ(Errors.size(), 1u) << (Errors.empty() ? "" : Errors.front());
    EXPECT_NE(Errors.front().find(drawer.Message), std::string::npos) << Errors.front();
  }
  std::vector<std::string> captions;
  for (TKsWindow* window : DrawerWindows())
    for (const TAPanel* icon : IconsIn(*window->ScrollBox1)) captions.push_back(icon->Caption());
  EXPECT_EQ(captions, drawer.Icons);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileMediaTest, ::testing::ValuesIn(HostileDrawers),
                         [](const auto& info) { return std::string(info.param.Name); });

using HostilePlacesTest = kdtest::ScreenFixture;

TEST_F(HostilePlacesTest, PlacesBeyondTheScreenCoordinatesAreClamped) {
  MakeFile("c/a.txt");
  MakeFile("c/a.txt.~info", "X=2147483647\r\nY=-2147483648\r\n");
  MakeFile("c/b.txt");
  MakeFile("c/b.txt.~info", "X=-40000\r\nY=40000\r\n");
  TKsWindow& window = OpenVolume("C:\\");
  ASSERT_NE(IconIn(*window.ScrollBox1, "a.txt"), nullptr);
  EXPECT_EQ(IconIn(*window.ScrollBox1, "a.txt")->BoundsRect().TopLeft(), (tk::Point{32767, -32768}));
  EXPECT_EQ(IconIn(*window.ScrollBox1, "b.txt")->BoundsRect().TopLeft(), (tk::Point{-32768, 32767}));
}

}  // namespace

namespace {

// Opening the icon reads its info file: a pipe there gives one message naming it at once.
TEST_F(HostilePlacesTest, InfoFileThatIsAPipeGivesOneMessageWhenOpened) {
  MakeFile("c/a.txt");
  ASSERT_EQ(mkfifo(Host("c/a.txt.~info").c_str(), 0600), 0);
  TKsWindow& window = OpenVolume("C:\\");
  TAPanel* icon = IconIn(*window.ScrollBox1, "a.txt");
  ASSERT_NE(icon, nullptr);
  alarm(30);
  screen->Advance(1000);
  const tk::Point p = icon->ClientToScreen({5, 5});
  screen->DoubleClick(p.X, p.Y);
  app->ProcessMessages();
  alarm(0);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors.front().find("a.txt.~info"), std::string::npos) << Errors.front();
}

}  // namespace
