/*
 * Maps Enter and Escape to dialog answers, only while the full-menu switch is on.
 */
#include "desktop/base/DialogKeys.h"

#include "desktop/base/DesktopPrefs.h"

namespace {

constexpr char32_t CarriageReturn = 13;
constexpr char32_t Escape = 27;

}  // namespace

TDialogAnswer DialogAnswerOf(char32_t key) {
  if (!DesktopPrefs.FullMenu) return TDialogAnswer::None;
  if (key == CarriageReturn) return TDialogAnswer::Ok;
  if (key == Escape) return TDialogAnswer::Cancel;
  return TDialogAnswer::None;
}
