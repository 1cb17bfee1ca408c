#include "desktop/drawer/VolumeQuestion.h"

#include <optional>

#include "platform/HostQueries.h"
#include "toolkit/Application.h"

namespace {

// The thread asks by the drive's mapping, taken here on the loop: a reload of the drive map
// meanwhile cannot pull it away.
TVolumeFigures AskVolume(const std::optional<platform::VolumeRef>& volume) {
  if (!volume) return {};
  return TVolumeFigures{platform::ProbeVolumeLabel(*volume),
                        platform::ProbeDiskSpace(volume->Drive).value_or(platform::DiskSpace{})};
}

}  // namespace

TVolumeQuestion::TVolumeQuestion(tk::Component* owner, const std::string& root)
    : tk::Component(owner),
      FCall([volume = platform::MappedVolume(root)] { return AskVolume(volume); }) {
  if (FCall.WaitFor(AnswerGraceMs)) {
    Take();
    return;
  }
  FWatch.Watch(FCall.ReadyFd(), [this] {
    Take();
    if (OnAnswer) OnAnswer(FFigures);
  });
}

TVolumeQuestion::~TVolumeQuestion() = default;

void TVolumeQuestion::Take() {
  FWatch.Stop();
  FFigures = FCall.Take();
  FAnswered = true;
}
