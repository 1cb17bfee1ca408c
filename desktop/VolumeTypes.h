#pragma once

#include <array>

#include "platform/Mounts.h"

// The type of each drive letter's volume, A to Z, as platform::GetDriveType gives it, asked
// beside the loop: the loop waits AnswerGraceMs in all, and a volume that has not answered by
// then is taken for what the drive map or the mount table says of it. So a network volume
// whose server has gone away still gets its icon and never holds the desktop's start.
std::array<platform::DriveType, 26> VolumeTypes();
