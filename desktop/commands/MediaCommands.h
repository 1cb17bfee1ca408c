#pragma once
// Opening and ejecting removable media.

#include <string>

class TLiveMedia;

// Before a volume opens: mounts the medium of root ("D:\") unless it is mounted; a failure is
// shown in the error box with the disk service's reason. True when the volume can be opened
// (also for a volume that is no medium). media may be nullptr (no media offered).
bool MountForOpening(TLiveMedia* media, const std::string& root);

// "Eject": closes the drawer windows showing anything on root's medium, unmounts it, and powers
// its drive off where the service can. A failure is shown in the error box with the reason.
void EjectVolume(TLiveMedia& media, const std::string& root);
