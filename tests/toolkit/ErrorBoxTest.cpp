// The error box keeps to the screen whatever the message: long words are cut, too many lines
// are left out, and OK can always be reached.

#include <gtest/gtest.h>

#include <string>

#include "HeadlessFixture.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/TextWrap.h"

namespace {

using tk::ErrorBox;

class ErrorBoxTest : public HeadlessTest {
 protected:
  // The whole box and its OK button lie on the 800 x 600 screen.
  void ExpectOnTheScreen(const ErrorBox& box) {
    const tk::Rect screenRect{0, 0, 800, 600};
    EXPECT_EQ(box.BoundsRect().Intersect(screenRect), box.BoundsRect()) << "the box leaves the screen";
    const tk::Rect ok = box.ButtonRect().Offset(box.Left(), box.Top());
    EXPECT_EQ(ok.Intersect(screenRect), ok) << "OK is off the screen";
  }
};

TEST_F(ErrorBoxTest, ALongUnbrokenValueIsCutIntoLinesThatFit) {
  for (const int length : {300, 3000}) {
    SCOPED_TRACE(length);
    const std::string message =
        "'" + std::string(static_cast<size_t>(length), 'X') + "'_is_not_a_valid_integer_value";
    tk::Owned<ErrorBox> box = tk::Make<ErrorBox>(message);
    box->Show();
    ExpectOnTheScreen(*box);
    std::string joined;
    for (const std::string& line : box->Lines()) {
      EXPECT_LE(box->Font().TextWidth(line), 400);
      joined += line;
    }
    // What is shown is the message from its start; only a box full to the screen leaves out
    // its end.
    if (joined.ends_with("...") && !message.ends_with("...")) joined.resize(joined.size() - 3);
    EXPECT_TRUE(message.starts_with(joined)) << joined.size();
    EXPECT_EQ(joined.size() < message.size(), length == 3000);
  }
}

TEST_F(ErrorBoxTest, AMessageTallerThanTheScreenEndsInAnEllipsis) {
  std::string message;
  for (int i = 0; i < 500; ++i) message += "line " + std::to_string(i) + "\n";
  tk::Owned<ErrorBox> box = tk::Make<ErrorBox>(message);
  box->Show();
  ExpectOnTheScreen(*box);
  ASSERT_LT(box->Lines().size(), 500u);
  EXPECT_TRUE(box->Lines().back().ends_with("...")) << box->Lines().back();
  EXPECT_EQ(box->Lines().front(), "line 0");
}

TEST(WrapTextTest, LongWordsAreKeptWholeOrCutBetweenCharacters) {
  auto backend = std::make_unique<tk::HeadlessScreen>(100, 100);
  tk::Application app(std::move(backend));
  const tk::Font font;
  const int width = font.TextWidth("abcd");
  // Labels keep a long word whole; a box that must fit cuts it, never inside a character.
  EXPECT_EQ(tk::WrapText(font, "ab abcdefgh cd", width),
            (std::vector<std::string>{"ab", "abcdefgh", "cd"}));
  const std::vector<std::string> cut =
      tk::WrapText(font, "ab \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 cd", width,
                   tk::LongWords::Break);
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ(cut.front(), "ab");
  std::string joined;
  for (size_t i = 1; i < cut.size(); ++i) {
    EXPECT_LE(font.TextWidth(cut[i]), width) << cut[i];
    joined += cut[i];
  }
  EXPECT_EQ(joined.substr(0, 12), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
}

}  // namespace
