/*
 * Checks the handles that tie this program's controls to a desktop. ControlHandle gives each
 * control a nonzero number that FindControlByHandle maps back, and a freed control's number finds
 * nothing and is not handed out again. SetDesktopTitle acts only for target 0: it asks the running
 * platform::DesktopServer once for the title handle and sets the caption of the control that
 * handle names. With no server, or an answer naming no control here, nothing changes, and
 * SendDesktopRebuild gives back the server's answer, or 0 without one.
 */
#include "lookkit/DesktopLink.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "DesktopMachine.h"
#include "platform/DesktopChannel.h"
#include "toolkit/Form.h"

namespace {

class DesktopLinkTest : public kdtest::DesktopMachine {
 protected:
  tk::Form* MakeForm() { return app->CreateForm<tk::Form>(); }
};

TEST_F(DesktopLinkTest, HandlesAreStableDistinctAndNeverZero) {
  tk::Form* form = MakeForm();
  // A second live form, so that two handles can be told apart.
  auto* other = tk::New<tk::Form>(form);
  const std::int64_t a = ControlHandle(*form);
  const std::int64_t b = ControlHandle(*other);
  EXPECT_NE(a, 0);
  EXPECT_NE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(ControlHandle(*form), a);
  EXPECT_EQ(FindControlByHandle(a), form);
  EXPECT_EQ(FindControlByHandle(b), other);
}

TEST_F(DesktopLinkTest, HandleOfAFreedControlFindsNothingAndIsNotReused) {
  tk::Form* form = MakeForm();
  const std::int64_t old = ControlHandle(*form);
  form->Free();
  EXPECT_EQ(FindControlByHandle(old), nullptr);
  tk::Form* next = MakeForm();
  EXPECT_NE(ControlHandle(*next), old);
  // Zero is never a handle, so looking it up finds nothing.
  EXPECT_EQ(FindControlByHandle(0), nullptr);
}

TEST_F(DesktopLinkTest, TitleGoesToTheControlTheDesktopNames) {
  tk::Form* title = MakeForm();
  title->SetCaption("stored");
  int asked = 0;
  platform::DesktopServer server([&](std::uint32_t message) -> std::int64_t {
    ++asked;
    return message == platform::kDesktopTitleHandle ? ControlHandle(*title) : 0;
  });
  // Any target other than 0 is ignored without asking the desktop at all.
  SetDesktopTitle(1, "other target");
  EXPECT_EQ(title->Caption(), "stored");
  EXPECT_EQ(asked, 0);
  SetDesktopTitle(0, "Kestledesk 1 total mem 2 avail mem");
  EXPECT_EQ(title->Caption(), "Kestledesk 1 total mem 2 avail mem");
  EXPECT_EQ(asked, 1);
  // A live server is enough for FindDesktop to find a desktop.
  EXPECT_NE(FindDesktop(), 0);
}

TEST_F(DesktopLinkTest, WithoutADesktopNothingChanges) {
  tk::Form* title = MakeForm();
  title->SetCaption("stored");
  EXPECT_EQ(FindDesktop(), 0);
  SetDesktopTitle(0, "new");
  EXPECT_EQ(title->Caption(), "stored");
  EXPECT_EQ(SendDesktopRebuild(), 0);
}

TEST_F(DesktopLinkTest, AnswerNamingNoControlHereChangesNothing) {
  tk::Form* title = MakeForm();
  title->SetCaption("stored");
  // Every answer is a number no control of this program carries.
  platform::DesktopServer server([](std::uint32_t) -> std::int64_t { return 987654321; });
  SetDesktopTitle(0, "new");
  EXPECT_EQ(title->Caption(), "stored");
}

TEST_F(DesktopLinkTest, RebuildRequestWaitsForTheAnswer) {
  int rebuilt = 0;
  platform::DesktopServer server([&](std::uint32_t message) -> std::int64_t {
    if (message != platform::kDesktopRebuild) return 0;
    ++rebuilt;
    return 1;
  });
  // The result is the server's own answer, 1 here, so the call waits for it.
  EXPECT_EQ(SendDesktopRebuild(), 1);
  EXPECT_EQ(rebuilt, 1);
}

}  // namespace
