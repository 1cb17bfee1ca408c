#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/Component.h"
#include "toolkit/Control.h"

namespace tk {

class NativeWindow;

// The program's own drag and drop between controls of any of its forms.
//
// A drag is armed by BeginDrag (the source's DoStartDrag runs at once) and starts once the
// pointer has moved the threshold with the button held; an immediate drag starts at once.
// While it runs, every pointer event of the program comes here first: the control under the
// pointer, in whatever form, gets DragOver with the point in its client coordinates
// (dsDragEnter when the pointer reaches it, dsDragMove, dsDragLeave when it leaves). Releasing
// the button over a control whose last DragOver accepted gives it DragDrop; anywhere else the
// drag ends without a drop. A release before the drag started ends it too, without a drop
// and without a click. The source gets DoEndDrag in every case (target nullptr without a drop).
//
// Over no window of the program, the drag offers the files FilesOfSource names for its source
// to the other program there (through the backend); that program's answer decides the pointer,
// and a release there drops the files on it. The source then gets DoEndDrag without a target.
class DragManager {
 public:
  // The default threshold, in pixels.
  static constexpr int DefaultThreshold = 5;

  void BeginDrag(Control* source, bool immediate, int threshold);
  // Ends an armed or running drag without a drop.
  void CancelDrag();
  // Ends the drag, dropping on the current target when drop is true and it accepts.
  void EndDrag(bool drop);

  // A drag is armed or running.
  bool Active() const { return FSource.Get() != nullptr; }
  // The drag has passed its threshold.
  bool Dragging() const { return Active() && FStarted; }
  Control* Source() const { return FSource.Get(); }
  Control* Target() const { return FTarget.Get(); }

  // The files (host paths) a drag of the source carries to other programs; none without it.
  std::function<std::vector<std::string>(Control* Source)> FilesOfSource;

  // Pointer input while Active; points are in screen coordinates.
  void PointerMoved(Point screen);
  void ButtonReleased(Point screen);

 private:
  void MoveTo(Point screen);
  void Finish(Control* dropTarget, Point screen);
  // The control at the point on native, the window of the program there (nullptr: none).
  static Control* FindTarget(Point screen, NativeWindow* native);
  void ShowCursor(TCursor cursor, Control* source = nullptr);
  // Offers the files to the other program at the point, or withdraws them when the point lies
  // on a window of ours (native).
  void OfferOutside(Point screen, const NativeWindow* native);
  void WithdrawOutside();

  Ref<Control> FSource;
  Ref<Control> FTarget;
  Point FStartPoint;
  Point FLastPoint;
  int FThreshold = DefaultThreshold;
  bool FStarted = false;
  bool FAccepted = false;
  // The files of the drag, asked for the first time it leaves the program's windows.
  std::optional<std::vector<std::string>> FFiles;
  // The drag is over another program, which accepts the files.
  bool FForeign = false;
  bool FForeignAccepted = false;
};

}  // namespace tk
