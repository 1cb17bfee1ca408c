/*
 * Tests PlaceIndex, which files rectangles by grid cells of CellSize. Build or Add fills it, and
 * ItemsIn appends the numbers of items meeting an area. Meeting is the reference answer: it tests
 * every rectangle and lists the matches in ascending order, so exact equality also checks order
 * and that nothing is duplicated. The tests cover hand-placed items on cell borders, at negative
 * coordinates, very wide, empty or huge; then a random icon layout, looked up after one Build and
 * after batches of Add; then how results are appended and what Build and Clear reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "toolkit/PlaceIndex.h"

namespace {

using tk::PlaceIndex;
using tk::Rect;
using Items = std::vector<std::uint32_t>;

// Starts from an empty list because ItemsIn appends to what it is given.
Items ItemsIn(const PlaceIndex& index, const Rect& area) {
  Items found;
  index.ItemsIn(area, found);
  return found;
}

// What the index must answer: every item meeting the area, by number.
Items Meeting(const std::vector<Rect>& places, const Rect& area) {
  // Tests every rectangle in turn; an empty rectangle never matches, because its intersection is
  // empty.
  Items found;
  for (std::uint32_t i = 0; i < places.size(); ++i)
    if (!places[i].Intersect(area).IsEmpty()) found.push_back(i);
  return found;
}

constexpr int Cell = PlaceIndex::CellSize;

TEST(PlaceIndexTest, FindsEachItemMeetingTheAreaOnceInItsOrder) {
  // Each item's left and top are chosen against Cell so that it straddles a known number of cell
  // borders; item 2 runs from Cell - 5 to Cell + 5 on both axes.
  const std::vector<Rect> places = {
      Rect::FromSize(10, 10, 40, 40),                     // 0: inside the first cell
      Rect::FromSize(Cell - 20, 10, 40, 40),              // 1: on two cells
      Rect::FromSize(Cell - 5, Cell - 5, 10, 10),         // 2: on four cells
      Rect::FromSize(-Cell - 30, -50, 40, 40),            // 3: left of and above 0
      Rect::FromSize(0, 0, 40 * Cell, 20),                // 4: across forty cells, kept aside
      Rect::FromSize(100, 100, 0, 30),                    // 5: empty, never found
      Rect::FromSize(5 * Cell, 7 * Cell, 10, 10),         // 6: far away
      Rect::FromSize(-3 * Cell, -3 * Cell, 6 * Cell, 6 * Cell),  // 7: huge, around 0
  };
  PlaceIndex index;
  index.Build(places);
  struct Case {
    const char* Name;
    Rect Area;
    Items Expected;
  };
  // Expected lists are ascending item numbers; for example, "first cell" finds 0, which lies
  // inside it, 4, which starts at the origin, and 7, which spans -3 to 3 cells.
  const std::vector<Case> cases = {
      {"first cell", Rect::FromSize(0, 0, 60, 60), {0, 4, 7}},
      {"a border between cells", Rect::FromSize(Cell - 1, 30, 2, 2), {1, 7}},
      {"the corner of four cells", Rect::FromSize(Cell + 2, Cell + 2, 1, 1), {2, 7}},
      {"negative coordinates", Rect::FromSize(-Cell - 20, -40, 5, 5), {3, 7}},
      {"far along the wide item", Rect::FromSize(39 * Cell, 5, 10, 10), {4}},
      {"far away", Rect::FromSize(5 * Cell + 5, 7 * Cell + 5, 1, 1), {6}},
      {"nothing there", Rect::FromSize(20 * Cell, 20 * Cell, 50, 50), {}},
      {"an empty area", Rect::FromSize(15, 15, 0, 10), {}},
      {"an area of more cells than items", Rect::FromSize(-4 * Cell, -4 * Cell, 100 * Cell, 100 * Cell),
       {0, 1, 2, 3, 4, 6, 7}},
  };
  // Comparing whole vectors fails on a missing, extra, repeated or reordered item.
  for (const Case& c : cases) EXPECT_EQ(ItemsIn(index, c.Area), c.Expected) << c.Name;
}

TEST(PlaceIndexTest, AnswersAsATestOfEveryItemWouldForAGridOfIconsAndRandomViews) {
  // A drawer's layout: icons with their captions in columns, some overlapping, a few larger.
  std::mt19937 random(31);
  // Columns are 90 apart and icons 80 wide, so a jitter of up to 30 either way makes some
  // neighbours overlap; rows where row % 17 == 0 are 700 wide.
  std::uniform_int_distribution<int> jitter(-30, 30);
  std::vector<Rect> places;
  // 60 columns by 40 rows gives 2400 places.
  for (int column = 0; column < 60; ++column)
    for (int row = 0; row < 40; ++row)
      places.push_back(Rect::FromSize(column * 90 + jitter(random), row * 70 + jitter(random),
                                      row % 17 == 0 ? 700 : 80, 60));
  // Views start anywhere from -500 to 6000 and are 1 to 900 on a side, so some lie partly or
  // wholly beyond every item.
  std::uniform_int_distribution<int> at(-500, 6000);
  std::uniform_int_distribution<int> size(1, 900);
  // Each call draws 100 views from the shared generator and compares against brute force over
  // exactly the items indexed so far.
  const auto checkViews = [&](const PlaceIndex& index, const std::vector<Rect>& indexed) {
    for (int view = 0; view < 100; ++view) {
      const Rect area = Rect::FromSize(at(random), at(random), size(random), size(random));
      ASSERT_EQ(ItemsIn(index, area), Meeting(indexed, area))
          << indexed.size() << " items, view " << area.Left << "," << area.Top << " "
          << area.Width() << "x" << area.Height();
    }
  };
  PlaceIndex whole;
  whole.Build(places);
  checkViews(whole, places);
  // The same places added in batches of all sizes, as a fill adds them, looked up in between.
  PlaceIndex batched;
  std::vector<Rect> added;
  std::uniform_int_distribution<int> batch(1, 400);
  while (added.size() < places.size()) {
    // Batches are 1 to 400 places long; min keeps the last one from running past the end of
    // places.
    const size_t end = std::min(places.size(), added.size() + static_cast<size_t>(batch(random)));
    while (added.size() < end) {
      // Add must come before push_back because both index places by added.size(); pushing first
      // would add the next place instead.
      batched.Add(places[added.size()]);
      added.push_back(places[added.size()]);
    }
    checkViews(batched, added);
  }
}

TEST(PlaceIndexTest, AppendsToWhatTheListHeldAndStartsAfreshOnEachBuild) {
  PlaceIndex index;
  index.Build({Rect::FromSize(0, 0, 10, 10), Rect::FromSize(5, 5, 10, 10)});
  // The preset 99 shows that ItemsIn appends after existing entries rather than replacing them.
  Items found = {99};
  index.ItemsIn(Rect::FromSize(0, 0, 8, 8), found);
  EXPECT_EQ(found, (Items{99, 0, 1}));
  // A second Build discards the first items and numbers the new ones from 0.
  index.Build({Rect::FromSize(300, 300, 10, 10)});
  EXPECT_EQ(ItemsIn(index, Rect::FromSize(0, 0, 20, 20)), Items{});
  EXPECT_EQ(ItemsIn(index, Rect::FromSize(305, 305, 1, 1)), Items{0});
  index.Clear();
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_EQ(ItemsIn(index, Rect::FromSize(305, 305, 1, 1)), Items{});
}

}  // namespace
