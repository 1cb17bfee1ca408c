/*
 * Carries out EditText's operations on UTF-8 byte offsets. Boundary, Prev and Next step over
 * continuation bytes, so the caret and the anchor only land on character starts. Every edit first
 * removes the selection through EraseSelection, which collapses both to the selection's start. The
 * edits report whether the text changed, so a caller can skip work when nothing did.
 */
#include "toolkit/EditText.h"

#include <algorithm>

namespace tk {

namespace {

// A UTF-8 continuation byte has the bit pattern 10xxxxxx; every other byte starts a character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

size_t EditText::Length(std::string_view text) {
  // Counting the bytes that start a character gives the code points: "aé" is 3 bytes, 2 of which
  // start a character, so its length is 2.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                           [](char c) { return !IsContinuation(c); }));
}

void EditText::SetText(std::string text) {
  FText = std::move(text);
  FCaret = FAnchor = 0;
}

size_t EditText::Boundary(size_t offset) const {
  // Clamps first, then backs up to the start of the character the offset falls inside; the end of
  // the text is already a boundary.
  offset = std::min(offset, FText.size());
  while (offset > 0 && offset < FText.size() && IsContinuation(FText[offset])) --offset;
  return offset;
}

size_t EditText::Prev(size_t offset) const {
  if (offset == 0) return 0;
  --offset;
  while (offset > 0 && IsContinuation(FText[offset])) --offset;
  return offset;
}

size_t EditText::Next(size_t offset) const {
  if (offset >= FText.size()) return FText.size();
  ++offset;
  while (offset < FText.size() && IsContinuation(FText[offset])) ++offset;
  return offset;
}

void EditText::Select(size_t start, size_t length) {
  FAnchor = Boundary(start);
  // Capping length at the text size before adding keeps start + length from wrapping for a huge
  // length; the sum is then clamped and moved to a boundary.
  FCaret = Boundary(std::min(FText.size(), start + std::min(length, FText.size())));
  // Keeps the caret from ending before the anchor, as when start lies past the end and the sum
  // still wraps.
  if (FCaret < FAnchor) FCaret = FAnchor;
}

void EditText::MoveTo(size_t offset, Extend extend) {
  FCaret = Boundary(offset);
  if (extend == Extend::No) FAnchor = FCaret;
}

void EditText::MoveLeft(Extend extend) {
  // Without Shift an arrow first collapses a selection to its edge.
  if (extend == Extend::No && HasSelection())
    MoveTo(SelStart(), extend);
  else
    MoveTo(Prev(FCaret), extend);
}

void EditText::MoveRight(Extend extend) {
  if (extend == Extend::No && HasSelection())
    MoveTo(SelEnd(), extend);
  else
    MoveTo(Next(FCaret), extend);
}

void EditText::MoveHome(Extend extend) { MoveTo(0, extend); }
void EditText::MoveEnd(Extend extend) { MoveTo(FText.size(), extend); }

void EditText::EraseSelection() {
  const size_t start = SelStart();
  FText.erase(start, SelEnd() - start);
  FCaret = FAnchor = start;
}

bool EditText::Insert(std::string_view text, size_t maxLength) {
  std::string piece(text);
  if (maxLength > 0) {
    // Room is counted in characters against the text as it will be once the selection is gone:
    // with maxLength 5, text "abcd" and "b" selected, kept is 3 and room 2, so typing "xyz"
    // inserts "xy" and gives "axycd".
    const size_t kept = Length(FText) - Length(SelText());
    const size_t room = kept >= maxLength ? 0 : maxLength - kept;
    size_t cut = 0;
    for (size_t count = 0; cut < piece.size() && count < room; ++count) {
      // Each step takes a lead byte and then its continuation bytes, so a character is never cut
      // in half.
      ++cut;
      while (cut < piece.size() && IsContinuation(piece[cut])) ++cut;
    }
    piece.resize(cut);
  }
  // With no room left nothing is inserted and the selection stays as it was.
  if (piece.empty()) return false;
  EraseSelection();
  FText.insert(FCaret, piece);
  FCaret += piece.size();
  FAnchor = FCaret;
  return true;
}

bool EditText::DeleteBack() {
  if (HasSelection()) {
    EraseSelection();
    return true;
  }
  if (FCaret == 0) return false;
  // Selecting the character before the caret lets EraseSelection remove all of its bytes: with
  // "aé" and the caret at 3, the anchor goes to 1 and two bytes go.
  FAnchor = Prev(FCaret);
  EraseSelection();
  return true;
}

bool EditText::DeleteForward() {
  if (HasSelection()) {
    EraseSelection();
    return true;
  }
  if (FCaret >= FText.size()) return false;
  FAnchor = Next(FCaret);
  EraseSelection();
  return true;
}

}  // namespace tk
