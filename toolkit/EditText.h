#pragma once

#include <string>
#include <string_view>

namespace tk {

// The text-editing logic of a one-line edit field, apart from its drawing: the text (UTF-8),
// the caret and the selection, as byte offsets that always fall on character boundaries.
// The selection runs between the anchor and the caret.
class EditText {
 public:
  const std::string& Text() const { return FText; }
  // Replaces the text; the caret goes to the start and nothing is selected.
  void SetText(std::string text);

  size_t Caret() const { return FCaret; }
  size_t SelStart() const { return std::min(FAnchor, FCaret); }
  size_t SelEnd() const { return std::max(FAnchor, FCaret); }
  bool HasSelection() const { return FAnchor != FCaret; }
  std::string SelText() const { return FText.substr(SelStart(), SelEnd() - SelStart()); }
  // Selects [start, start + length) (clamped, moved to character boundaries); the caret ends
  // at the end of it.
  void Select(size_t start, size_t length);
  void SelectAll() { Select(0, FText.size()); }

  // Where the caret goes: extend keeps the anchor, so that the selection grows or shrinks.
  enum class Extend { No, Yes };
  void MoveLeft(Extend extend);
  void MoveRight(Extend extend);
  void MoveHome(Extend extend);
  void MoveEnd(Extend extend);
  void MoveTo(size_t offset, Extend extend);

  // Typing: replaces the selection by text, cut so that the whole keeps at most maxLength
  // characters (0: no limit). Returns whether anything changed.
  bool Insert(std::string_view text, size_t maxLength = 0);
  // Backspace and Delete: the selection, else the character before (after) the caret.
  bool DeleteBack();
  bool DeleteForward();

  // Number of characters (code points) of a UTF-8 text.
  static size_t Length(std::string_view text);

 private:
  size_t Prev(size_t offset) const;
  size_t Next(size_t offset) const;
  size_t Boundary(size_t offset) const;
  void EraseSelection();

  std::string FText;
  size_t FCaret = 0;
  size_t FAnchor = 0;
};

}  // namespace tk
