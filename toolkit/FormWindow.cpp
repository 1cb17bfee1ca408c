/*
 * Forwards each event of a form's native window to the form or its input router inside
 * App().Guard, the application's exception boundary. The queries HitTest and FilesOver return
 * their preset answer (Client, false) when the guarded call does not assign one. Exposed only
 * marks the area drawn and runs outside the boundary. A failed file drop is shown in the
 * application's error box.
 */
#include "toolkit/FormWindow.h"

#include <stdexcept>

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/InputRouter.h"

namespace tk {

tk::HitTest FormWindow::HitTest(Point screen) {
  tk::HitTest answer = HitTest::Client;
  App().Guard([&] { answer = FForm.NCHitTest(screen); });
  return answer;
}

void FormWindow::MouseDown(const MouseEvent& e) {
  App().Guard([&] { FForm.FInput->MouseDown(e); });
}

void FormWindow::MouseMove(const MouseEvent& e) {
  App().Guard([&] { FForm.FInput->MouseMove(e); });
}

void FormWindow::MouseUp(const MouseEvent& e) {
  App().Guard([&] { FForm.FInput->MouseUp(e); });
}

void FormWindow::MouseWheel(const WheelEvent& e) {
  App().Guard([&] { FForm.FInput->MouseWheel(e); });
}

void FormWindow::KeyDown(int key, TShiftState shift) {
  App().Guard([&] { FForm.FInput->KeyDown(key, shift); });
}

void FormWindow::KeyUp(int key, TShiftState shift) {
  App().Guard([&] { FForm.FInput->KeyUp(key, shift); });
}

void FormWindow::KeyChar(char32_t ch) {
  App().Guard([&] { FForm.FInput->KeyChar(ch); });
}

void FormWindow::Activate(bool active) {
  App().Guard([&] { FForm.ActivateChanged(active); });
}

void FormWindow::BoundsChanged(const Rect& screen) {
  App().Guard([&] {
    // The flag stops Form::BoundsChanged from echoing the window system's bounds back to it. It is
    // cleared on both the normal path and the exception path.
    FForm.FFromNative = true;
    try {
      FForm.SetBoundsRect(screen);
    } catch (...) {
      FForm.FFromNative = false;
      throw;
    }
    FForm.FFromNative = false;
  });
}

void FormWindow::CloseRequest() {
  App().Guard([&] { FForm.Close(); });
}

void FormWindow::Exposed(const Rect& area) { FForm.MarkDrawn(area); }

bool FormWindow::FilesOver(Point screen) {
  bool accept = false;
  App().Guard([&] { accept = FForm.FInput->FilesOver(screen); });
  return accept;
}

void FormWindow::FilesDropped(Point screen, const std::vector<std::string>& files,
                              FileDropAction action) {
  App().Guard([&] { FForm.FInput->FilesDropped(screen, files, action); });
}

// Told as any error of the program is: in the error box.
void FormWindow::FilesDropFailed(Point, const std::string& why) {
  App().ShowException(std::runtime_error(why));
}

}  // namespace tk
