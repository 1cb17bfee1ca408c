/*
 * Keeps a list control's rows as a text plus an optional owned data object each, in one vector.
 * Every indexed access goes through Check, which throws EListError with the bad index. Each
 * successful change then reports one ListChange through OnChange, after the rows have already
 * changed, so a listener sees the new state. Clear and Assign report a single Reset with index -1,
 * not one change per row.
 */
#include "toolkit/ListItems.h"

#include <algorithm>
#include <cctype>

namespace tk {

EListError EListError::OutOfBounds(int index) {
  return EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void ListItems::Check(int index) const {
  if (index < 0 || index >= Count()) throw EListError::OutOfBounds(index);
}

// With no OnChange set, changes pass silently.
void ListItems::Changed(ListChange::Kind what, int index) {
  if (OnChange) OnChange(ListChange{what, index});
}

const std::string& ListItems::Strings(int index) const {
  Check(index);
  return FRows[static_cast<size_t>(index)].Text;
}

// SetString and SetObject report Replaced at the same index, and the row count stays the same.
void ListItems::SetString(int index, std::string text) {
  Check(index);
  FRows[static_cast<size_t>(index)].Text = std::move(text);
  Changed(ListChange::Kind::Replaced, index);
}

ItemData* ListItems::Object(int index) const {
  Check(index);
  return FRows[static_cast<size_t>(index)].Data.get();
}

void ListItems::SetObject(int index, std::unique_ptr<ItemData> data) {
  Check(index);
  FRows[static_cast<size_t>(index)].Data = std::move(data);
  Changed(ListChange::Kind::Replaced, index);
}

// The new row's index is Count() - 1 after the push: 3 rows become 4, and the new row is 3.
int ListItems::Add(std::string text, std::unique_ptr<ItemData> data) {
  FRows.push_back({std::move(text), std::move(data)});
  Changed(ListChange::Kind::Inserted, Count() - 1);
  return Count() - 1;
}

void ListItems::Insert(int index, std::string text) {
  // Unlike Check, this accepts index == Count(), which appends: with 2 rows, 2 is allowed and 3
  // throws.
  if (index < 0 || index > Count()) throw EListError::OutOfBounds(index);
  FRows.insert(FRows.begin() + index, Row{std::move(text), nullptr});
  Changed(ListChange::Kind::Inserted, index);
}

void ListItems::Delete(int index) {
  Check(index);
  FRows.erase(FRows.begin() + index);
  Changed(ListChange::Kind::Deleted, index);
}

void ListItems::Clear() {
  FRows.clear();
  Changed(ListChange::Kind::Reset, -1);
}

// Sizes must match first, since letters are folded one byte at a time by std::tolower: "OK" finds
// "ok".
int ListItems::IndexOf(std::string_view text) const {
  auto same = [&](const std::string& s) {
    return s.size() == text.size() &&
           std::equal(s.begin(), s.end(), text.begin(), [](unsigned char a, unsigned char b) {
             return std::tolower(a) == std::tolower(b);
           });
  };
  for (int i = 0; i < Count(); ++i)
    if (same(FRows[static_cast<size_t>(i)].Text)) return i;
  return -1;
}

std::vector<std::string> ListItems::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(FRows.size());
  for (const Row& row : FRows) lines.push_back(row.Text);
  return lines;
}

void ListItems::Assign(const std::vector<std::string>& lines) {
  // The old rows and their data go before the new rows are added, and one Reset is raised even for
  // an empty vector.
  FRows.clear();
  for (const std::string& line : lines) FRows.push_back({line, nullptr});
  Changed(ListChange::Kind::Reset, -1);
}

}  // namespace tk
