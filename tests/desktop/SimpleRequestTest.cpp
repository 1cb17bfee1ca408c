#include "desktop/messagebox1.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DesktopMachine.h"
#include "toolkit/Application.h"

namespace {

class SimpleRequestTest : public kdtest::DesktopMachine {
 protected:
  TSimpleRequest* OpenRequester() const {
    for (tk::Form* form : app->Forms())
      if (auto* r = dynamic_cast<TSimpleRequest*>(form); r != nullptr && r->Visible()) return r;
    return nullptr;
  }

  // Asks, and once the requester stands runs look on it and then answer (a click position).
  int Ask(const std::string& body, const std::string& first, const std::string& second,
          const std::function<tk::Control*(TSimpleRequest&)>& look) {
    screen->WhenIdle([this, look] {
      TSimpleRequest* r = OpenRequester();
      ASSERT_NE(r, nullptr);
      tk::Control* button = look(*r);
      const tk::Point p = button->ClientToScreen({10, 10});
      screen->Click(p.X, p.Y);
    });
    return ShowRequest("Kestledesk Screen", body, first, second);
  }
};

TEST_F(SimpleRequestTest, AnswersOneForTheFirstButtonAndTwoForTheSecond) {
  EXPECT_EQ(Ask("Do you really want to quit Kestledesk?", "OK", "Cancel",
                [](TSimpleRequest& r) { return r.btnOk; }),
            1);
  EXPECT_EQ(Ask("Do you really want to quit Kestledesk?", "OK", "Cancel",
                [](TSimpleRequest& r) { return r.btnCancel; }),
            2);
  EXPECT_EQ(OpenRequester(), nullptr) << "each requester is freed after its answer";
}

TEST_F(SimpleRequestTest, LayoutFollowsTheBodyText) {
  int oneLine = 0;
  int threeLines = 0;
  for (const auto& [body, height] :
       {std::pair<std::string, int*>{"Short", &oneLine},
        std::pair<std::string, int*>{"First line\r\nSecond line\r\nThird line", &threeLines}}) {
    Ask(body, "OK", "Cancel", [&, out = height](TSimpleRequest& r) {
      const int text = r.bodytxt->Height();
      EXPECT_EQ(r.bodytxt->Width(), 313);
      EXPECT_EQ(r.bodyborder->Height(), text + 40);
      EXPECT_EQ(r.btnOk->Top(), 32 + text + 40 + 10);
      EXPECT_EQ(r.btnCancel->Top(), r.btnOk->Top());
      EXPECT_EQ(r.Height(), r.btnCancel->Top() + 25 + 20);
      EXPECT_EQ(r.Left(), 0);
      EXPECT_EQ(r.Top(), 0);
      EXPECT_EQ(r.titlebar->Caption(), "Kestledesk Screen");
      *out = r.Height();
      return r.btnOk;
    });
  }
  EXPECT_GT(threeLines, oneLine);
}

TEST_F(SimpleRequestTest, LongLinesWrapWithinTheBody) {
  const std::string longLine(40, 'x');
  Ask(longLine + " " + longLine + " " + longLine, "OK", "", [](TSimpleRequest& r) {
    EXPECT_GT(r.bodytxt->Lines().size(), 1u);
    EXPECT_EQ(r.bodytxt->Width(), 313);
    return r.btnOk;
  });
}

TEST_F(SimpleRequestTest, LoneButtonIsCentred) {
  EXPECT_EQ(Ask("Kestledesk 0.05", "Ok", "", [](TSimpleRequest& r) {
              EXPECT_FALSE(r.btnCancel->Visible());
              EXPECT_TRUE(r.btnOk->Visible());
              EXPECT_EQ(r.btnOk->Left(), 141);
              EXPECT_EQ(r.btnOk->Caption(), "Ok");
              return r.btnOk;
            }),
            1);
}

TEST_F(SimpleRequestTest, ClosingTheWindowAnswersTwo) {
  screen->WhenIdle([this] {
    TSimpleRequest* r = OpenRequester();
    ASSERT_NE(r, nullptr);
    r->Close();
  });
  EXPECT_EQ(ShowRequest("Title", "Body", "OK", "Cancel"), 2);
}

TEST_F(SimpleRequestTest, OtherWindowsStayUsableWhileItWaits) {
  tk::Form* other = app->CreateForm<tk::Form>();
  other->SetBounds(500, 400, 200, 100);
  other->Show();
  int clicks = 0;
  other->OnClick = [&](tk::Control*) { ++clicks; };
  screen->WhenIdle([this] { screen->Click(600, 450); });
  screen->WhenIdle([this] {
    TSimpleRequest* r = OpenRequester();
    ASSERT_NE(r, nullptr);
    const tk::Point p = r->btnCancel->ClientToScreen({5, 5});
    screen->Click(p.X, p.Y);
  });
  EXPECT_EQ(ShowRequest("Title", "Body", "OK", "Cancel"), 2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
