#pragma once

#include <string>

#include "toolkit/EditText.h"
#include "toolkit/WinControl.h"

namespace tk {

enum TBorderStyle { bsNone, bsSingle };

// A one-line edit field. The editing itself is EditText; this class turns keys and the mouse
// into its operations and draws it: the text on the field's colour, the selection in the
// highlight colours and a caret while focused, scrolled sideways so that the caret stays
// visible.
//
// Every change of Text, by the user or by the program, raises OnChange; setting the same text
// raises nothing. MaxLength limits what the user types, not what the program sets. A key
// press handler sees each character first and swallows it by setting the key to 0; Enter
// arrives as 13 and inserts nothing.
class Edit : public WinControl {
 public:
  explicit Edit(Component* owner);

  const std::string& Text() const { return FEdit.Text(); }
  void SetText(const std::string& text);
  int MaxLength = 0;
  bool ReadOnly = false;
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle style);

  size_t SelStart() const { return FEdit.SelStart(); }
  size_t SelLength() const { return FEdit.SelEnd() - FEdit.SelStart(); }
  std::string SelText() const { return FEdit.SelText(); }
  void Select(size_t start, size_t length);
  void SelectAll();
  size_t CaretPos() const { return FEdit.Caret(); }

  TNotifyEvent OnChange;

  void KeyPress(char32_t& Key) override;
  void KeyDown(int& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void Paint() override;

  // The byte offset of the character boundary nearest to x (client coordinates).
  size_t OffsetAt(int x) const;

 protected:
  virtual void Change();

 private:
  int TextLeft() const;
  void KeepCaretVisible();
  void Edited(bool changed);

  EditText FEdit;
  TBorderStyle FBorderStyle = bsSingle;
  int FScroll = 0;
};

}  // namespace tk
