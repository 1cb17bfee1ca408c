#include "desktop/screen/KestledeskProgram.h"

#include "desktop/dialogs/Copying.h"
#include "desktop/base/DesktopPrefs.h"
#include "desktop/base/RebuildHold.h"
#include "desktop/screen/Kestledesk1.h"
#include "desktop/dialogs/execute1.h"
#include "lookkit/DesktopLink.h"
#include "lookkit/LookPrefs.h"
#include "toolkit/Application.h"

namespace {

// The next form a rebuild frees: the first in the program's list that belongs to an owner.
// A form without an owner (an error box on the stack) is freed by whoever holds it.
tk::Form* FirstOwnedForm() {
  for (tk::Form* form : tk::App().Forms())
    if (form->Owner() != nullptr) return form;
  return nullptr;
}

}  // namespace

TKestledeskProgram::TKestledeskProgram(const std::string& basePath)
    : FServer([this](std::uint32_t message) { return Answer(message); }) {
  tk::App().ProgramName = "Kestledesk";
  BasePath = basePath;
  if (BasePath.empty() || (BasePath.back() != '/' && BasePath.back() != '\\')) BasePath += '/';
  WriteBasePath(BasePath);
  LoadLookPrefs(BasePath);
  if (FServer.Listening())
    FWatch = tk::App().WatchFd(FServer.WatchFd(), [this] { FServer.HandleReady(); });
  FSignalWatch = tk::App().WatchFd(FSignals.ReadFd(), [this] {
    FSignals.Take();
    tk::App().Terminate();
  });
  FHeldRebuild = tk::Make<tk::Timer>();
  FHeldRebuild->SetEnabled(false);
  FHeldRebuild->SetInterval(HeldRebuildPollMs);
  FHeldRebuild->OnTimer = [this](tk::Timer*) { RebuildWhenFree(); };
  CreateDesktopForms();
  // The command dialog is made once; a rebuild keeps it.
  frmReadStr = tk::App().CreateForm<TfrmReadStr>();
}

TKestledeskProgram::~TKestledeskProgram() {
  if (!tk::HasApp()) return;
  if (FWatch >= 0) tk::App().UnwatchFd(FWatch);
  tk::App().UnwatchFd(FSignalWatch);
}

std::int64_t TKestledeskProgram::Answer(std::uint32_t message) {
  switch (message) {
    case platform::kDesktopRebuild:
      // Another program's sender waits for its answer until the rebuild is made.
      if (RebuildHeldBack()) FServer.AnswerLater();
      FHeldRebuild->SetEnabled(true);
      RebuildWhenFree();
      return 1;
    case platform::kDesktopTitleHandle:
      return KSScreen != nullptr ? ControlHandle(*KSScreen->ScreenTitlePanel) : 0;
    default:
      return 0;
  }
}

void TKestledeskProgram::RebuildWhenFree() {
  // Looked at again on the timer: from inside a copy's loop it stays held until the copy ends.
  if (RebuildHeldBack()) return;
  FHeldRebuild->SetEnabled(false);
  RebuildDesktop();
  FServer.AnswerWaiting(1);
}

void CreateDesktopForms() {
  LoadDesktopPrefs();
  tk::App().CreateForm<TKSScreen>();
  CreateCopyingForm();
}

void RebuildDesktop() {
  while (tk::Form* form = FirstOwnedForm()) form->Free();
  // Each look file that exists is read again, so a save of any preference program shows at once.
  LoadLookPrefs(BasePath);
  CreateDesktopForms();
}
