#include "desktop/commands/OpenWithCommand.h"

#include <stdexcept>
#include <vector>

#include "desktop/dialogs/DialogLifetime.h"
#include "desktop/dialogs/OpenWith.h"
#include "desktop/dialogs/StartFailure.h"
#include "desktop/dialogs/execute1.h"
#include "platform/Paths.h"
#include "platform/apps/AppLaunch.h"
#include "platform/apps/ContentType.h"
#include "platform/apps/SystemApps.h"
#include "toolkit/Application.h"

// Fills the OpenWith requester with the applications for the file's content type and shows it
// without making it modal. Messages are handled until the requester has an answer or is gone, and
// then the answer is acted on.
void OpenWithApplication(const std::string& path) {
  const std::string host = platform::HostPath(path);
  // With no separator, npos + 1 wraps to 0 and the whole path is the name.
  const std::string name = path.substr(path.find_last_of("\\/") + 1);
  const std::string type = platform::ContentTypeOf(host);
  const TDialogHolder<TOpenWith> request(tk::Make<TOpenWith>());
  // A file whose content type is unknown is offered no applications.
  request.Get()->Fill(name, type, type.empty() ? std::vector<platform::AppEntry>{} : platform::AppsFor(type));
  request.Get()->SetLeft(0);
  request.Get()->SetTop(0);
  request.Get()->Show();
  tk::Application& app = tk::App();
  // Each turn checks that the requester still exists: a rebuild of the desktop frees every form.
  for (;;) {
    const TOpenWith* waiting = request.Get();
    if (waiting == nullptr || app.Terminated()) return;
    // mrNone means the requester is still waiting for an answer.
    if (waiting->ModalResult() != tk::mrNone) break;
    app.HandleMessage();
  }
  const TOpenWith& answer = *request.Get();
  if (answer.ModalResult() != tk::mrOk) return;
  if (answer.OtherCommandChosen()) {
    PromptCommand("Command : ", "Enter Command and its Arguments", "Execute a File", path);
    return;
  }
  const platform::AppEntry chosen = *answer.Chosen();
  if (answer.AlwaysUse()) {
    // The default is set before the launch, so an error setting it raises and the application is
    // not started.
    if (const std::string error = platform::SetDefaultAppFor(type, chosen.Id); !error.empty())
      throw std::runtime_error("Cannot make " + chosen.Name + " the default for " + type + ": " + error);
  }
  // The application is given the host path, but the error message shows the path in its displayed
  // form.
  if (const auto failure = platform::LaunchApp(chosen.Id, {host}))
    throw std::runtime_error(StartFailureText(*failure, platform::ShownPath(path)));
}
