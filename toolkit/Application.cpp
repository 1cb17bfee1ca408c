/*
 * Runs the program's message loop and keeps the one application that App() reaches. Each pass of
 * RunOnePending takes the first kind of work available, in a fixed priority: posted work, then one
 * backend event, then painting of visible forms with invalid areas, then the earliest due timer.
 * All of these except painting run through Guard, and painting is guarded form by form, so a
 * std::exception goes to ShowException instead of leaving the loop. Forms and timers add and
 * remove themselves in lists that the loop walks.
 */
#include "toolkit/Application.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/DragManager.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"

namespace tk {

namespace {

// The one application of the process, as the form library has it.
Application* GCurrent = nullptr;

}  // namespace

Application& App() {
  if (GCurrent == nullptr) throw std::logic_error("No application exists");
  return *GCurrent;
}

bool HasApp() { return GCurrent != nullptr; }

Application::Application(std::unique_ptr<tk::Backend> backend)
    : FBackend(std::move(backend)),
      FRoot(std::make_unique<Component>(nullptr)),
      FDrag(std::make_unique<tk::DragManager>()) {
  // A second application throws before GCurrent is replaced, so App() keeps reaching the first
  // one.
  if (GCurrent != nullptr) throw std::logic_error("An application exists already");
  GCurrent = this;
  FBackend->SetDisplayChanged([this] {
    // A copy: a watcher may come or go while the others run.
    const auto watches = FDisplayWatches;
    for (const auto& [id, onChange] : watches)
      if (FDisplayWatches.contains(id)) Guard(onChange);
  });
}

Application::~Application() {
  // GCurrent is cleared only after the root component, and with it every form made by CreateForm,
  // has been freed, so App() still answers while those forms are destroyed.
  FTerminated = true;
  FRoot.reset();
  GCurrent = nullptr;
}

Form* Application::MainForm() const { return FMainForm.Get(); }
void Application::SetMainForm(Form* form) { FMainForm = form; }
Form* Application::ActiveForm() const { return FActiveForm.Get(); }
void Application::SetActiveForm(Form* form) { FActiveForm = form; }

void Application::AddForm(Form* form) { FForms.push_back(form); }

void Application::RemoveForm(Form* form) { std::erase(FForms, form); }

void Application::AddTimer(Timer* timer) { FTimers.push_back(timer); }

void Application::RemoveTimer(Timer* timer) { std::erase(FTimers, timer); }

void Application::Run() {
  while (!FTerminated) HandleMessage();
}

void Application::Guard(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

bool Application::AnyInvalid() const {
  return std::any_of(FForms.begin(), FForms.end(),
                     [](const Form* f) { return f->Visible() && f->HasInvalid(); });
}

// Returns false only when nothing at all is waiting; ProcessMessages relies on that to stop.
bool Application::RunOnePending() {
  if (!FPosted.empty()) {
    std::function<void()> work = std::move(FPosted.front());
    FPosted.pop_front();
    Guard(work);
    return true;
  }
  if (FBackend->DispatchPending()) return true;
  if (AnyInvalid()) {
    PaintAll();
    return true;
  }
  return RunDueTimer();
}

void Application::ProcessMessages() {
  while (RunOnePending()) {
  }
  PaintAll();
}

void Application::HandleMessage() {
  if (RunOnePending()) return;
  PaintAll();
  // The wait is limited to the time until the nearest armed timer is due, so a timer can wake an
  // idle loop; with no armed timers the wait has no limit.
  FBackend->Wait(NextTimerWait());
  RunOnePending();
}

void Application::PaintAll() {
  // The list is copied and each form is held by a Ref whose Get is checked, so painting one form
  // may add or free forms without breaking the walk.
  const std::vector<Form*> forms = FForms;
  for (Form* f : forms) {
    const Ref<Form> form(f);
    Guard([&] {
      if (Form* alive = form.Get()) alive->PaintInvalid();
    });
  }
}

bool Application::RunDueTimer() {
  const uint64_t now = FBackend->NowMs();
  Timer* due = nullptr;
  for (Timer* t : FTimers)
    if (t->Armed() && t->DueAt() <= now && (due == nullptr || t->DueAt() < due->DueAt())) due = t;
  if (due == nullptr) return false;
  Guard([due] { due->Fire(); });
  return true;
}

std::optional<int> Application::NextTimerWait() const {
  std::optional<int> wait;
  const uint64_t now = FBackend->NowMs();
  for (const Timer* t : FTimers) {
    if (!t->Armed()) continue;
    // An overdue timer counts as 0 ms. For example, a timer due at 150 when now is 100 gives a
    // wait of 50.
    const int ms = t->DueAt() <= now ? 0 : static_cast<int>(t->DueAt() - now);
    if (!wait || ms < *wait) wait = ms;
  }
  return wait;
}

void Application::Post(std::function<void()> work) { FPosted.push_back(std::move(work)); }

int Application::WatchFd(int fd, std::function<void()> onReadable) {
  return FBackend->WatchFd(fd, [this, onReadable = std::move(onReadable)] { Guard(onReadable); });
}

void Application::UnwatchFd(int id) { FBackend->UnwatchFd(id); }

int Application::WatchDisplay(std::function<void()> onChange) {
  // Ids start at 1 and are never reused; unwatching an unknown id does nothing.
  const int id = FNextDisplayWatch++;
  FDisplayWatches.emplace(id, std::move(onChange));
  return id;
}

void Application::UnwatchDisplay(int id) { FDisplayWatches.erase(id); }

void Application::ShowException(const std::exception& e) {
  FLastError = e.what();
  FLastMessage = FLastError;
  ++FErrorCount;
  if (OnException) {
    OnException(e);
    return;
  }
  // While an error box is open, a further exception only beeps, so error boxes never stack.
  if (FShowingError) {
    FBackend->Beep();
    return;
  }
  FShowingError = true;
  try {
    Owned<ErrorBox> box = Make<ErrorBox>(FLastError);
    box->ShowModal();
  } catch (...) {
    // The flag is cleared before the exception is rethrown, so a later exception can still open a
    // box.
    FShowingError = false;
    throw;
  }
  FShowingError = false;
}

uint64_t Application::TickCount() const { return FBackend->NowMs(); }

void Application::Sleep(int ms) { FBackend->Sleep(ms); }

bool Application::KeyState(int key) const { return FBackend->KeyState(key); }

Point Application::MousePos() const { return FMousePos ? *FMousePos : FBackend->PointerPos(); }

}  // namespace tk
