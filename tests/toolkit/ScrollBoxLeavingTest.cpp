// Children leaving a scroll box of many: the index of places keeps what it knows of the others,
// and every look-up still finds exactly the visible children that lie in the area asked for,
// whatever comes, goes, moves or hides in between.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "HeadlessFixture.h"
#include "toolkit/ScrollBox.h"

namespace {

using tk::Rect;

class Tile : public tk::GraphicControl {
 public:
  using GraphicControl::GraphicControl;
  void Paint() override {}
};

class ScrollBoxLeavingTest : public HeadlessTest {
 protected:
  void SetUp() override {
    form = ShowForm(0, 0, 500, 400);
    box = tk::New<tk::ScrollBox>(form);
    box->SetParent(form);
    box->SetBounds(10, 10, 400, 300);
  }

  tk::Control* AddTile(const Rect& bounds) {
    auto* tile = tk::New<Tile>(form);
    tile->SetParent(box);
    tile->SetBoundsRect(bounds);
    return tile;
  }

  // What the box's index answers, and what looking at every child gives, both sorted.
  std::vector<tk::Control*> Indexed(const Rect& area) const {
    std::vector<tk::Control*> found;
    box->ChildrenIn(area, found);
    std::sort(found.begin(), found.end());
    return found;
  }
  std::vector<tk::Control*> Looked(const Rect& area) const {
    std::vector<tk::Control*> found;
    box->tk::WinControl::ChildrenIn(area, found);
    std::sort(found.begin(), found.end());
    return found;
  }

  tk::Form* form = nullptr;
  tk::ScrollBox* box = nullptr;
};

TEST_F(ScrollBoxLeavingTest, LookUpsFindWhatLiesThereAsChildrenComeGoMoveAndHide) {
  std::mt19937 random(30);
  const auto anywhere = [&random] {
    const int x = static_cast<int>(random() % 3000);
    const int y = static_cast<int>(random() % 2000);
    return Rect::FromSize(x, y, 36, 36);
  };
  for (int i = 0; i < 1500; ++i) AddTile(Rect::FromSize(40 + (i / 20) * 80, 16 + (i % 20) * 62, 36, 36));
  for (int step = 0; step < 600; ++step) {
    const std::vector<tk::Control*>& children = box->Controls();
    ASSERT_FALSE(children.empty());
    tk::Control* someone = children[random() % children.size()];
    switch (random() % 6) {
      case 0: someone->Free(); break;
      case 1: children.back()->Free(); break;
      case 2: AddTile(anywhere()); break;
      case 3: someone->SetBoundsRect(anywhere()); break;
      case 4: someone->SetVisible(!someone->Visible()); break;
      default: {
        // Several go between two look-ups, the oldest first.
        for (int k = 0; k < 5 && box->ControlCount() > 1; ++k) box->Controls().front()->Free();
      }
    }
    if (step % 3 == 0) box->HorzScrollBar().SetPosition(static_cast<int>(random() % 500));
    const Rect area = Rect::FromSize(static_cast<int>(random() % 2500) - 200,
                                     static_cast<int>(random() % 1600) - 200, 600, 400);
    ASSERT_EQ(Indexed(area), Looked(area)) << "step " << step;
  }
}

TEST_F(ScrollBoxLeavingTest, AChildGoneFromTheMiddleIsFoundNoMoreAndTheOthersStillAre) {
  std::vector<tk::Control*> tiles;
  for (int i = 0; i < 100; ++i) tiles.push_back(AddTile(Rect::FromSize(10 + (i % 10) * 40, 10 + (i / 10) * 40, 30, 30)));
  const Rect all{0, 0, 420, 420};
  ASSERT_EQ(Indexed(all).size(), 100u);
  tiles[55]->Free();
  tiles[99]->Free();
  tiles[0]->Free();
  EXPECT_EQ(Indexed(all), Looked(all));
  EXPECT_EQ(Indexed(all).size(), 97u);
  EXPECT_TRUE(Indexed(Rect::FromSize(10 + 5 * 40, 10 + 5 * 40, 30, 30)).empty());
  AddTile(Rect::FromSize(10 + 5 * 40, 10 + 5 * 40, 30, 30));
  EXPECT_EQ(Indexed(Rect::FromSize(10 + 5 * 40, 10 + 5 * 40, 30, 30)).size(), 1u);
  EXPECT_EQ(Indexed(all), Looked(all));
}

}  // namespace
