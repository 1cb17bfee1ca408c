#pragma once
// A system bus of the test's own: a dbus-daemon with the system bus's type but a policy that
// lets anyone own any name, listening in a directory of the test's. While it stands,
// DBUS_SYSTEM_BUS_ADDRESS names it, so services and clients started meanwhile meet on it.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"

namespace kdtest {

class PrivateSystemBus {
 public:
  // dir must exist; the bus's configuration and socket go there.
  explicit PrivateSystemBus(const std::string& dir)
      : FDaemon({"dbus-daemon", "--nofork", "--print-address=1", "--config-file=" + WriteConfig(dir)},
                true) {
    FAddress = FDaemon.ReadLine(10000);
    if (!FAddress.empty()) FEnv = std::make_unique<ScopedEnv>("DBUS_SYSTEM_BUS_ADDRESS", FAddress);
  }

  bool Up() const { return !FAddress.empty(); }
  const std::string& Address() const { return FAddress; }

 private:
  static std::string WriteConfig(const std::string& dir) {
    const std::string path = dir + "/system-bus.conf";
    std::ofstream(path) << R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=)" << dir << R"(/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
)";
    return path;
  }

  ChildProcess FDaemon;
  std::string FAddress;
  std::unique_ptr<ScopedEnv> FEnv;
};

}  // namespace kdtest
