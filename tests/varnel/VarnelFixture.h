#pragma once

// A private machine for the gadget-look program: a base directory with its pointer file,
// symbol sets copied from the shipped artwork, private configuration and runtime directories
// (so no desktop of the user is ever reached), and an application on a headless screen whose
// error box records messages instead of waiting for a click.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lookkit/LookPrefs.h"
#include "platform/DesktopChannel.h"
#include "tests/lookkit/LookTestSupport.h"
#include "tests/support/BuildPaths.h"
#include "tests/toolkit/HeadlessFixture.h"
#include "varnel/Varnel1.h"

namespace kdtest {

namespace fs = std::filesystem;

// A desktop in this process that records the requests it is sent. While it lives, requests of
// this process reach it directly.
class RecordingDesktop {
 public:
  // onRequest runs when a request comes, before it is answered.
  explicit RecordingDesktop(std::function<void()> onRequest = {})
      : FServer([this, onRequest](std::uint32_t message) -> std::int64_t {
          Requests.push_back(message);
          if (onRequest) onRequest();
          return 1;
        }) {}

  std::vector<std::uint32_t> Requests;

 private:
  platform::DesktopServer FServer;
};

class VarnelTest : public HeadlessTest {
 protected:
  VarnelTest() : FRuntime("XDG_RUNTIME_DIR", MakePrivateDir(base.Root + "/run")) {
    app->OnException = [this](const std::exception& e) { errors.push_back(e.what()); };
  }

  static std::string MakePrivateDir(const std::string& path) {
    fs::create_directories(path);
    chmod(path.c_str(), 0700);
    return path;
  }

  fs::path SymbolsDir() const { return fs::path(base.BasePath) / "env" / "sys" / "symbols"; }
  fs::path PrefsFile() const { return fs::path(base.BasePath) / "env" / "sys" / "varnel.prefs"; }

  // A symbol set named name: a copy of the shipped classic set.
  void AddSet(const std::string& name) const {
    const fs::path shipped = fs::path(KD_BIN_DIR) / "env" / "sys" / "symbols" / "classic_set";
    fs::create_directories(SymbolsDir() / name);
    fs::copy(shipped, SymbolsDir() / name,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  void WritePrefs(std::initializer_list<std::string> lines) const {
    fs::create_directories(PrefsFile().parent_path());
    std::ofstream out(PrefsFile(), std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }

  // The preference file's bytes; nullopt when there is none.
  std::optional<std::string> PrefsBytes() const {
    if (!fs::exists(PrefsFile())) return std::nullopt;
    std::ifstream in(PrefsFile(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Loads the look as the program does at start and opens the window.
  Tvarnelprefs* Open() {
    LoadLookPrefs(base.BasePath);
    form = app->CreateForm<Tvarnelprefs>(base.BasePath);
    form->Show();
    app->ProcessMessages();
    return form;
  }

  // A left click (or another button) in the middle of a control.
  void ClickOn(const tk::Control* c, tk::TMouseButton button = tk::mbLeft) {
    Click(c, c->Width() / 2, c->Height() / 2, button);
  }
  // The same click, queued for the loop that runs when the test's idle step does.
  void QueueClickOn(const tk::Control* c, tk::TMouseButton button = tk::mbLeft) const {
    const tk::Point p = At(c, c->Width() / 2, c->Height() / 2);
    screen->Click(p.X, p.Y, button);
  }

  std::vector<std::string> ListedSets() const { return form->lstSymbols->Items().Lines(); }
  std::string SelectedSet() const {
    const int index = form->lstSymbols->ItemIndex();
    return index < 0 ? "(none)" : form->lstSymbols->Items()[index];
  }

  TempBase base;
  std::vector<std::string> errors;
  Tvarnelprefs* form = nullptr;

 private:
  ScopedEnv FRuntime;
};

// The part of a picture inside r.
inline tk::Bitmap CropPicture(const tk::Bitmap& picture, const tk::Rect& r) {
  tk::Bitmap part(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) part.SetPixel(x, y, picture.Pixel(r.Left + x, r.Top + y));
  return part;
}

// The four flags of a panel, in the order the file writes them.
struct Flags {
  bool Groovy = false;
  bool Inverted = false;
  bool DoubleBorder = false;
  bool Xen = false;
  bool operator==(const Flags&) const = default;
};

inline Flags FlagsOf(const TAPanel& p) {
  return {p.Groovy(), p.Inverted(), p.DoubleBorder(), p.Xen()};
}

inline std::ostream& operator<<(std::ostream& out, const Flags& f) {
  return out << (f.Groovy ? "G" : "-") << (f.Inverted ? "I" : "-") << (f.DoubleBorder ? "D" : "-")
             << (f.Xen ? "X" : "-");
}

inline void SetFlags(TAPanel& p, const Flags& f) {
  p.SetGroovy(f.Groovy);
  p.SetInverted(f.Inverted);
  p.SetDoubleBorder(f.DoubleBorder);
  p.SetXen(f.Xen);
}

}  // namespace kdtest
