// What the program's windows tell other clients about themselves, read back with xprop as a
// window manager or a task list would: class, names, owner, type, process and host.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <sstream>

#include "tests/e2e/TwoFormsTest.h"

namespace {

using tk::Rect;

// What xprop prints for one property of a window: "(TYPE) = value" or "(TYPE): value", empty
// when the window lacks it.
std::string Property(unsigned long window, const std::string& name) {
  const std::string output =
      e2e::Run("LC_ALL=C.UTF-8 xprop -id " + std::to_string(window) + " " + name + " 2>&1");
  const std::string prefix = name + "(";
  if (output.rfind(prefix, 0) != 0) return {};
  std::string rest = output.substr(name.size());
  while (!rest.empty() && rest.back() == '\n') rest.pop_back();
  return rest;
}

std::string Hex(unsigned long window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", window);
  return text;
}

std::string HostName() {
  char host[HOST_NAME_MAX + 1] = {};
  gethostname(host, HOST_NAME_MAX);
  return host;
}

using WindowProperties = e2e::TwoFormsTest;

TEST_F(WindowProperties, AWindowNamesItsFormItsProgramItsProcessAndItsHost) {
  EXPECT_EQ(Property(FAlpha, "WM_CLASS"), "(STRING) = \"TE2eAlpha\", \"KdE2e\"");
  EXPECT_EQ(Property(FAlpha, "WM_NAME"), "(STRING) = \"Alpha\"");
  EXPECT_EQ(Property(FAlpha, "_NET_WM_NAME"), "(UTF8_STRING) = \"Alpha\"");
  EXPECT_EQ(Property(FAlpha, "_NET_WM_PID"), "(CARDINAL) = " + std::to_string(FApp->Pid()));
  EXPECT_EQ(Property(FAlpha, "WM_CLIENT_MACHINE"), "(STRING) = \"" + HostName() + "\"");
  EXPECT_EQ(Property(FAlpha, "_NET_WM_WINDOW_TYPE"), "(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL");
  EXPECT_EQ(Property(FAlpha, "WM_TRANSIENT_FOR"), "");
}

TEST_F(WindowProperties, ADialogBelongsToTheFormItWasOpenedFrom) {
  Rect bounds = e2e::ReadWindow(FAlpha).Bounds;
  Rect button = FApp->ControlRect("Alpha", "btnModal");
  e2e::Click({bounds.Left + button.Left + 5, bounds.Top + button.Top + 5});
  ASSERT_TRUE(FApp->WaitForLine("activate Gamma")) << FApp->ErrorOutput();
  unsigned long gamma = FApp->FormWindow("Gamma");
  ASSERT_NE(gamma, 0u);

  EXPECT_EQ(Property(gamma, "WM_CLASS"), "(STRING) = \"TE2eGamma\", \"KdE2e\"");
  EXPECT_EQ(Property(gamma, "WM_TRANSIENT_FOR"), "(WINDOW): window id # " + Hex(FAlpha));
  EXPECT_EQ(Property(gamma, "_NET_WM_WINDOW_TYPE"), "(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG");
  // Beyond Latin-1 the ICCCM name is compound text; the EWMH name is UTF-8 either way.
  EXPECT_EQ(Property(gamma, "WM_NAME"), "(COMPOUND_TEXT) = \"Gamma \u2013 \u2713\"");
  EXPECT_EQ(Property(gamma, "_NET_WM_NAME"), "(UTF8_STRING) = \"Gamma \u2013 \u2713\"");

  Rect gammaBounds = e2e::ReadWindow(gamma).Bounds;
  Rect done = FApp->ControlRect("Gamma", "btnDone");
  e2e::Click({gammaBounds.Left + done.Left + 5, gammaBounds.Top + done.Top + 5});
  EXPECT_TRUE(FApp->WaitForLine("modal Gamma 1"));
}

}  // namespace
