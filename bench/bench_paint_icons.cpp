// Painting 1,000 icon panels with their labels into a 1920 x 1080 form costs at most five times
// one fill of that form's whole picture, both measured in this run: processor time of this
// thread, the median of repeated rounds after a warming one (SteadyRatio.h).
//
// What is timed is the painting of the form's picture, the work of the desktop's code. Handing
// the picture to the display is not: on X that is a copy into shared memory the server reads,
// here the headless screen's copy of the whole frame, and it costs the same whatever the form
// shows. It is printed beside the target for information.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "DesktopBenchMachine.h"
#include "SteadyRatio.h"
#include "lookkit/APanel.h"
#include "lookkit/ImageCache.h"
#include "toolkit/Application.h"
#include "toolkit/Canvas.h"
#include "toolkit/Form.h"
#include "toolkit/FormPainter.h"
#include "toolkit/headless/HeadlessScreen.h"

namespace {

constexpr double Limit = 5.0;
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr int IconCount = 1000;

// A 32 x 30 icon picture in the look's colours on a transparent key.
tk::Bitmap IconPicture() {
  tk::Bitmap image(32, 30, tk::clFuchsia);
  tk::Canvas& canvas = image.Canvas();
  canvas.Brush.Color = tk::clWhite;
  canvas.Pen.Color = tk::clBlack;
  canvas.Rectangle({3, 1, 27, 29});
  canvas.Brush.Color = 0xBB8866;
  for (int y = 6; y < 26; y += 4) canvas.FillRect({6, y, 24, y + 1});
  return image;
}

// A full-screen form holding 1,000 icons in a grid, all sharing one warm image cache, as the
// desktop's icons do.
class IconScreen {
 public:
  IconScreen() {
    FApp = std::make_unique<tk::Application>(
        std::make_unique<tk::HeadlessScreen>(ScreenWidth, ScreenHeight));
    Form = FApp->CreateForm<tk::Form>();
    Form->SetBounds(0, 0, ScreenWidth, ScreenHeight);
    Form->SetColor(0xAAAAAA);
    Form->Show();
    auto cache = std::make_shared<TImageCache>();
    const std::string path = "C:\\Kestle\\env\\sys\\deficons\\classic_set\\def_project.bmp";
    cache->Add(path, IconPicture());
    for (int i = 0; i < IconCount; ++i) {
      auto* icon = tk::New<TAPanel>(Form);
      icon->SetParent(Form);
      icon->SetBounds(8 + (i % 40) * 48, 4 + (i / 40) * 43, 36, 34);
      icon->IsIcon = true;
      icon->ImagePath = path;
      icon->ImageCache = cache;
      icon->SetCaption("File " + std::to_string(i) + ".txt");
    }
    FApp->ProcessMessages();
  }

  tk::Form* Form = nullptr;

 private:
  std::unique_ptr<tk::Application> FApp;
};

IconScreen& Screen() {
  static IconScreen screen;
  return screen;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tk::Form* form = Screen().Form;
  tk::Bitmap picture(form->Width(), form->Height());
  tk::Canvas& canvas = picture.Canvas();
  canvas.Brush.Style = tk::BrushStyle::Solid;
  int round = 0;
  const auto fill = [&] {
    canvas.Brush.Color = (++round & 1) != 0 ? 0xAAAAAA : 0xBB8866;
    canvas.FillRect(picture.BoundsRect());
    benchmark::DoNotOptimize(picture.Row(0));
  };
  const auto paint = [&] {
    tk::FormPainter::PaintArea(*form, form->BoundsRect());
    benchmark::DoNotOptimize(form->Picture().Row(0));
  };
  const auto paintAndPresent = [&] {
    form->Invalidate();
    form->PaintInvalid();
    benchmark::DoNotOptimize(form->Picture().Row(0));
  };
  const double ratio =
      kdbench::MedianRatio("paint-icons", kdbench::TimedWhole(paint), kdbench::TimedWhole(fill));
  const double presented = kdbench::MedianRatio(
      "paint-and-present", kdbench::TimedWhole(paintAndPresent), kdbench::TimedWhole(fill), 3);
  std::printf("painting and handing the frame to the headless screen: %.2f fills (information)\n",
              presented);
  benchmark::Shutdown();
  return kdbench::ReportTarget("paint-icons", ratio, 1.0, Limit);
}
