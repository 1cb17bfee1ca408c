#pragma once

#include "toolkit/Component.h"

// Holds a dialog made for one question and frees it when the question is over, also when the
// wait for the answer is left by an exception. A dialog that something else freed meanwhile
// (the desktop's rebuild frees every form) is not freed twice.
template <class T>
class TDialogHolder {
 public:
  explicit TDialogHolder(tk::Owned<T> dialog) : FDialog(dialog.release()) {}
  ~TDialogHolder() {
    if (T* dialog = FDialog.Get()) dialog->Free();
  }
  TDialogHolder(const TDialogHolder&) = delete;
  TDialogHolder& operator=(const TDialogHolder&) = delete;

  // The dialog, or nullptr once it has been freed.
  T* Get() const { return FDialog.Get(); }

 private:
  tk::Ref<T> FDialog;
};
