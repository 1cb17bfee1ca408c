/*
 * Checks four pure functions on literal input, so no real mount table is read. ParseMountInfo
 * turns mountinfo text into mounts, and FindMountOf picks the mount that holds a path.
 * ClassifyMount chooses a drive type from the file system type, and IsUserVisibleMedium decides
 * which mounts count as media that get default drive letters.
 */
#include <gtest/gtest.h>

#include "platform/Mounts.h"

namespace {

using platform::DriveType;

// The second line decodes "\040" to a space and skips the optional fields "shared:5 master:2". The
// file system type and source are read from after the lone "-".
TEST(MountsTest, ParsesMountInfoWithEscapesAndOptionalFields) {
  const auto mounts = platform::ParseMountInfo(
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "40 22 0:35 / /media/ann/My\\040Stick rw shared:5 master:2 - vfat /dev/sdb1 rw\n"
      "garbage line\n"
      "41 22 0:36 / /mnt/share rw - nfs4 server:/export rw\n");
  // Four lines give three mounts because the line without the mountinfo fields is dropped.
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts[1].MountPoint, "/media/ann/My Stick");
  EXPECT_EQ(mounts[1].FsType, "vfat");
  EXPECT_EQ(mounts[1].Source, "/dev/sdb1");
  EXPECT_EQ(mounts[2].FsType, "nfs4");
}

TEST(MountsTest, FindsTheDeepestMountOnAComponentBoundary) {
  const auto mounts = platform::ParseMountInfo(
      "1 0 0:1 / / rw - ext4 /dev/sda1 rw\n"
      "2 1 0:2 / /media/a rw - vfat /dev/sdb1 rw\n"
      "3 1 0:3 / /media/a/b rw - iso9660 /dev/sr0 rw\n");
  EXPECT_EQ(platform::FindMountOf(mounts, "/media/a/x")->MountPoint, "/media/a");
  // "/media/ab" starts with the text "/media/a" but not on a "/" boundary, so it falls back to
  // "/".
  EXPECT_EQ(platform::FindMountOf(mounts, "/media/ab")->MountPoint, "/");
  EXPECT_EQ(platform::FindMountOf(mounts, "/media/a/b/c")->MountPoint, "/media/a/b");
  // An empty mount list gives nullptr rather than a default mount.
  EXPECT_EQ(platform::FindMountOf({}, "/x"), nullptr);
}

TEST(MountsTest, ClassifiesByFileSystemType) {
  const struct {
    const char* Type;
    DriveType Expected;
  } cases[] = {
      {"nfs4", DriveType::Remote},     {"cifs", DriveType::Remote},
      {"fuse.sshfs", DriveType::Remote}, {"iso9660", DriveType::CdRom},
      {"udf", DriveType::CdRom},       {"tmpfs", DriveType::RamDisk},
      {"ext4", DriveType::Fixed},
  };
  for (const auto& c : cases) {
    // The mount point and source are the same in every case, so only the type decides.
    EXPECT_EQ(platform::ClassifyMount({"/mnt/x", c.Type, "none"}), c.Expected) << c.Type;
  }
}

// Mounts under /mnt and /run/media count, whether network or optical. Mounts under /run/user or
// /proc, the /home mount, and a tmpfs even under /mnt do not count.
TEST(MountsTest, OnlyMediaOutsideSystemTreesGetDefaultLetters) {
  EXPECT_TRUE(platform::IsUserVisibleMedium({"/mnt/share", "nfs4", "server:/x"}));
  EXPECT_TRUE(platform::IsUserVisibleMedium({"/run/media/ann/CD", "iso9660", "/dev/null"}));
  EXPECT_FALSE(platform::IsUserVisibleMedium({"/run/user/1000/doc", "fuse.sshfs", "x"}));
  EXPECT_FALSE(platform::IsUserVisibleMedium({"/proc/fs/nfsd", "nfs", "x"}));
  EXPECT_FALSE(platform::IsUserVisibleMedium({"/home", "ext4", "/dev/null"}));
  EXPECT_FALSE(platform::IsUserVisibleMedium({"/mnt/ram", "tmpfs", "tmpfs"}));
}

}  // namespace
