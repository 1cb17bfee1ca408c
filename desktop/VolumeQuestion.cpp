/*
 * Asks for a volume's label and free space through FCall beside the loop. An answer that comes
 * within AnswerGraceMs is taken at once; a later one is taken when its descriptor becomes ready,
 * and OnAnswer then hears it.
 */
#include "desktop/VolumeQuestion.h"

#include "toolkit/Application.h"

TVolumeQuestion::TVolumeQuestion(tk::Component* owner, std::string root)
    : tk::Component(owner), FCall([root = std::move(root)] {
        // A failed space query gives default figures rather than no answer.
        return TVolumeFigures{platform::GetVolumeLabel(root),
                              platform::GetDiskSpace(root).value_or(platform::DiskSpace{})};
      }) {
  if (FCall.WaitFor(AnswerGraceMs)) {
    Take();
    return;
  }
  // The watch holds a Ref, so it does nothing if the question is freed before the answer comes.
  const tk::Ref<TVolumeQuestion> self(this);
  FWatch = tk::App().WatchFd(FCall.ReadyFd(), [self] {
    TVolumeQuestion* question = self.Get();
    if (question == nullptr) return;
    question->Take();
    if (question->OnAnswer) question->OnAnswer(question->FFigures);
  });
}

TVolumeQuestion::~TVolumeQuestion() {
  // HasApp guards against a question destroyed after the application has gone.
  if (FWatch >= 0 && tk::HasApp()) tk::App().UnwatchFd(FWatch);
}

void TVolumeQuestion::Take() {
  // The watch is dropped before taking the answer, so the descriptor is not watched again.
  if (FWatch >= 0) tk::App().UnwatchFd(FWatch);
  FWatch = -1;
  FFigures = FCall.Take();
  FAnswered = true;
}
