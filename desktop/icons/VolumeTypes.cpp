/*
 * Starts one background drive-type query per mapped drive letter, then collects them all against a
 * single shared deadline, taking the mount table's type for any query that misses it.
 */
#include "desktop/icons/VolumeTypes.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "desktop/base/AnswerGrace.h"
#include "platform/BackgroundCall.h"
#include "platform/HostQueries.h"
#include "platform/Volumes.h"

std::array<TVolumeProbe, 26> ProbeVolumes() {
  struct Question {
    int Index;
    platform::DriveMapping Drive;
    platform::BackgroundCall<platform::DriveType> Call;
  };
  std::array<TVolumeProbe, 26> probes{};
  // The drive table is read here, on the loop; each thread gets its own copy of one mapping.
  std::vector<Question> questions;
  for (int i = 0; i < 26; ++i) {
    const std::optional<platform::DriveMapping> drive =
        platform::MappedDrive(std::string(1, static_cast<char>('A' + i)) + ":\\");
    // An unmapped letter gets no query and keeps the default probe: NoRootDir, not answered.
    if (!drive) continue;
    questions.push_back(
        {i, *drive, platform::BackgroundCall<platform::DriveType>([drive = *drive] {
           return platform::ProbeDriveType(drive);
         })});
  }
  // One deadline serves every query: each wait gets only the time left, so the loop waits
  // AnswerGraceMs in all rather than per drive, and once it is past, the negative remainder is
  // clamped to 0.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerGraceMs);
  for (Question& question : questions) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    TVolumeProbe& probe = probes[question.Index];
    probe.Answered = question.Call.WaitFor(static_cast<int>(std::max<long long>(0, left.count())));
    probe.Type = probe.Answered ? question.Call.Take() : platform::MountedDriveType(question.Drive);
  }
  return probes;
}

std::array<platform::DriveType, 26> VolumeTypes() {
  std::array<platform::DriveType, 26> types{};
  const std::array<TVolumeProbe, 26> probes = ProbeVolumes();
  for (size_t i = 0; i < types.size(); ++i) types[i] = probes[i].Type;
  return types;
}
