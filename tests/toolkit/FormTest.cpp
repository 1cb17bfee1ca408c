/*
 * Exercises forms on the headless screen: the application's list of forms, modal loops, closing,
 * dragging and sizing by hit-test results, activation order, click pass-through, positioning and
 * key preview. ShowModal runs a nested message loop, so any step that must happen while the loop
 * runs is queued beforehand with screen->WhenIdle, in the order the test needs. Such a step ends
 * the loop by setting a modal result or by releasing the form. After screen input such as Click,
 * Drag, Press or Type, the tests call app->ProcessMessages before checking the effects.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "toolkit/Canvas.h"
#include "toolkit/Edit.h"

using namespace tk;

namespace {

// A form whose top 20 rows are its title and whose bottom-right 10 x 10 corner sizes it.
class TitledForm : public Form {
 public:
  using Form::Form;
  // Converts the screen point to client coordinates. The top 20 rows report as caption and the
  // bottom-right 10 x 10 square as the sizing corner; every other point is client.
  tk::HitTest NCHitTest(Point screen) override {
    const Point p = ScreenToClient(screen);
    if (p.Y < 20) return HitTest::Caption;
    if (p.X >= Width() - 10 && p.Y >= Height() - 10) return HitTest::BottomRight;
    return HitTest::Client;
  }
};

using FormTest = HeadlessTest;

// Every form is listed in creation order, whether shown or merely made and held by Owned. The
// first form becomes the main form, and Free removes a form from the list at once.
TEST_F(FormTest, FormsListInCreationOrderAndLeaveItWhenFreed) {
  Form* a = ShowForm(0, 0, 100, 100, "A");
  Form* b = ShowForm(0, 0, 100, 100, "B");
  Owned<Form> c = Make<Form>();
  EXPECT_EQ(app->Forms(), (std::vector<Form*>{a, b, c.get()}));
  EXPECT_EQ(app->MainForm(), a);
  b->Free();
  EXPECT_EQ(app->Forms(), (std::vector<Form*>{a, c.get()}));
}

// While the dialog's nested loop runs, the main form is disabled, so the click on its probe must
// not be recorded. Clicking ok sets mrOk, which ends the loop and becomes ShowModal's result.
// Afterwards the dialog is hidden and the main form is enabled and active again.
TEST_F(FormTest, ShowModalRunsANestedLoopUntilTheModalResult) {
  Form* main = ShowForm(0, 0, 300, 300, "Main");
  std::vector<std::string> log;
  auto* mainProbe = New<GraphicControl>(main);
  mainProbe->Name = "mainprobe";
  mainProbe->SetParent(main);
  mainProbe->SetBounds(0, 50, 100, 100);
  RecordMouse(mainProbe, log);

  Owned<Form> dialog = Make<Form>();
  dialog->SetBounds(400, 100, 200, 100);
  auto* ok = New<GraphicControl>(dialog.get());
  ok->SetParent(dialog.get());
  ok->SetBounds(10, 10, 50, 20);
  ok->OnClick = [&](Control*) { dialog->SetModalResult(mrOk); };

  screen->WhenIdle([&] {
    EXPECT_TRUE(dialog->Visible());
    EXPECT_TRUE(dialog->Active());
    EXPECT_FALSE(main->Enabled());
    screen->Click(At(mainProbe, 5, 5).X, At(mainProbe, 5, 5).Y);  // the main form is disabled
  });
  screen->WhenIdle([&] { screen->Click(At(ok, 5, 5).X, At(ok, 5, 5).Y); });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(dialog->Visible());
  EXPECT_TRUE(main->Enabled());
  EXPECT_TRUE(main->Active());
  EXPECT_EQ(app->ActiveForm(), main);
}

TEST_F(FormTest, AFormBehindAModalFormOfferedTheActivationHandsItToTheModalForm) {
  Form* main = ShowForm(0, 0, 300, 300, "Main");
  Owned<Form> outer = Make<Form>();
  outer->SetBounds(320, 0, 200, 100);
  Owned<Form> inner;  // made once the outer form runs, which disables every form there is
  std::vector<std::string> log;
  main->OnActivate = [&](Control*) { log.push_back("main active"); };
  // A window manager gives the focus to a form the user clicked behind the modal forms.
  auto offer = [&](Form* behind) {
    screen->Activate(static_cast<HeadlessWindow*>(behind->Native()));
    app->ProcessMessages();
    EXPECT_FALSE(behind->Active()) << behind->Name;
    EXPECT_TRUE(inner->Active());
    EXPECT_EQ(app->ActiveForm(), inner.get());
    EXPECT_EQ(screen->ActiveWindow(), inner->Native());
    EXPECT_EQ(screen->Stack().back(), inner->Native()) << "the modal form comes to the front";
  };
  // The outer loop's first idle step makes the inner form, queues two more steps and then enters
  // the inner loop. The first queued step offers both background forms for activation and then
  // ends the inner form; the second ends the outer one.
  screen->WhenIdle([&] {
    inner = Make<Form>();
    inner->SetBounds(320, 200, 200, 100);
    screen->WhenIdle([&] {
      offer(main);
      offer(outer.get());
      inner->SetModalResult(mrOk);
    });
    screen->WhenIdle([&] { outer->SetModalResult(mrOk); });
    inner->ShowModal();
  });
  outer->ShowModal();
  // The main form's OnActivate fires exactly once despite the two offers, and only after both
  // modal forms have closed.
  EXPECT_EQ(log, (std::vector<std::string>{"main active"})) << "only when the modal forms closed";
  EXPECT_TRUE(main->Active());
}

TEST_F(FormTest, CloseQueryCanRefuseTheModalResult) {
  Owned<Form> dialog = Make<Form>();
  dialog->SetBounds(0, 0, 100, 100);
  int asked = 0;
  // The first query (asked 1) refuses and the second (asked 2) accepts, so asked ending at 2 also
  // proves each attempt asks exactly once.
  dialog->OnCloseQuery = [&](Control*, bool& canClose) { canClose = ++asked > 1; };
  screen->WhenIdle([&] { dialog->SetModalResult(mrCancel); });
  screen->WhenIdle([&] {
    // The refused SetModalResult leaves ModalResult at mrNone. Close then asks again, is accepted,
    // and ends the loop with mrCancel.
    EXPECT_EQ(dialog->ModalResult(), mrNone);
    dialog->Close();
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
}

TEST_F(FormTest, AModalFormFreedMeanwhileEndsItsLoop) {
  Form* dialog = app->CreateForm<Form>();
  dialog->SetBounds(0, 0, 100, 100);
  // Releasing the form inside its own modal loop ends the loop with mrCancel, and once the form is
  // freed no form is left in the list.
  screen->WhenIdle([&] { dialog->Release(); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(app->Forms().size(), 0u);
}

TEST_F(FormTest, CloseHidesOrFreesAndClosingTheMainFormEndsTheProgram) {
  Form* main = ShowForm(0, 0, 100, 100, "Main");
  Form* other = ShowForm(0, 0, 100, 100, "Other");
  // By default Close only hides the form. With caFree the form is released, which keeps it listed
  // until pending messages are processed.
  other->Close();
  EXPECT_FALSE(other->Visible());
  EXPECT_FALSE(app->Terminated());
  other->OnClose = [](Control*, TCloseAction& action) { action = caFree; };
  other->Show();
  other->Close();
  EXPECT_EQ(app->Forms().size(), 2u);  // released: freed after the current message
  app->ProcessMessages();
  EXPECT_EQ(app->Forms(), std::vector<Form*>{main});
  // An OnCloseQuery that refuses keeps the program running; after the handler is cleared, the next
  // Close ends the program.
  main->OnCloseQuery = [](Control*, bool& canClose) { canClose = false; };
  main->Close();
  EXPECT_FALSE(app->Terminated());
  main->OnCloseQuery = nullptr;
  main->Close();
  EXPECT_TRUE(app->Terminated());
}

TEST_F(FormTest, DraggingTheCaptionMovesTheForm) {
  auto* form = ShowForm<TitledForm>(100, 100, 300, 200);
  // The press at (150, 110) is 10 rows into the form, inside the 20-row caption. The drag
  // therefore moves the form by (50, 30) to (150, 130) without resizing it.
  screen->Drag({150, 110}, {200, 140}, 3);
  app->ProcessMessages();
  EXPECT_EQ(form->BoundsRect(), Rect::FromSize(150, 130, 300, 200));
}

TEST_F(FormTest, TheCornerSizesDownToTheMinimumAndAnchorsFollow) {
  auto* form = ShowForm<TitledForm>(100, 100, 300, 200);
  form->Constraints = {200, 100};
  form->SetBounds(100, 100, 300, 200);
  auto* gadget = New<GraphicControl>(form);
  gadget->SetParent(form);
  // Anchored right and bottom, the gadget keeps 10 pixels to the form's right edge (300 - 290) and
  // bottom edge (200 - 190).
  gadget->SetBounds(270, 170, 20, 20);
  gadget->SetAnchors({akRight, akBottom});
  // The press at (395, 295) is inside the 10 x 10 corner. A drag of (-245, -175) would leave 55 x
  // 25, so the form stops at its 200 x 100 minimum. The gadget moves to 200 - 30 = 170 and 100 -
  // 30 = 70.
  screen->Drag({395, 295}, {150, 120}, 4);
  app->ProcessMessages();
  EXPECT_EQ(form->BoundsRect(), Rect::FromSize(100, 100, 200, 100));
  EXPECT_EQ(gadget->BoundsRect(), Rect::FromSize(170, 70, 20, 20));
  // The corner of the 200 x 100 form now lies at (295, 195). A drag of (50, 20) gives 250 x 120,
  // and the gadget follows to 220, 90.
  screen->Drag({295, 195}, {345, 215}, 2);
  app->ProcessMessages();
  EXPECT_EQ(form->BoundsRect(), Rect::FromSize(100, 100, 250, 120));
  EXPECT_EQ(gadget->BoundsRect(), Rect::FromSize(220, 90, 20, 20));
  form->SetBounds(100, 100, 10, 10);  // the program is held to the minimum too
  EXPECT_EQ(form->BoundsRect(), Rect::FromSize(100, 100, 200, 100));
}

// Showing A activates it; showing B deactivates A and activates B. The click lands where only A
// lies, so B is deactivated and A activated before A receives the press. A is also raised over B.
TEST_F(FormTest, ActivationFollowsClicksBetweenForms) {
  std::vector<std::string> log;
  auto track = [&](Form* f) {
    f->OnActivate = [&log](Control* c) { log.push_back(c->Name + " active"); };
    f->OnDeactivate = [&log](Control* c) { log.push_back(c->Name + " inactive"); };
  };
  Form* a = app->CreateForm<Form>();
  a->Name = "A";
  a->SetBounds(0, 0, 200, 200);
  track(a);
  Form* b = app->CreateForm<Form>();
  b->Name = "B";
  b->SetBounds(100, 100, 200, 200);
  track(b);
  a->Show();
  b->Show();
  a->OnMouseDown = [&](Control*, TMouseButton, TShiftState, int, int) { log.push_back("A down"); };
  screen->Click(50, 50);  // only A is there
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"A active", "A inactive", "B active", "B inactive",
                                           "A active", "A down"}));
  EXPECT_EQ(screen->WindowAt({150, 150}), a->Native());  // A is raised over B
  EXPECT_TRUE(a->Active());
  EXPECT_FALSE(b->Active());
}

TEST_F(FormTest, TransparentHitTestPassesThePressToTheFormBelow) {
  class Glass : public Form {
   public:
    using Form::Form;
    // Returning Transparent passes every press on this form to whatever lies beneath it.
    tk::HitTest NCHitTest(Point) override { return HitTest::Transparent; }
  };
  std::vector<std::string> log;
  Form* below = ShowForm(0, 0, 200, 200, "below");
  below->OnMouseDown = [&](Control*, TMouseButton, TShiftState, int x, int y) {
    log.push_back("below " + std::to_string(x) + "," + std::to_string(y));
  };
  Glass* glass = ShowForm<Glass>(50, 50, 100, 100, "glass");
  glass->OnMouseDown = [&](Control*, TMouseButton, TShiftState, int, int) { log.push_back("glass"); };
  screen->Click(60, 70);
  app->ProcessMessages();
  // The form below starts at (0, 0), so its client coordinates equal the screen's: the press
  // arrives as 60,70, and the glass form gets nothing.
  EXPECT_EQ(log, std::vector<std::string>{"below 60,70"});
}

// The centred position is taken when the form is shown, not when Position is set. On the 800 x 600
// screen, (800 - 301) / 2 and (600 - 101) / 2 both truncate 249.5 to 249.
TEST_F(FormTest, ScreenCentredPositionIsTakenWhenShown) {
  Form* form = app->CreateForm<Form>();
  form->SetBounds(0, 0, 301, 101);
  form->Position = poScreenCenter;
  form->Show();
  EXPECT_EQ(form->Left(), (800 - 301) / 2);
  EXPECT_EQ(form->Top(), (600 - 101) / 2);
}

// OnShow runs while the window is not yet on the screen's stack, and the bounds it sets are the
// ones the window appears with.
TEST_F(FormTest, OnShowRunsBeforeTheFormAppears) {
  Form* form = app->CreateForm<Form>();
  form->OnShow = [&](Control*) {
    EXPECT_EQ(screen->Stack().size(), 0u);
    form->SetBounds(10, 20, 30, 40);
  };
  form->Show();
  ASSERT_EQ(screen->Stack().size(), 1u);
  EXPECT_EQ(screen->Stack().front()->Bounds(), Rect::FromSize(10, 20, 30, 40));
}

}  // namespace

namespace {

// The picker opens modally inside OnMouseDown while the press is still held. The release queued
// during the modal loop reaches no control. The picker closes with mrOk, logged as 1, and the main
// form is enabled again afterwards.
TEST_F(FormTest, AModalFormOpenedByAPressTakesTheMouseFromThePressedControl) {
  Form* main = ShowForm(0, 0, 300, 300, "Main");
  std::vector<std::string> log;
  auto* button = New<GraphicControl>(main);
  button->Name = "button";
  button->SetParent(main);
  button->SetBounds(10, 10, 50, 20);
  Owned<Form> picker = Make<Form>();
  picker->SetBounds(400, 100, 100, 100);
  button->OnMouseDown = [&](Control*, TMouseButton, TShiftState, int, int) {
    log.push_back("down");
    // Only the first press opens the picker; later presses just log.
    if (log.size() > 1) return;
    screen->WhenIdle([&] { screen->Release(); });  // the release reaches no one
    screen->WhenIdle([&] { picker->SetModalResult(mrOk); });
    log.push_back("modal " + std::to_string(picker->ShowModal()));
  };
  button->OnMouseUp = [&](Control*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
  button->OnClick = [&](Control*) { log.push_back("click"); };
  const Point p = At(button, 5, 5);
  screen->MoveTo(p.X, p.Y);
  screen->Press();
  app->ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "modal 1"}));
  EXPECT_TRUE(main->Enabled());
  // The next click is an ordinary click.
  Click(button, 5, 5);
  // A later click is an ordinary one, logged in the order down, click, up.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "modal 1", "down", "click", "up"}));
}

TEST_F(FormTest, KeyPreviewLetsTheFormSeeKeysFirst) {
  Form* form = ShowForm(0, 0, 300, 300);
  auto* edit = New<Edit>(form);
  edit->SetParent(form);
  edit->SetFocus();
  // With KeyPreview, the form's OnKeyPress sees each key before the focused edit does. Setting the
  // key to 0 swallows it, so 'x' never reaches the edit.
  form->KeyPreview = true;
  std::string seen;
  form->OnKeyPress = [&](Control*, char32_t& key) {
    seen += static_cast<char>(key);
    if (key == 'x') key = 0;
  };
  screen->Type("axb");
  app->ProcessMessages();
  EXPECT_EQ(seen, "axb");
  EXPECT_EQ(edit->Text(), "ab");
}

TEST_F(FormTest, AFormSizedInStepsIsDrawnAndShownWholeAtItsFinalSize) {
  Form* form = ShowForm(10, 10, 100, 80);
  form->SetColor(clRed);
  app->ProcessMessages();
  // Height and width change in two separate steps, with no message processing in between.
  form->SetHeight(300);
  form->SetWidth(400);
  // Drawing outside a paint reaches every part of the new size at once.
  auto* probe = New<GraphicControl>(form);
  probe->SetParent(form);
  probe->SetBounds(390, 290, 10, 10);
  probe->Canvas().Brush.Color = clBlue;
  probe->Canvas().FillRect({0, 0, 10, 10});
  // The probe's fill at (390, 290) plus the offset (5, 5) appears in the form's picture straight
  // away, so the picture already has its full 400 x 300 size.
  EXPECT_EQ(form->Picture().Pixel(395, 295), clBlue);
  app->ProcessMessages();
  ASSERT_EQ(form->Picture().Width(), 400);
  ASSERT_EQ(form->Picture().Height(), 300);
  // After processing, four points, including three far corners, are red both in the picture and on
  // the captured screen, where the form sits at (10, 10).
  const Bitmap shown = screen->CaptureScreen();
  for (const Point p : {Point{0, 0}, Point{399, 0}, Point{0, 299}, Point{380, 280}}) {
    EXPECT_EQ(form->Picture().Pixel(p.X, p.Y), clRed) << p.X << "," << p.Y;
    EXPECT_EQ(shown.Pixel(10 + p.X, 10 + p.Y), clRed) << p.X << "," << p.Y;
  }
}

}  // namespace
