#pragma once

#include "toolkit/Backend.h"

namespace tk {

class Form;

// The events of a form's native window, each handled inside the application's exception
// boundary and passed to the form or its input router.
class FormWindow : public WindowEvents {
 public:
  explicit FormWindow(Form& form) : FForm(form) {}

  tk::HitTest HitTest(Point screen) override;
  void MouseDown(const MouseEvent& e) override;
  void MouseMove(const MouseEvent& e) override;
  void MouseUp(const MouseEvent& e) override;
  void MouseWheel(const WheelEvent& e) override;
  void KeyDown(int key, TShiftState shift) override;
  void KeyUp(int key, TShiftState shift) override;
  void KeyChar(char32_t ch) override;
  void Activate(bool active) override;
  void BoundsChanged(const Rect& screen) override;
  void CloseRequest() override;
  void Exposed(const Rect& area) override;
  bool FilesOver(Point screen) override;
  void FilesDropped(Point screen, const std::vector<std::string>& files,
                    FileDropAction action) override;
  void FilesDropFailed(Point screen, const std::string& why) override;

 private:
  Form& FForm;
};

}  // namespace tk
