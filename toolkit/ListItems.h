#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

// The error of a list index outside the list; the message is "List index out of bounds (%d)"
// with the index.
class EListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  static EListError OutOfBounds(int index);
};

// Data a list keeps with a row; subclasses carry what the row needs.
class ItemData {
 public:
  virtual ~ItemData() = default;
};

// What changed in a list's rows: one row inserted or deleted at Index, one row's text or data
// replaced at Index, or every row replaced (Index -1).
struct ListChange {
  enum class Kind { Inserted, Deleted, Replaced, Reset };
  Kind What;
  int Index;
};

// The rows of a list control: a text and an optional data object per row, which the list
// owns. Every change raises OnChange, saying what changed.
class ListItems {
 public:
  int Count() const { return static_cast<int>(FRows.size()); }
  // Throws EListError for an index outside the rows.
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  void SetString(int index, std::string text);
  ItemData* Object(int index) const;
  void SetObject(int index, std::unique_ptr<ItemData> data);

  int Add(std::string text, std::unique_ptr<ItemData> data = nullptr);
  // index may be Count() (appends).
  void Insert(int index, std::string text);
  void Delete(int index);
  void Clear();
  // The first row with this text, letter case ignored; -1 when none.
  int IndexOf(std::string_view text) const;

  std::vector<std::string> Lines() const;
  // Replaces every row by the lines (rows get no data).
  void Assign(const std::vector<std::string>& lines);

  std::function<void(const ListChange&)> OnChange;

 private:
  struct Row {
    std::string Text;
    std::unique_ptr<ItemData> Data;
  };
  void Check(int index) const;
  void Changed(ListChange::Kind what, int index);

  std::vector<Row> FRows;
};

}  // namespace tk
