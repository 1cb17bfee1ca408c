/*
 * Checks the identity and title that each form's headless window carries. The identity holds the
 * form's ClassName, the application's ProgramName, the window type and an owner window. The tests
 * vary the form subclass, set WindowType in a constructor, and change which form is active before
 * a dialog is shown, to see which window the dialog belongs to. The title starts as the form's
 * caption, but once a title control is set it follows only that control's caption.
 */
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/Label.h"

namespace {

using Type = tk::WindowIdentity::Type;

class DrawerForm : public tk::Form {
 public:
  using tk::Form::Form;
  std::string ClassName() const override { return "TDrawerForm"; }
};

class QuestionForm : public tk::Form {
 public:
  // WindowType is set in the constructor, so it is already Dialog by the time ShowForm shows the
  // form.
  explicit QuestionForm(tk::Component* owner) : tk::Form(owner) { WindowType = Type::Dialog; }
  std::string ClassName() const override { return "TQuestionForm"; }
};

// Both helpers cast the native handle to HeadlessWindow, which holds only under the headless
// fixture.
const tk::WindowIdentity& IdentityOf(const tk::Form* form) {
  return static_cast<const tk::HeadlessWindow*>(form->Native())->Identity();
}

const std::string& TitleOf(const tk::Form* form) {
  return static_cast<const tk::HeadlessWindow*>(form->Native())->Title();
}

class FormIdentityTest : public HeadlessTest {
 protected:
  // This is set in the fixture's constructor, before any test shows a form, so every identity
  // carries "Program".
  FormIdentityTest() { app->ProgramName = "Program"; }
};

TEST_F(FormIdentityTest, AWindowCarriesItsFormsClassAndTheProgram) {
  auto* main = ShowForm(0, 0, 200, 100, "Main");
  auto* drawer = ShowForm<DrawerForm>(50, 50, 200, 100, "Drawer");
  EXPECT_EQ(IdentityOf(main), (tk::WindowIdentity{"TForm", "Program", Type::Normal, nullptr}));
  EXPECT_EQ(IdentityOf(drawer),
            (tk::WindowIdentity{"TDrawerForm", "Program", Type::Normal, nullptr}));
}

TEST_F(FormIdentityTest, ADialogBelongsToTheFormActiveWhenItIsShown) {
  ShowForm(0, 0, 200, 100, "Main");
  auto* drawer = ShowForm<DrawerForm>(50, 50, 200, 100, "Drawer");
  // The drawer must be the active form here, because the dialog's expected owner is whichever form
  // is active when the dialog is shown.
  ASSERT_EQ(app->ActiveForm(), drawer);
  auto* question = ShowForm<QuestionForm>(80, 80, 100, 60, "Question");
  EXPECT_EQ(IdentityOf(question),
            (tk::WindowIdentity{"TQuestionForm", "Program", Type::Dialog, drawer->Native()}));
}

TEST_F(FormIdentityTest, ADialogWithoutAnActiveFormBelongsToTheMainForm) {
  auto* main = ShowForm(0, 0, 200, 100, "Main");
  auto* drawer = ShowForm<DrawerForm>(50, 50, 200, 100, "Drawer");
  drawer->Hide();
  // The drawer is hidden and no form is active, so the dialog's ownership falls back to the main
  // form.
  app->SetActiveForm(nullptr);
  auto* question = ShowForm<QuestionForm>(80, 80, 100, 60, "Question");
  EXPECT_EQ(IdentityOf(question).Owner, main->Native());
}

TEST_F(FormIdentityTest, TheErrorBoxIsADialogOfTheActiveForm) {
  auto* main = ShowForm(0, 0, 200, 100, "Main");
  tk::Owned<tk::ErrorBox> box = tk::Make<tk::ErrorBox>("Broken");
  box->Show();
  EXPECT_EQ(IdentityOf(box.get()),
            (tk::WindowIdentity{"TErrorBox", "Program", Type::Dialog, main->Native()}));
}

TEST_F(FormIdentityTest, TheTitleFollowsTheTitleControlOnceThereIsOne) {
  auto* form = ShowForm(0, 0, 200, 100, "Designed caption");
  EXPECT_EQ(TitleOf(form), "Designed caption");
  auto* title = tk::New<tk::Label>(form);
  title->SetParent(form);
  title->SetCaption("Work: 10% full");
  auto* other = tk::New<tk::Label>(form);
  other->SetParent(form);
  form->SetTitleControl(title);
  EXPECT_EQ(TitleOf(form), "Work: 10% full");
  title->SetCaption("Work: 11% full");
  // Once a title control is set, neither another label's caption nor the form's own caption may
  // replace the title.
  other->SetCaption("not the title");
  form->SetCaption("still not the title");
  EXPECT_EQ(TitleOf(form), "Work: 11% full");
}

}  // namespace
