#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Backend.h"
#include "toolkit/Component.h"

namespace tk {

class Form;
class Timer;
class DragManager;

// The program's message loop and its lists: forms in creation order, timers, deferred work.
//
// One Application exists at a time (App() reaches it); it owns the backend and the forms made
// with CreateForm, and frees them when it goes away. Every other form must be freed before
// the application, since its native window belongs to the backend. Every message runs inside an exception
// boundary: an exception derived from std::exception that leaves a handler is shown in the
// error box (or given to OnException) and the loop goes on.
class Application {
 public:
  explicit Application(std::unique_ptr<tk::Backend> backend);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  tk::Backend& Backend() const { return *FBackend; }
  // The program's class for the window system ("Kestledesk"): every window of the program
  // carries it, so that other programs can tell whose window it is.
  std::string ProgramName;

  // Makes a form owned by the application; the first one becomes the main form.
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    T* form = new T(FRoot.get(), std::forward<Args>(args)...);
    if (FMainForm == nullptr) SetMainForm(form);
    return form;
  }
  Form* MainForm() const;
  void SetMainForm(Form* form);
  // Every existing form, in creation order.
  const std::vector<Form*>& Forms() const { return FForms; }
  // The form that has the activation, or nullptr.
  Form* ActiveForm() const;

  // Runs the loop until Terminate.
  void Run();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  // Handles everything pending, paints what is invalid, and returns.
  void ProcessMessages();
  // Handles one message, waiting for one when none is pending; paints when idle.
  void HandleMessage();

  // Runs work after the current message, as a message of its own.
  void Post(std::function<void()> work);
  // Runs onReadable as a message whenever fd can be read. Returns an id for UnwatchFd.
  int WatchFd(int fd, std::function<void()> onReadable);
  void UnwatchFd(int id);
  // Runs onChange as a message whenever the display changes: the screen's size, its work area
  // or its monitors. Returns an id for UnwatchDisplay.
  int WatchDisplay(std::function<void()> onChange);
  void UnwatchDisplay(int id);

  // The error box: a modal form with the message and an OK button. With OnException set, the
  // handler is called instead.
  void ShowException(const std::exception& e);
  std::function<void(const std::exception& e)> OnException;
  // The message of the last exception shown (empty when none) and how many there were.
  const std::string& LastError() const { return FLastError; }
  int ErrorCount() const { return FErrorCount; }
  // True the first time key is asked in this run of the program, false ever after: a notice
  // that every form would raise reaches the user once.
  bool FirstTime(const std::string& key) { return FNoticed.insert(key).second; }
  // The last message put before the user: an error box's, or one noted by whoever showed it
  // in a way of its own; empty before the first.
  const std::string& LastMessage() const { return FLastMessage; }
  void NoteMessage(std::string message) { FLastMessage = std::move(message); }

  // Clock and waiting, on the backend's clock.
  uint64_t TickCount() const;
  void Sleep(int ms);
  // Whether a key or mouse button (VK_...) is down right now.
  bool KeyState(int key) const;
  // The pointer position of the mouse event being handled (the backend's pointer before the
  // first event).
  Point MousePos() const;
  void SetMousePos(Point p) { FMousePos = p; }

  tk::DragManager& DragManager() const { return *FDrag; }
  // Paints every form's invalid areas.
  void PaintAll();

  // Called by Form and Timer.
  void AddForm(Form* form);
  void RemoveForm(Form* form);
  void AddTimer(Timer* timer);
  void RemoveTimer(Timer* timer);
  void SetActiveForm(Form* form);

  // Runs work inside the exception boundary.
  void Guard(const std::function<void()>& work);

 private:
  bool RunOnePending();
  bool RunDueTimer();
  std::optional<int> NextTimerWait() const;
  bool AnyInvalid() const;

  std::unique_ptr<tk::Backend> FBackend;
  std::unique_ptr<Component> FRoot;
  std::unique_ptr<tk::DragManager> FDrag;
  std::vector<Form*> FForms;
  Ref<Form> FMainForm;
  Ref<Form> FActiveForm;
  std::vector<Timer*> FTimers;
  std::deque<std::function<void()>> FPosted;
  bool FTerminated = false;
  std::string FLastError;
  std::string FLastMessage;
  std::set<std::string> FNoticed;
  int FErrorCount = 0;
  bool FShowingError = false;
  std::optional<Point> FMousePos;
  std::map<int, std::function<void()>> FDisplayWatches;
  int FNextDisplayWatch = 1;
};

// The current application; throws std::logic_error when there is none.
Application& App();
// Whether an application exists.
bool HasApp();

}  // namespace tk
