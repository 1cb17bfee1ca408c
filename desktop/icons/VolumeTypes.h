#pragma once

#include <array>

#include "platform/Mounts.h"

// The type of each drive letter's volume, A to Z, as platform::GetDriveType gives it, asked
// beside the loop: the loop waits AnswerGraceMs in all, and a volume that has not answered by
// then is taken for what the drive map or the mount table says of it. So a network volume
// whose server has gone away still gets its icon and never holds the desktop's start.
std::array<platform::DriveType, 26> VolumeTypes();

// The same, with whether each volume answered in time: nothing more is asked of one that did
// not, for the answer would hold the loop.
struct TVolumeProbe {
  platform::DriveType Type = platform::DriveType::NoRootDir;
  bool Answered = false;
};
std::array<TVolumeProbe, 26> ProbeVolumes();
