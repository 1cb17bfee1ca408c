#pragma once

#include <functional>
#include <string>

#include "desktop/base/AnswerGrace.h"
#include "platform/BackgroundCall.h"
#include "platform/Volumes.h"
#include "toolkit/Component.h"
#include "toolkit/FdWatch.h"

// What a volume window shows of its volume.
struct TVolumeFigures {
  std::string Label;
  platform::DiskSpace Space;
};

// Asks a volume's label, size and free space beside the loop, so that a network volume whose
// server has gone away never holds the desktop: the loop waits for the answer a short while
// only, and a late answer comes as a message of its own. Belongs to the volume's window;
// freeing it drops an answer still to come.
class TVolumeQuestion : public tk::Component {
 public:
  // Asks about the volume of root ("C:\") and waits up to AnswerGraceMs for the answer; the
  // window says the volume does not answer when none came.
  TVolumeQuestion(tk::Component* owner, const std::string& root);
  ~TVolumeQuestion() override;

  bool Answered() const { return FAnswered; }
  // The answer, once Answered.
  const TVolumeFigures& Figures() const { return FFigures; }
  // Runs once when an answer that missed the time-out comes.
  std::function<void(const TVolumeFigures&)> OnAnswer;

 private:
  void Take();

  platform::BackgroundCall<TVolumeFigures> FCall;
  TVolumeFigures FFigures;
  tk::FdWatch FWatch;
  bool FAnswered = false;
};
