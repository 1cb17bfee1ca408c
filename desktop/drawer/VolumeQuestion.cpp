#include "desktop/drawer/VolumeQuestion.h"

#include "toolkit/Application.h"

TVolumeQuestion::TVolumeQuestion(tk::Component* owner, std::string root)
    : tk::Component(owner), FCall([root = std::move(root)] {
        return TVolumeFigures{platform::GetVolumeLabel(root),
                              platform::GetDiskSpace(root).value_or(platform::DiskSpace{})};
      }) {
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
