#pragma once

// Helpers for pixel tests: pictures are compared whole, and a failing comparison writes the
// actual and the expected picture as PNG files to the test's output folder so a person can
// look at them. The folder is $KD_TEST_OUTPUT_DIR when set, else test-output/ in the build
// directory, with one subfolder per test.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/BuildPaths.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Geometry.h"
#include "toolkit/PngWriter.h"

namespace kdtest {

inline std::filesystem::path TestOutputDir() {
  std::filesystem::path root;
  if (const char* dir = std::getenv("KD_TEST_OUTPUT_DIR"); dir != nullptr && *dir != '\0') {
    root = dir;
  } else {
    root = std::filesystem::path(KD_BIN_DIR).parent_path() / "test-output";
  }
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                     : std::string("outside-a-test");
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return root / name;
}

inline std::string ColorText(tk::TColor c) {
  char text[16];
  std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(c) & 0xFFFFFFu);
  return text;
}

// Writes a picture (a canvas's bitmap, a composed screen) as <label>.png to the test's output
// folder for a person to look at; returns the file's path.
inline std::string SaveForLooking(const tk::Bitmap& picture, const std::string& label) {
  const std::filesystem::path dir = TestOutputDir();
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / (label + ".png");
  tk::SavePng(picture, file.string());
  return file.string();
}

// Writes the two pictures as <label>-actual.png and <label>-expected.png; returns the folder.
inline std::string SaveComparison(const tk::Bitmap& actual, const tk::Bitmap& expected,
                                  const std::string& label) {
  const std::filesystem::path dir = TestOutputDir();
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  try {
    if (!actual.Empty()) tk::SavePng(actual, (dir / (label + "-actual.png")).string());
    if (!expected.Empty()) tk::SavePng(expected, (dir / (label + "-expected.png")).string());
  } catch (const std::exception& e) {
    return std::string("(pictures not written: ") + e.what() + ")";
  }
  return dir.string();
}

// Every pixel of actual equals the one of expected; on failure the first differences are
// listed and both pictures are saved.
inline ::testing::AssertionResult SamePicture(const tk::Bitmap& actual, const tk::Bitmap& expected,
                                              const std::string& label = "picture") {
  if (actual.SamePixels(expected)) return ::testing::AssertionSuccess();
  std::ostringstream out;
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    out << "size " << actual.Width() << " x " << actual.Height() << ", expected "
        << expected.Width() << " x " << expected.Height();
  } else {
    int shown = 0;
    int count = 0;
    for (int y = 0; y < actual.Height(); ++y) {
      for (int x = 0; x < actual.Width(); ++x) {
        if (actual.Pixel(x, y) == expected.Pixel(x, y)) continue;
        ++count;
        if (shown++ < 8) {
          out << "(" << x << ", " << y << ") is " << ColorText(actual.Pixel(x, y)) << ", expected "
              << ColorText(expected.Pixel(x, y)) << "; ";
        }
      }
    }
    out << count << " pixels differ";
  }
  out << "; pictures in " << SaveComparison(actual, expected, label);
  return ::testing::AssertionFailure() << out.str();
}

// Sets every pixel of r (cut to the bitmap) to color, without the canvas: expected pictures are
// drawn by hand so they do not depend on the code under test.
inline void Paint(tk::Bitmap& bitmap, const tk::Rect& r, tk::TColor color) {
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) bitmap.SetPixel(x, y, color);
  }
}

}  // namespace kdtest
