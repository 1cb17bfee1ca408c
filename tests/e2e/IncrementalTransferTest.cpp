// Long contents of another program's selection, handed over in increments (INCR) as GTK hands
// over a drag of thousands of files: a drop and the clipboard read them whole, and a program that
// goes away midway ends the drop with a message instead of a hang. The other program is a small
// X client in a child process, which speaks the protocol step by step.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/DisplayBackendTest.h"
#include "tests/e2e/E2eSession.h"
#include "toolkit/x11/DisplayBackend.h"

namespace {

using namespace std::chrono_literals;
using tk::Point;
using tk::Rect;

// A form's side of a window: takes files anywhere and records what is dropped.
class DropRecorder : public tk::WindowEvents {
public:
  std::vector<std::vector<std::string>> Drops;
  std::vector<std::string> Failures;
  int Exposures = 0;

  tk::HitTest HitTest(Point) override { return tk::HitTest::Client; }
  void MouseDown(const tk::MouseEvent&) override {}
  void MouseMove(const tk::MouseEvent&) override {}
  void MouseUp(const tk::MouseEvent&) override {}
  void MouseWheel(const tk::WheelEvent&) override {}
  void KeyDown(int, tk::TShiftState) override {}
  void KeyUp(int, tk::TShiftState) override {}
  void KeyChar(char32_t) override {}
  void Activate(bool) override {}
  void BoundsChanged(const Rect&) override {}
  void CloseRequest() override {}
  void Exposed(const Rect&) override { ++Exposures; }
  bool FilesOver(Point) override { return true; }
  void FilesDropped(Point, const std::vector<std::string>& files, tk::FileDropAction) override {
    Drops.push_back(files);
  }
  void FilesDropFailed(Point, const std::string& why) override { Failures.push_back(why); }
};

// What the other program does.
struct PeerPlan {
  bool Drag = false;           // drags onto Target by XDND; else owns the clipboard
  std::string Content;         // the text/uri-list it hands over
  size_t Chunk = 16 * 1024;    // bytes per increment
  size_t VanishAfter = 0;      // increments sent before it exits without a word; 0: all
  int PaceMs = 0;              // how long it dawdles before each increment
  unsigned long Target = 0;    // the window it drops on
  Point At;                    // where, on the screen
};

Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

void SendClient(Display* d, ::Window to, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = to;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(d, to, False, NoEventMask, &e);
  XFlush(d);
}

// The other program: owns the selection, tells the parent through ready, drags when asked to,
// and answers a request for the list with INCR. Returns its exit status.
int RunPeer(const PeerPlan& plan, int ready) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return 2;
  const ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const Atom selection = Intern(d, plan.Drag ? "XdndSelection" : "CLIPBOARD");
  const Atom uris = Intern(d, "text/uri-list");
  const Atom incr = Intern(d, "INCR");
  XSetSelectionOwner(d, selection, w, CurrentTime);
  XFlush(d);
  if (write(ready, "r", 1) != 1) return 2;
  if (plan.Drag) {
    const long where = (static_cast<long>(plan.At.X) << 16) | plan.At.Y;
    SendClient(d, plan.Target, Intern(d, "XdndEnter"), static_cast<long>(w), 5L << 24,
               static_cast<long>(uris), 0, 0);
    SendClient(d, plan.Target, Intern(d, "XdndPosition"), static_cast<long>(w), 0, where,
               CurrentTime, static_cast<long>(Intern(d, "XdndActionCopy")));
  }
  ::Window requestor = 0;
  Atom property = None;
  size_t sent = 0;
  size_t chunks = 0;
  for (int idle = 0; idle < 100;) {
    if (XPending(d) == 0) {
      pollfd fd{ConnectionNumber(d), POLLIN, 0};
      if (poll(&fd, 1, 100) == 0) ++idle;
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == ClientMessage && e.xclient.message_type == Intern(d, "XdndStatus")) {
      SendClient(d, plan.Target, Intern(d, "XdndDrop"), static_cast<long>(w), 0, CurrentTime, 0, 0);
    } else if (e.type == ClientMessage && e.xclient.message_type == Intern(d, "XdndFinished")) {
      return 0;
    } else if (e.type == SelectionRequest && e.xselectionrequest.target == uris) {
      requestor = e.xselectionrequest.requestor;
      property = e.xselectionrequest.property;
      XSelectInput(d, requestor, PropertyChangeMask);
      const long size = static_cast<long>(plan.Content.size());
      XChangeProperty(d, requestor, property, incr, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&size), 1);
      XEvent answer{};
      answer.xselection.type = SelectionNotify;
      answer.xselection.requestor = requestor;
      answer.xselection.selection = selection;
      answer.xselection.target = uris;
      answer.xselection.property = property;
      answer.xselection.time = e.xselectionrequest.time;
      XSendEvent(d, requestor, False, NoEventMask, &answer);
      XFlush(d);
    } else if (e.type == PropertyNotify && e.xproperty.window == requestor &&
               e.xproperty.atom == property && e.xproperty.state == PropertyDelete) {
      if (plan.VanishAfter != 0 && chunks == plan.VanishAfter) _exit(0);
      if (plan.PaceMs > 0) usleep(static_cast<useconds_t>(plan.PaceMs) * 1000);
      const size_t n = std::min(plan.Chunk, plan.Content.size() - std::min(sent, plan.Content.size()));
      if (sent > plan.Content.size()) {
        if (!plan.Drag) return 0;  // the empty increment that ended it was taken
        continue;
      }
      XChangeProperty(d, requestor, property, uris, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(plan.Content.data() + sent),
                      static_cast<int>(n));
      XFlush(d);
      // An empty increment ends the transfer; sent then passes the end.
      sent += n == 0 ? 1 : n;
      ++chunks;
    }
  }
  return 1;
}

// The other program, running beside the test until it is done or gone.
class Peer {
public:
  explicit Peer(const PeerPlan& plan) {
    int fds[2];
    if (pipe(fds) != 0) return;
    FPid = fork();
    if (FPid == 0) {
      close(fds[0]);
      _exit(RunPeer(plan, fds[1]));
    }
    close(fds[1]);
    pollfd fd{fds[0], POLLIN, 0};
    char c = 0;
    FReady = poll(&fd, 1, 5000) == 1 && read(fds[0], &c, 1) == 1;
    close(fds[0]);
  }
  ~Peer() {
    if (FPid > 0 && waitpid(FPid, nullptr, WNOHANG) == 0) {
      kill(FPid, SIGKILL);
      waitpid(FPid, nullptr, 0);
    }
  }
  bool Ready() const { return FReady; }

private:
  pid_t FPid = -1;
  bool FReady = false;
};

// The other program holding a list on the clipboard.
PeerPlan ClipboardOwner(std::string content) {
  PeerPlan plan;
  plan.Content = std::move(content);
  return plan;
}

// The other program dragging a list onto a window, gone after vanishAfter increments when not 0.
PeerPlan Dragger(std::string content, unsigned long target, size_t vanishAfter = 0) {
  PeerPlan plan;
  plan.Drag = true;
  plan.Content = std::move(content);
  plan.VanishAfter = vanishAfter;
  plan.Target = target;
  plan.At = {200, 170};
  return plan;
}

// A list of count files under /tmp/kd, one URI a line.
std::string UriList(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += "file:///tmp/kd/a%20file%20named%20" + std::to_string(i) + ".txt\r\n";
  return list;
}

class IncrementalTransfer : public e2e::DisplayBackendTest {
protected:
  // Runs the backend's loop until check holds or limit passes.
  template <class Check>
  bool Pump(Check check, std::chrono::milliseconds limit = 10s) {
    return DisplayBackendTest::Pump(check, limit);
  }

  // A shown window that takes drops, and its X window.
  unsigned long ShowTarget(DropRecorder& events, std::unique_ptr<tk::NativeWindow>& window) {
    window = FBackend->CreateWindow(tk::WindowKind::Form, events);
    window->SetBounds(Rect::FromSize(100, 100, 200, 150));
    window->SetVisible(true);
    EXPECT_TRUE(Pump([&] { return events.Exposures > 0; })) << "the window never appeared";
    const std::vector<unsigned long> mine = e2e::FindWindows("TForm", getpid());
    return mine.empty() ? 0 : mine.front();
  }
};

TEST_F(IncrementalTransfer, TheClipboardReadsALongListInIncrements) {
  const std::string list = UriList(5000);
  ASSERT_GT(list.size(), 200'000u);
  Peer peer(ClipboardOwner(list));
  ASSERT_TRUE(peer.Ready());
  EXPECT_EQ(FBackend->ReadClipboard("text/uri-list"), list);
}

TEST_F(IncrementalTransfer, ADropOfThousandsOfFilesInIncrementsArrivesWhole) {
  DropRecorder events;
  std::unique_ptr<tk::NativeWindow> window;
  const unsigned long target = ShowTarget(events, window);
  ASSERT_NE(target, 0u);
  Peer peer(Dragger(UriList(4500), target));
  ASSERT_TRUE(peer.Ready());
  ASSERT_TRUE(Pump([&] { return !events.Drops.empty() || !events.Failures.empty(); }));
  EXPECT_TRUE(events.Failures.empty()) << events.Failures.front();
  ASSERT_EQ(events.Drops.size(), 1u);
  ASSERT_EQ(events.Drops[0].size(), 4500u);
  EXPECT_EQ(events.Drops[0][4499], "/tmp/kd/a file named 4499.txt");
}

TEST_F(IncrementalTransfer, ADropWhoseProgramGoesAwayMidwayIsToldAndNothingArrives) {
  DropRecorder events;
  std::unique_ptr<tk::NativeWindow> window;
  const unsigned long target = ShowTarget(events, window);
  ASSERT_NE(target, 0u);
  Peer peer(Dragger(UriList(4500), target, 3));
  ASSERT_TRUE(peer.Ready());
  ASSERT_TRUE(Pump([&] { return !events.Drops.empty() || !events.Failures.empty(); }))
      << "the drop is neither taken nor told";
  EXPECT_TRUE(events.Drops.empty()) << "half a list is no list";
  ASSERT_EQ(events.Failures.size(), 1u);
  EXPECT_NE(events.Failures[0].find("went away"), std::string::npos) << events.Failures[0];
  // The loop goes on: a second drop, complete, is taken.
  Peer again(Dragger(UriList(10), target));
  ASSERT_TRUE(again.Ready());
  ASSERT_TRUE(Pump([&] { return !events.Drops.empty(); }));
  EXPECT_EQ(events.Drops[0].size(), 10u);
}

TEST_F(IncrementalTransfer, ADropDealtOutInTinyIncrementsEndsAfterTenSecondsAndIsTold) {
  DropRecorder events;
  std::unique_ptr<tk::NativeWindow> window;
  const unsigned long target = ShowTarget(events, window);
  ASSERT_NE(target, 0u);
  // Each increment well within the wait for it, also on a busy machine; the whole list would
  // take a quarter of an hour. The program gives up after 45 increments (18 seconds), so a read
  // without a limit of its own ends too.
  PeerPlan plan = Dragger(UriList(100), target, 45);
  plan.Chunk = 2;
  plan.PaceMs = 400;
  Peer peer(plan);
  ASSERT_TRUE(peer.Ready());
  ASSERT_TRUE(Pump([&] { return !events.Drops.empty() || !events.Failures.empty(); }, 30s))
      << "the drop is neither taken nor told";
  EXPECT_TRUE(events.Drops.empty());
  ASSERT_EQ(events.Failures.size(), 1u);
  EXPECT_NE(events.Failures[0].find("longer than 10 seconds"), std::string::npos) << events.Failures[0];
}

}  // namespace
