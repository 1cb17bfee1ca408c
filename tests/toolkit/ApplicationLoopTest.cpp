/*
 * Tests the headless application loop through the HeadlessTest fixture. The screen's virtual clock
 * moves only through screen->Advance. ProcessMessages handles what is ready now, while
 * HandleMessage waits for one message. The tests cover timers on that clock, closures queued with
 * Post, handler exceptions shown in an ErrorBox or passed to OnException, the stall report,
 * watched file descriptors, and nested loops fed by input scheduled with screen->WhenIdle.
 * Handlers capture test locals by reference, so each test sets them up before it drives the loop.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>

#include "HeadlessFixture.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/Timer.h"

using namespace tk;

namespace {

using ApplicationLoopTest = HeadlessTest;

TEST_F(ApplicationLoopTest, TimersFireOnTheVirtualClock) {
  Form* form = ShowForm(0, 0, 100, 100);
  auto* timer = New<Timer>(form);
  timer->SetInterval(300);
  std::vector<uint64_t> ticks;
  timer->OnTimer = [&](Timer*) { ticks.push_back(app->TickCount()); };
  const uint64_t start = app->TickCount();
  // 299 ms is one short of the 300 ms interval, so no tick may fire yet; the single millisecond
  // after it reaches the interval exactly.
  screen->Advance(299);
  app->ProcessMessages();
  EXPECT_TRUE(ticks.empty());
  screen->Advance(1);
  app->ProcessMessages();
  EXPECT_EQ(ticks, std::vector<uint64_t>{start + 300});
  // Waiting advances the clock to the next tick at once.
  while (ticks.size() < 3) app->HandleMessage();
  EXPECT_EQ(ticks, (std::vector<uint64_t>{start + 300, start + 600, start + 900}));
  // Ticks missed while the loop was busy do not pile up.
  screen->Advance(1000);
  app->ProcessMessages();
  EXPECT_EQ(ticks.size(), 4u);
  // Once the timer is disabled, another 1000 ms brings no tick at all.
  timer->SetEnabled(false);
  screen->Advance(1000);
  app->ProcessMessages();
  EXPECT_EQ(ticks.size(), 4u);
}

TEST_F(ApplicationLoopTest, PostedWorkRunsAfterTheCurrentMessageInOrder) {
  std::vector<int> order;
  app->Post([&] {
    order.push_back(1);
    app->Post([&] { order.push_back(3); });
  });
  app->Post([&] { order.push_back(2); });
  // One HandleMessage runs only the first closure. That closure queues 3 behind the already queued
  // 2, so ProcessMessages then runs 2 before 3.
  app->HandleMessage();
  EXPECT_EQ(order, std::vector<int>{1});
  app->ProcessMessages();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ApplicationLoopTest, AnExceptionInAHandlerIsShownAndTheLoopGoesOn) {
  Form* form = ShowForm(0, 0, 300, 200);
  auto* button = New<GraphicControl>(form);
  button->SetParent(form);
  button->SetBounds(10, 10, 50, 20);
  int clicks = 0;
  button->OnClick = [&](Control*) {
    // Only the first click throws. The second click runs without error, which is what keeps
    // ErrorCount at 1 below.
    if (++clicks == 1) throw std::runtime_error("List index out of bounds (-1)");
  };
  std::string shown;
  // Runs when the loop goes idle while the error box is up: it reads the box's message and clicks
  // 5 pixels into its button, converted to screen coordinates.
  screen->WhenIdle([&] {
    auto* box = dynamic_cast<ErrorBox*>(app->ActiveForm());
    ASSERT_NE(box, nullptr);
    shown = box->Message();
    const Point ok = box->ClientToScreen(box->ButtonRect().TopLeft() + Point{5, 5});
    screen->Click(ok.X, ok.Y);
  });
  Click(button, 5, 5);
  EXPECT_EQ(shown, "List index out of bounds (-1)");
  EXPECT_EQ(app->LastError(), "List index out of bounds (-1)");
  EXPECT_EQ(app->ErrorCount(), 1);
  // After the box is gone, the original form is again the only form and the active one.
  EXPECT_EQ(app->Forms(), std::vector<Form*>{form});
  EXPECT_TRUE(form->Active());
  Click(button, 5, 5);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(app->ErrorCount(), 1);
}

TEST_F(ApplicationLoopTest, OnExceptionReplacesTheBox) {
  std::vector<std::string> errors;
  // With OnException set, each exception from a queued closure goes to this handler in queue
  // order, and LastError keeps the most recent one.
  app->OnException = [&](const std::exception& e) { errors.push_back(e.what()); };
  app->Post([] { throw std::runtime_error("first"); });
  app->Post([] { throw std::runtime_error("second"); });
  app->ProcessMessages();
  EXPECT_EQ(errors, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(app->LastError(), "second");
}

TEST_F(ApplicationLoopTest, WaitingWithNothingToComeIsReportedNotHung) {
  // Nothing is queued, no timer is set and no input is scheduled, so the fixture reports a stall
  // with HeadlessStall.
  EXPECT_THROW(app->HandleMessage(), HeadlessStall);
}

TEST_F(ApplicationLoopTest, WatchedDescriptorsRunTheirCallbackAsAMessage) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string received;
  // The callback reads up to 16 bytes from the pipe's read end and appends whatever arrived.
  const int id = app->WatchFd(fds[0], [&] {
    char buffer[16];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) received.append(buffer, static_cast<size_t>(n));
  });
  // Nothing has been written yet, so draining the loop must not run the callback.
  app->ProcessMessages();
  EXPECT_TRUE(received.empty());
  ASSERT_EQ(write(fds[1], "ping", 4), 4);
  app->HandleMessage();
  EXPECT_EQ(received, "ping");
  app->UnwatchFd(id);
  close(fds[0]);
  close(fds[1]);
}

TEST_F(ApplicationLoopTest, NestedLoopsSeeInputThatArrivesMeanwhile) {
  Form* form = ShowForm(0, 0, 300, 200);
  auto* stop = New<GraphicControl>(form);
  stop->SetParent(form);
  stop->SetBounds(10, 10, 50, 20);
  bool stopped = false;
  stop->OnClick = [&](Control*) { stopped = true; };
  // The click on stop arrives only at idle time, so the loop has to take several input messages
  // before OnClick sets stopped.
  screen->WhenIdle([&] { screen->Click(At(stop, 1, 1).X, At(stop, 1, 1).Y); });
  int turns = 0;
  while (!stopped) {
    app->HandleMessage();
    ++turns;
  }
  EXPECT_GE(turns, 3);  // move, press, release
}

}  // namespace
