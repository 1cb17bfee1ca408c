#pragma once
// The temporary files of atomic writes: a short name of our own pattern beside the file being
// written, ".kd-<pid>-<n>.~tmp", so that even a file of the longest name (255 bytes) can be
// written, and so that one left behind by a killed program is known as ours and removed.

#include <string>
#include <string_view>

namespace platform {

// The n-th temporary file name of this process.
std::string TempFileName(unsigned n);

// Whether a name follows the pattern of TempFileName.
bool IsTempFileName(std::string_view name);

// Removes the temporary files of our pattern in the host directory dir that are left over: the
// user's own regular files, untouched for longer than any write takes (a minute), so a write
// in progress elsewhere keeps its file. Failures are ignored; the next write tries again.
void RemoveStaleTempFiles(const std::string& dir);

}  // namespace platform
