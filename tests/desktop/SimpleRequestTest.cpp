// The requester: its answers, its layout for one and several body lines, the lone centred
// button, requesters open at the same time, the quit question and the About text.

#include "desktop/dialogs/messagebox1.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DesktopMachine.h"
#include "tests/support/PixelTest.h"
#include "toolkit/Application.h"

namespace {

// ShowRequest waits in its own loop until the requester is answered, so each test queues its
// answer with WhenIdle before calling it.
class SimpleRequestTest : public kdtest::DesktopMachine {
 protected:
  // The visible requesters, oldest first.
  std::vector<TSimpleRequest*> OpenRequesters() const {
    std::vector<TSimpleRequest*> open;
    for (tk::Form* form : app->Forms())
      if (auto* r = dynamic_cast<TSimpleRequest*>(form); r != nullptr && r->Visible())
        open.push_back(r);
    return open;
  }
  // Returns the newest visible requester, or null when none shows.
  TSimpleRequest* OpenRequester() const {
    const std::vector<TSimpleRequest*> open = OpenRequesters();
    return open.empty() ? nullptr : open.back();
  }
  // Counts hidden requesters too, so a zero shows that every requester was freed, not merely
  // hidden.
  int RequesterCount() const {
    int count = 0;
    for (tk::Form* form : app->Forms()) count += dynamic_cast<TSimpleRequest*>(form) != nullptr;
    return count;
  }

  void ClickOn(const tk::Control* button) {
    // Clicks 10,10 inside the button, converted from the button's client coordinates to the
    // screen's.
    const tk::Point p = button->ClientToScreen({10, 10});
    screen->Click(p.X, p.Y);
  }

  // Once the requester stands, runs look on it and clicks the button it returns.
  void AnswerWhenIdle(const std::function<tk::Control*(TSimpleRequest&)>& look) {
    // look is captured by value because the callback runs after AnswerWhenIdle has returned.
    screen->WhenIdle([this, look] {
      TSimpleRequest* r = OpenRequester();
      ASSERT_NE(r, nullptr);
      ClickOn(look(*r));
    });
  }

  int Ask(const std::string& body, const std::string& first, const std::string& second,
          const std::function<tk::Control*(TSimpleRequest&)>& look) {
    // The answer is queued before ShowRequest, which returns only once a button is clicked.
    AnswerWhenIdle(look);
    return ShowRequest("Kestledesk Screen", body, first, second);
  }
};

TEST_F(SimpleRequestTest, AnswersOneForTheFirstButtonAndTwoForTheSecond) {
  EXPECT_EQ(Ask("Body", "OK", "Cancel", [](TSimpleRequest& r) { return r.btnOk; }), 1);
  EXPECT_EQ(Ask("Body", "OK", "Cancel", [](TSimpleRequest& r) { return r.btnCancel; }), 2);
  EXPECT_EQ(RequesterCount(), 0) << "each requester is freed after its answer";
}

TEST_F(SimpleRequestTest, HeightFollowsTheBodyLines) {
  struct Case {
    std::string Body;
    int Lines;
  };
  const std::string longLine(40, 'x');
  // One line; three lines split by CRLF; an empty middle line, which still counts as a line; three
  // 40-character words that wrap into three lines at the width of 313.
  for (const Case& c : std::vector<Case>{
           {"Short", 1},
           {"First line\r\nSecond line\r\nThird line", 3},
           {"Kestledesk 0.05\r\n\r\nWritten by someone", 3},
           {longLine + " " + longLine + " " + longLine, 3}}) {
    SCOPED_TRACE(c.Body);
    Ask(c.Body, "OK", "Cancel", [&c](TSimpleRequest& r) {
      // With a 16-pixel line and three lines: text 48, frame 88, buttons at 32 + 88 + 10 = 130,
      // window 48 + 127 = 175. This leaves 25 for the buttons' height.
      const int line = r.bodytxt->Font().TextHeight();
      // Frame = text + 40 from its top at 32; buttons 10 below it; window 20 below them.
      EXPECT_EQ(r.bodytxt->Width(), 313);
      EXPECT_EQ(r.bodytxt->Height(), c.Lines * line);
      EXPECT_EQ(r.bodyborder->Height(), c.Lines * line + 40);
      EXPECT_EQ(r.btnOk->Top(), 32 + c.Lines * line + 40 + 10);
      EXPECT_EQ(r.btnCancel->Top(), r.btnOk->Top());
      EXPECT_EQ(r.Height(), c.Lines * line + 127);
      EXPECT_EQ(r.Width(), 356);
      EXPECT_EQ(r.btnOk->Left(), 16);
      EXPECT_EQ(r.btnCancel->Left(), 272);
      EXPECT_EQ(r.Left(), 0);
      EXPECT_EQ(r.Top(), 0);
      EXPECT_EQ(r.titlebar->Caption(), "Kestledesk Screen");
      return r.btnOk;
    });
  }
}

TEST_F(SimpleRequestTest, LoneButtonIsCentred) {
  EXPECT_EQ(Ask("Kestledesk 0.05", "Ok", "",
                [](TSimpleRequest& r) {
                  EXPECT_FALSE(r.btnCancel->Visible());
                  EXPECT_TRUE(r.btnOk->Visible());
                  EXPECT_EQ(r.btnOk->Left(), 141);
                  EXPECT_EQ(r.btnOk->Caption(), "Ok");
                  return r.btnOk;
                }),
            1);
}

// Closing the window without pressing a button gives the same answer as Cancel.
TEST_F(SimpleRequestTest, ClosingTheWindowAnswersTwo) {
  screen->WhenIdle([this] {
    TSimpleRequest* r = OpenRequester();
    ASSERT_NE(r, nullptr);
    r->Close();
  });
  EXPECT_EQ(ShowRequest("Title", "Body", "OK", "Cancel"), 2);
}

TEST_F(SimpleRequestTest, WithTheFullMenuEnterIsTheFirstButtonAndEscapeCancels) {
  struct Case {
    bool FullMenu;
    const char* Second;
    int Key;
    int Answer;
  };
  // Without the full menu the keys do nothing and the first button answers after them.
  const Case cases[] = {
      {true, "Cancel", tk::VK_RETURN, 1}, {true, "Cancel", tk::VK_ESCAPE, 2},
      {true, "", tk::VK_RETURN, 1},       {true, "", tk::VK_ESCAPE, 2},
      {false, "Cancel", tk::VK_ESCAPE, 1}, {false, "Cancel", tk::VK_RETURN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Key) + (c.FullMenu ? " full menu" : "") + " second '" +
                 c.Second + "'");
    // The switch is set before each request, so every case sees its own menu setting.
    DesktopPrefs.FullMenu = c.FullMenu;
    screen->WhenIdle([this, &c] {
      // asked is tested again in the nested callback, so the click on the first button happens
      // only when the key left the requester standing.
      const tk::Ref<TSimpleRequest> asked(OpenRequester());
      ASSERT_TRUE(asked);
      screen->PressKey(c.Key);
      // A requester the key did not answer is answered with its first button.
      screen->WhenIdle([this, asked] {
        if (asked) ClickOn(asked->btnOk);
      });
    });
    EXPECT_EQ(ShowRequest("Title", "Body", "OK", c.Second), c.Answer);
  }
}

TEST_F(SimpleRequestTest, OtherWindowsStayUsableWhileItWaits) {
  // The click at 600,450 hits the middle of this form. It is queued before the answer, so it lands
  // while ShowRequest waits.
  tk::Form* other = app->CreateForm<tk::Form>();
  other->SetBounds(500, 400, 200, 100);
  other->Show();
  int clicks = 0;
  other->OnClick = [&](tk::Control*) { ++clicks; };
  screen->WhenIdle([this] { screen->Click(600, 450); });
  AnswerWhenIdle([](TSimpleRequest& r) { return r.btnCancel; });
  EXPECT_EQ(ShowRequest("Title", "Body", "OK", "Cancel"), 2);
  EXPECT_EQ(clicks, 1);
}

// The first idle callback clicks the other form, and its OnClick opens a second ShowRequest. The
// later callbacks run inside that inner loop.
TEST_F(SimpleRequestTest, RequestersOpenTogetherEachGetTheirOwnAnswer) {
  // The first requester is answered while the second, opened from a click meanwhile, still
  // waits: each call returns its own answer and frees its own requester.
  int inner = 0;
  tk::Form* other = app->CreateForm<tk::Form>();
  other->SetBounds(500, 400, 200, 100);
  other->Show();
  other->OnClick = [&](tk::Control*) {
    inner = ShowRequest("Second", "Second body", "Yes", "No");
    // After the inner call returns, only the first requester is left, because its own call has not
    // returned yet.
    EXPECT_EQ(RequesterCount(), 1);
  };
  screen->WhenIdle([this] { screen->Click(600, 450); });
  screen->WhenIdle([this] {
    const std::vector<TSimpleRequest*> open = OpenRequesters();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->titlebar->Caption(), "First");
    // Both open at the top-left corner; the first is moved out from under the second.
    open[0]->SetLeft(400);
    ClickOn(open[0]->btnOk);
  });
  screen->WhenIdle([this] {
    // The first one stays until its own call returns.
    const std::vector<TSimpleRequest*> open = OpenRequesters();
    ASSERT_EQ(open.size(), 2u);
    // The first requester's result is already 1, but it stays open: its ShowRequest lies lower on
    // the stack and returns only after the inner call.
    EXPECT_EQ(open[0]->ModalResult(), 1);
    EXPECT_EQ(open[1]->titlebar->Caption(), "Second");
    ClickOn(open[1]->btnCancel);
  });
  EXPECT_EQ(ShowRequest("First", "First body", "OK", "Cancel"), 1);
  EXPECT_EQ(inner, 2);
  EXPECT_EQ(RequesterCount(), 0);
}

TEST_F(SimpleRequestTest, RequesterFreedWhileWaitingAnswersTwo) {
  screen->WhenIdle([this] {
    TSimpleRequest* r = OpenRequester();
    ASSERT_NE(r, nullptr);
    // Freeing the requester while its call waits answers 2, as Cancel does.
    r->Free();
  });
  EXPECT_EQ(ShowRequest("Title", "Body", "OK", "Cancel"), 2);
}

TEST_F(SimpleRequestTest, QuitQuestionAndAbout) {
  AnswerWhenIdle([](TSimpleRequest& r) {
    EXPECT_EQ(r.titlebar->Caption(), "Kestledesk Screen");
    EXPECT_EQ(r.bodytxt->Caption(), "Do you really want to quit Kestledesk?");
    EXPECT_EQ(r.btnOk->Caption(), "OK");
    EXPECT_EQ(r.btnCancel->Caption(), "Cancel");
    return r.btnOk;
  });
  // AskQuit gives true for OK and false for Cancel.
  EXPECT_TRUE(AskQuit());
  AnswerWhenIdle([](TSimpleRequest& r) { return r.btnCancel; });
  EXPECT_FALSE(AskQuit());

  AnswerWhenIdle([](TSimpleRequest& r) {
    EXPECT_EQ(r.titlebar->Caption(), "Kestledesk Screen");
    EXPECT_EQ(r.bodytxt->Lines(),
              (std::vector<std::string>{"Kestledesk 0.05", "", std::string(AboutCredit)}));
    EXPECT_FALSE(r.btnCancel->Visible());
    EXPECT_EQ(r.btnOk->Caption(), "Ok");
    return r.btnOk;
  });
  ShowAbout();
  EXPECT_EQ(RequesterCount(), 0);
}

TEST_F(SimpleRequestTest, MovedByItsTitleBarAndRecolouredOnActivation) {
  tk::Form* other = app->CreateForm<tk::Form>();
  other->SetBounds(500, 400, 200, 100);
  other->Show();
  screen->WhenIdle([this] {
    TSimpleRequest* r = OpenRequester();
    ASSERT_NE(r, nullptr);
    // y 10 falls in the title bar and y 25 in the client area. The drag from 100,10 to 160,50
    // moves the requester by 60,40 from 0,0.
    EXPECT_EQ(r->NCHitTest({100, 10}), tk::HitTest::Caption);
    EXPECT_EQ(r->NCHitTest({100, 25}), tk::HitTest::Client);
    EXPECT_EQ(r->titlebar->Color(), 0xBB8866);
    screen->Drag({100, 10}, {160, 50});
  });
  screen->WhenIdle([this] {
    TSimpleRequest* r = OpenRequester();
    EXPECT_EQ(r->Left(), 60);
    EXPECT_EQ(r->Top(), 40);
    // Clicking the other form takes the activation from the requester, so its chrome turns grey.
    screen->Click(600, 450);
  });
  screen->WhenIdle([this] {
    TSimpleRequest* r = OpenRequester();
    EXPECT_FALSE(r->Active());
    for (TAPanel* chrome : {r->titlebar, r->APanel1, r->APanel2, r->APanel3})
      EXPECT_EQ(chrome->Color(), 0xAAAAAA) << chrome->Name;
    EXPECT_EQ(r->btnOk->Color(), 0xAAAAAA);
    ClickOn(r->btnOk);
  });
  EXPECT_EQ(ShowRequest("Title", "Body", "OK", "Cancel"), 1);
}

TEST_F(SimpleRequestTest, RendersForLooking) {
  screen->WhenIdle([this] {
    TSimpleRequest* r = OpenRequester();
    ASSERT_NE(r, nullptr);
    app->PaintAll();
    const tk::Bitmap& picture = r->Picture();
    // Chrome blue at the title's right end and in the borders; the requester's own grey
    // between the frame and the border; the recessed frame's dark top-left line.
    EXPECT_EQ(picture.Pixel(350, 10), 0xBB8866);
    EXPECT_EQ(picture.Pixel(1, 100), 0xBB8866);
    EXPECT_EQ(picture.Pixel(354, 100), 0xBB8866);
    EXPECT_EQ(picture.Pixel(10, 100), 0xD3D3D3);
    EXPECT_EQ(picture.Pixel(16, 60), tk::clBlack);
    kdtest::SaveForLooking(picture, "about");
    ClickOn(r->btnOk);
  });
  ShowAbout();
}

}  // namespace
