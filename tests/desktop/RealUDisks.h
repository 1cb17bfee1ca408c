#pragma once
// The real disk service for a test: a system bus of the test's own, the device manager
// (systemd-udevd, which the service reads devices through) and udisksd on it, and loop devices
// holding small ext4 images, set up as a user sets up a stick image (udisksctl loop-setup).
// Every daemon ends by its process id and every loop device is unmounted and detached when the
// object goes, whatever the test's outcome.

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/PrivateSystemBus.h"

namespace kdtest {

class RealUDisks {
 public:
  static constexpr const char* Daemon = "/usr/libexec/udisks2/udisksd";
  static constexpr const char* DeviceManager = "/lib/systemd/systemd-udevd";

  explicit RealUDisks(const std::string& dir) : FDir(dir) {
    if (geteuid() != 0) {
      FMissing = "loop devices and mounts need root";
      return;
    }
    if (!std::filesystem::exists("/dev/loop-control")) {
      FMissing = "the machine has no loop devices (/dev/loop-control)";
      return;
    }
    for (const char* program : {Daemon, DeviceManager})
      if (access(program, X_OK) != 0) {
        FMissing = std::string(program) + " is not installed";
        return;
      }
    FBus.emplace(dir);
    if (!FBus->Up()) {
      FMissing = "dbus-daemon did not start a private bus";
      return;
    }
    // Where a device manager already runs, a second one ends at once and the first serves.
    FDeviceManager.emplace(std::vector<std::string>{DeviceManager});
    FService.emplace(std::vector<std::string>{Daemon, "--no-sigint"});
    ChildProcess wait({"gdbus", "wait", "--system", "--timeout", "20", "org.freedesktop.UDisks2"});
    if (wait.Wait() != 0) FMissing = "udisksd did not take its name on the bus";
  }

  ~RealUDisks() {
    for (const std::string& device : FLoops) {
      for (const std::string& point : MountPointsOf(device)) umount2(point.c_str(), MNT_DETACH);
      ChildProcess detach({"losetup", "-d", device});
      detach.Wait();
    }
  }

  RealUDisks(const RealUDisks&) = delete;
  RealUDisks& operator=(const RealUDisks&) = delete;

  // Why the service cannot be had here; "" when it runs.
  const std::string& Missing() const { return FMissing; }

  // Makes an image with an ext4 file system labelled label and sets it up as a loop device
  // through the service; the device ("/dev/loop3"), or "" with the reason in Missing().
  std::string AddLoop(const std::string& label) {
    const std::string image = FDir + "/" + label + ".img";
    std::filesystem::resize_file(CreateFile(image), 8 << 20);
    ChildProcess format({"mkfs.ext4", "-q", "-L", label, image});
    if (format.Wait() != 0) {
      FMissing = "mkfs.ext4 failed";
      return "";
    }
    ChildProcess setup({"udisksctl", "loop-setup", "--no-user-interaction", "-f", image}, true);
    // "Mapped file /tmp/.../HOLIDAY.img as /dev/loop0."
    const std::string line = setup.ReadLine(20000);
    setup.Wait();
    const size_t as = line.rfind(" as /dev/");
    if (as == std::string::npos) {
      FMissing = "the machine does not allow loop devices: " + line;
      return "";
    }
    std::string device = line.substr(as + 4);
    if (!device.empty() && device.back() == '.') device.pop_back();
    FLoops.push_back(device);
    return device;
  }

  // Takes the loop device away through the service, as pulling a stick out would.
  bool DeleteLoop(const std::string& device) {
    ChildProcess remove({"udisksctl", "loop-delete", "--no-user-interaction", "-b", device});
    if (remove.Wait() != 0) return false;
    std::erase(FLoops, device);
    return true;
  }

  // Where the device is mounted, from the kernel's mount table.
  static std::vector<std::string> MountPointsOf(const std::string& device) {
    std::vector<std::string> points;
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
      std::istringstream fields(line);
      std::string source;
      std::string point;
      fields >> source >> point;
      if (source == device) points.push_back(point);
    }
    return points;
  }

 private:
  static const std::string& CreateFile(const std::string& path) {
    std::ofstream(path, std::ios::binary);
    return path;
  }

  std::string FDir;
  std::string FMissing;
  std::optional<PrivateSystemBus> FBus;
  std::optional<ChildProcess> FDeviceManager;
  std::optional<ChildProcess> FService;
  std::vector<std::string> FLoops;
};

}  // namespace kdtest
