#pragma once
// A stand-in for network volumes whose server has gone away. The calls of this layer that can
// hang on such a volume (a folder's listing, a volume's type, size and free space, its label)
// pass WaitWhileHeld first: while a host directory is held, a call that reaches it or anything
// below it waits until it is released, as a call to a dead server waits in the kernel. Nothing
// is held unless a test holds it.

#include <string>
#include <string_view>

namespace platform {

void HoldVolume(const std::string& hostDir);
void ReleaseVolume(const std::string& hostDir);

// Waits while hostPath lies in a held directory. Safe on any thread.
void WaitWhileHeld(std::string_view hostPath);

}  // namespace platform
