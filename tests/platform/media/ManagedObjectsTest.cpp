// The disk service's objects as removable media: which block devices count, and what of each
// is read, from answers written in GVariant text as the service sends them.

#include "platform/media/ManagedObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/UDisksClient.h"
#include "tests/support/ScopedEnv.h"

namespace {

using platform::media::Medium;
using platform::media::MediaOf;

// The user id given to MediaOf; the loop cases count only when their SetupByUID is this same
// value, typed uint32.
constexpr uid_t kUser = 1000;

// Reads text as a managed-objects answer and runs MediaOf on it; text that does not parse records
// a test failure and gives no media, so the caller's size checks fail as well.
std::vector<Medium> Parse(const std::string& text) {
  GError* error = nullptr;
  GVariant* answer = g_variant_parse(G_VARIANT_TYPE("(a{oa{sa{sv}}})"), text.c_str(), nullptr, nullptr, &error);
  if (answer == nullptr) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
    return {};
  }
  g_variant_ref_sink(answer);
  std::vector<Medium> media = MediaOf(answer, kUser);
  g_variant_unref(answer);
  return media;
}

// One block object with a file system, its Block properties given as text, and other
// interfaces of it.
std::string Block(const std::string& name, const std::string& blockProperties,
                  const std::string& mountPoints = "@aay []", const std::string& more = "") {
  // The extra interfaces in more land inside this object's dictionary, so they must start with ",
  // "; Block("sdb1", ...) is the object /org/freedesktop/UDisks2/block_devices/sdb1.
  return "'/org/freedesktop/UDisks2/block_devices/" + name + "': {'org.freedesktop.UDisks2.Block': {" +
         blockProperties + "}, 'org.freedesktop.UDisks2.Filesystem': {'MountPoints': <" + mountPoints + ">}" +
         more + "}";
}

// A loop device the service marks as a system one, with SetupByUID written as typed GVariant text
// such as "uint32 1000".
std::string Loop(const std::string& name, const std::string& setupBy) {
  return Block(name, "'Device': <b'/dev/" + name + "'>, 'HintSystem': <true>", "@aay []",
               ", 'org.freedesktop.UDisks2.Loop': {'SetupByUID': <" + setupBy + ">}");
}

// The trailing comma makes the dictionary a one-element tuple: two objects a and b give "({a,
// b},)".
std::string Answer(const std::vector<std::string>& objects) {
  std::string text = "({";
  // The separator goes only between entries, never before the first.
  for (size_t i = 0; i < objects.size(); ++i) text += (i ? ", " : "") + objects[i];
  return text + "},)";
}

// Its Drive names the object in kStickDrive, which is where CanPowerOff is read from.
const std::string kStick =
    "'Device': <b'/dev/sdb1'>, 'IdLabel': <'HOLIDAY'>, 'HintSystem': <false>, 'HintIgnore': <false>, "
    "'Drive': <objectpath '/org/freedesktop/UDisks2/drives/Stick'>";
const std::string kStickDrive =
    "'/org/freedesktop/UDisks2/drives/Stick': {'org.freedesktop.UDisks2.Drive': {'CanPowerOff': <true>}}";

// The mount points arrive as byte strings and are expected back as text, in the order given.
TEST(ManagedObjectsTest, AStickIsReadWithItsLabelMountPointsAndDrive) {
  const std::vector<Medium> media =
      Parse(Answer({kStickDrive, Block("sdb1", kStick, "[b'/media/ann/HOLIDAY', b'/mnt/x']")}));
  ASSERT_EQ(media.size(), 1u);
  EXPECT_EQ(media[0].Object, "/org/freedesktop/UDisks2/block_devices/sdb1");
  EXPECT_EQ(media[0].Device, "/dev/sdb1");
  EXPECT_EQ(media[0].Label, "HOLIDAY");
  EXPECT_EQ(media[0].MountPoints, (std::vector<std::string>{"/media/ann/HOLIDAY", "/mnt/x"}));
  EXPECT_EQ(media[0].Drive, "/org/freedesktop/UDisks2/drives/Stick");
  EXPECT_TRUE(media[0].CanPowerOff);
}

// Each case is one object alone in an answer; Counts says whether it becomes a medium.
TEST(ManagedObjectsTest, OnlyBlockDevicesWithAFileSystemThatAreNeitherSystemNorHiddenCount) {
  struct Case {
    const char* What;
    std::string Object;
    bool Counts;
  };
  const std::vector<Case> cases = {
      {"a stick", Block("sdb1", kStick), true},
      {"a system device", Block("sda1", "'Device': <b'/dev/sda1'>, 'HintSystem': <true>"), false},
      {"a hidden one", Block("sda2", "'Device': <b'/dev/sda2'>, 'HintIgnore': <true>"), false},
      {"a loop device set up by a user", Block("loop0", "'Device': <b'/dev/loop0'>, 'IdLabel': <'IMG'>, "
                                                       "'HintSystem': <false>, 'Drive': <objectpath '/'>"),
       true},
      {"a block device without a file system",
       "'/org/freedesktop/UDisks2/block_devices/sdc': {'org.freedesktop.UDisks2.Block': "
       "{'Device': <b'/dev/sdc'>, 'HintSystem': <false>}}",
       false},
      {"a property of the wrong type", Block("sdd1", "'Device': <b'/dev/sdd1'>, 'HintSystem': <'no'>"), true},
      {"a loop device the user set up, which the service counts as a system one",
       Loop("loop1", "uint32 1000"), true},
      {"a loop device another user set up", Loop("loop2", "uint32 0"), false},
      {"a loop device whose user is given in another type", Loop("loop3", "int64 1000"), false},
  };
  // SCOPED_TRACE puts the case's description on any failure inside the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Parse(Answer({c.Object})).size(), c.Counts ? 1u : 0u);
  }
}

// The objects are given in the order sdc1, loop0, sdb1, and the media are expected sorted by
// device: "/dev/loop0" < "/dev/sdb1" < "/dev/sdc1".
TEST(ManagedObjectsTest, MediaAreOrderedByDeviceAndAMissingDriveCannotPowerOff) {
  const std::vector<Medium> media = Parse(Answer({
      Block("sdc1", "'Device': <b'/dev/sdc1'>, 'Drive': <objectpath '/org/freedesktop/UDisks2/drives/Gone'>"),
      Block("loop0", "'Device': <b'/dev/loop0'>, 'Drive': <objectpath '/'>"),
      Block("sdb1", kStick),
      kStickDrive,
  }));
  ASSERT_EQ(media.size(), 3u);
  EXPECT_EQ(media[0].Device, "/dev/loop0");
  EXPECT_EQ(media[1].Device, "/dev/sdb1");
  EXPECT_EQ(media[2].Device, "/dev/sdc1");
  // A Drive of '/' is kept as it stands, but it names no drive object, so CanPowerOff stays false.
  EXPECT_EQ(media[0].Drive, "/");
  EXPECT_FALSE(media[0].CanPowerOff);
  EXPECT_FALSE(media[2].CanPowerOff) << "its drive object is not there";
  EXPECT_TRUE(media[0].MountPoints.empty());
}

// A value of another type and a null answer both give no media.
TEST(ManagedObjectsTest, AnAnswerOfAnotherShapeHoldsNoMedia) {
  GVariant* other = g_variant_ref_sink(g_variant_new("(s)", "nothing"));
  EXPECT_TRUE(MediaOf(other, kUser).empty());
  g_variant_unref(other);
  EXPECT_TRUE(MediaOf(nullptr, kUser).empty());
}

TEST(UDisksClientTest, WithoutASystemBusNoMediaAreOfferedAndRequestsSaySo) {
  // The system bus is pointed at a socket that cannot exist, so the client cannot connect.
  const kdtest::ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kestledesk-test-bus");
  platform::media::UDisksClient client;
  EXPECT_FALSE(client.Available());
  // The problem text is printed on failure so the actual reason shows.
  EXPECT_NE(client.Problem().find("no system bus"), std::string::npos) << client.Problem();
  EXPECT_EQ(client.WatchFd(), -1);
  EXPECT_TRUE(client.TakeMedia().empty());
  // Asking to mount with no bus is expected to fail with an explanation in the answer.
  const platform::media::MediaAnswer answer = client.Mount("/org/freedesktop/UDisks2/block_devices/sdb1");
  EXPECT_FALSE(answer.Ok);
  EXPECT_FALSE(answer.Text.empty());
}

}  // namespace
