#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/GraphicControl.h"
#include "toolkit/headless/HeadlessScreen.h"
#include "toolkit/headless/HeadlessWindow.h"

// An application on an 800 x 600 headless screen, freed after the test's own objects.
class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest() {
    auto backend = std::make_unique<tk::HeadlessScreen>(800, 600);
    screen = backend.get();
    app = std::make_unique<tk::Application>(std::move(backend));
  }

  // A shown form owned by the application.
  template <class T = tk::Form>
  T* ShowForm(int left, int top, int width, int height, const std::string& name = "Form") {
    T* form = app->CreateForm<T>();
    form->Name = name;
    form->SetCaption(name);
    form->SetBounds(left, top, width, height);
    form->Show();
    app->ProcessMessages();
    return form;
  }

  // The screen position of a point given in a control's client coordinates.
  static tk::Point At(const tk::Control* c, int x, int y) { return c->ClientToScreen({x, y}); }

  void Click(const tk::Control* c, int x, int y, tk::TMouseButton b = tk::mbLeft) {
    const tk::Point p = At(c, x, y);
    screen->Click(p.X, p.Y, b);
    app->ProcessMessages();
  }

  tk::HeadlessScreen* screen = nullptr;
  std::unique_ptr<tk::Application> app;
};

// Records the mouse events that reach a control, in order, as short words.
inline void RecordMouse(tk::Control* c, std::vector<std::string>& log) {
  const std::string name = c->Name;
  auto buttonName = [](tk::TMouseButton b) {
    return b == tk::mbLeft ? "left" : b == tk::mbRight ? "right" : "middle";
  };
  c->OnMouseDown = [&log, name, buttonName](tk::Control*, tk::TMouseButton b, tk::TShiftState s,
                                            int x, int y) {
    log.push_back(name + " down " + buttonName(b) + (s.Contains(tk::ssDouble) ? " double" : "") +
                  " " + std::to_string(x) + "," + std::to_string(y));
  };
  c->OnMouseUp = [&log, name, buttonName](tk::Control*, tk::TMouseButton b, tk::TShiftState, int x,
                                          int y) {
    log.push_back(name + " up " + buttonName(b) + " " + std::to_string(x) + "," +
                  std::to_string(y));
  };
  c->OnClick = [&log, name](tk::Control*) { log.push_back(name + " click"); };
  c->OnDblClick = [&log, name](tk::Control*) { log.push_back(name + " dblclick"); };
}
