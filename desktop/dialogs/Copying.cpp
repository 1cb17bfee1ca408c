#include "desktop/dialogs/Copying.h"

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/base/RebuildHold.h"
#include "desktop/info/InfoFile.h"
#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/FormChrome.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"
#include "platform/HostCopy.h"
#include "platform/Paths.h"
#include "platform/ShellCopy.h"
#include "platform/TextFile.h"
#include "toolkit/Application.h"
#include "toolkit/SysUtils.h"

tk::Ref<TfrmCopying> frmCopying;

namespace {

constexpr int FormWidth = 409;
constexpr int FormHeight = 165;
// The pause after each item, so that the progress can be followed and cancelled.
constexpr int ItemPaceMs = 100;
// How long the loop waits for the item being copied before it looks at messages again.
constexpr std::chrono::milliseconds CopyPollInterval{10};

tk::Label* TextLabel(TfrmCopying* form, const char* name, int left, int top) {
  auto* label = tk::New<tk::Label>(form);
  label->Name = name;
  label->SetParent(form);
  label->SetFont(LookFormFont());
  label->SetBounds(left, top, 0, 16);
  return label;
}

// An item that could not be copied; shown in the error box.
class ECopyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Copies (or moves) one item into destination while the loop goes on handling messages. The
// work runs beside the loop on host paths, which need nothing of the drive map, so the loop may
// change directories meanwhile; its result is told in the item's terms back on the loop.
platform::CopyResult TransferBesideLoop(const std::string& item, const std::string& destination,
                                        TTransfer transfer) {
  std::future<platform::HostCopyResult> working = std::async(
      std::launch::async, [hostItem = platform::HostPath(item),
                           hostDestination = platform::HostPath(destination), transfer] {
        return transfer == TTransfer::Move ? platform::MoveOnHost(hostItem, hostDestination)
                                           : platform::CopyOnHost(hostItem, hostDestination);
      });
  tk::Application& app = tk::App();
  do {
    app.ProcessMessages();
  } while (working.wait_for(CopyPollInterval) != std::future_status::ready);
  return platform::DescribeCopy(working.get(), item, destination,
                                transfer == TTransfer::Move ? platform::Transfer::Move
                                                            : platform::Transfer::Copy);
}

void CopyItem(const std::string& item, const std::string& destination, TTransfer transfer,
              const TCopied& copied) {
  const platform::CopyResult result = TransferBesideLoop(item, destination, transfer);
  if (!result.Ok) throw ECopyError(result.Message);
  if (transfer == TTransfer::Move)
    MoveInfoFileAlong(item, result.Target);
  else
    CopyInfoFileAlong(item, result.Target);
  if (copied) copied(item, result.Target);
}

// The items of a copy that failed, told together: how many, and the first few messages.
class TFailedItems {
 public:
  void Add(std::string message) {
    if (FShown.size() < Shown) FShown.push_back(std::move(message));
    ++FCount;
  }
  size_t Count() const { return FCount; }
  std::string Message(TTransfer transfer) const {
    if (FCount == 1) return FShown.front();
    std::string text = std::to_string(FCount) + " items could not be " +
                       (transfer == TTransfer::Move ? "moved:" : "copied:");
    for (const std::string& message : FShown) text += "\n" + message;
    if (FCount > FShown.size()) text += "\n... and " + std::to_string(FCount - FShown.size()) + " more.";
    return text;
  }

 private:
  static constexpr size_t Shown = 5;
  std::vector<std::string> FShown;
  size_t FCount = 0;
};

// Waits ms milliseconds on the loop's clock, handling messages meanwhile.
void WaitHandlingMessages(int ms) {
  tk::Application& app = tk::App();
  const uint64_t until = app.TickCount() + static_cast<uint64_t>(ms);
  for (;;) {
    app.ProcessMessages();
    const uint64_t now = app.TickCount();
    if (now >= until || app.Terminated()) return;
    app.Backend().Wait(static_cast<int>(until - now));
  }
}

// The progress window a new copy shows: a fresh one, freeing the current one unless another
// copy is still showing its progress there.
TfrmCopying* NewProgressWindow(tk::Component* owner) {
  if (TfrmCopying* current = frmCopying.Get(); current != nullptr && !current->InUse)
    current->Free();
  auto* window = tk::New<TfrmCopying>(owner);
  frmCopying = window;
  return window;
}

}  // namespace

TfrmCopying::TfrmCopying(tk::Component* owner) : tk::Form(owner) {
  WindowType = tk::WindowIdentity::Type::Dialog;
  Name = "frmCopying";
  SetCaption("frmCopying");
  SetColor(clLookGrey);
  SetFont(LookFormFont());
  SetClientSize(FormWidth, FormHeight);
  CreateControls();
  FormCreate(this);
}

void TfrmCopying::CreateControls() {
  const TFormChrome chrome = CreateFormChrome(
      *this, {.Title = "Kestle window", .CloseGadget = false, .DepthGadget = false, .Tag = 1,
              .LeftName = "APanel3", .BottomName = "APanel1"});
  APanel3 = chrome.Left;
  APanel2 = chrome.Right;
  APanel1 = chrome.Bottom;
  titlebar = chrome.Title;

  Label1 = TextLabel(this, "Label1", 8, 24);
  Label1->SetAutoSize(false);
  Label1->SetWidth(86);
  Label1->SetCaption("Now copying : ");
  filename = TextLabel(this, "filename", 8, 48);
  // A path is shown as it is, "&" included.
  filename->SetShowAccelChar(false);

  prog = tk::New<TAPanel>(this);
  prog->Name = "prog";
  prog->SetParent(this);
  prog->SetBounds(8, 72, 393, 25);
  prog->Hint.assign(1, '0');
  prog->SetInverted(true);
  prog->OnAfterPaint = [this](tk::Control* sender, tk::Canvas& canvas) {
    progAfterPaint(sender, canvas);
  };

  btnCancel = tk::New<TAPanel>(this);
  btnCancel->Name = "btnCancel";
  btnCancel->SetParent(this);
  btnCancel->SetBounds(160, 128, 73, 25);
  btnCancel->SetCaption("Cancel");
  btnCancel->IsButton = true;
  btnCancel->SetDoubleBorder(true);
  btnCancel->SetAlignment(tk::taCenter);
  btnCancel->Kind = apkButton;
  btnCancel->SetFont(LookFormFont());
  btnCancel->OnClick = [this](tk::Control* sender) { btnCancelClick(sender); };
}

void TfrmCopying::FormCreate(tk::Control*) { ApplyFrameStyles(*this); }

void TfrmCopying::progAfterPaint(tk::Control*, tk::Canvas& ACanvas) {
  const int right = ProgressBarRight(prog->Tag, tk::StrToIntDef(prog->Hint, 0), prog->Width());
  ACanvas.Brush.Color = clLookBlue;
  ACanvas.Brush.Style = tk::BrushStyle::Solid;
  ACanvas.FillRect({2, 2, right, prog->Height() - 2});
}

void TfrmCopying::btnCancelClick(tk::Control*) {
  Hide();
  Tag = 1;
}

tk::HitTest TfrmCopying::NCHitTest(tk::Point screen) {
  return ChromeHitTest(*this, titlebar, screen);
}

void TfrmCopying::WMActivate(bool active) {
  // Only the chrome follows the activation: prog's Tag counts the items done, so a rule by
  // Tag would paint the whole bar frame blue once one item is done.
  RecolorWindowElements(*this, active);
  tk::Form::WMActivate(active);
}

void CreateCopyingForm() { frmCopying = tk::App().CreateForm<TfrmCopying>(); }

int ProgressBarRight(int done, int total, int width) {
  if (total < 1) return 0;
  return (done * width - 2) / total - 2;
}

namespace {

// Shows the progress window and copies the items one by one; failures go to failed, or to the
// error box each at once when failed is null.
void CopyItemsWithProgress(const std::vector<std::string>& items, const std::string& destination,
                           tk::Component* owner, TFailedItems* failed, TTransfer transfer,
                           const TCopied& copied) {
  if (items.empty()) return;
  tk::Application& app = tk::App();
  const tk::Ref<TfrmCopying> window(NewProgressWindow(owner));
  window->InUse = true;
  window->filename->SetCaption("");
  if (transfer == TTransfer::Move) window->Label1->SetCaption("Now moving : ");
  window->SetLeft(0);
  window->SetTop(0);
  window->prog->Hint = std::to_string(items.size());
  window->Show();

  for (size_t i = 0; i < items.size(); ++i) {
    if (window.Get() == nullptr) break;
    window->filename->SetCaption(items[i]);
    app.ProcessMessages();
    if (failed == nullptr) {
      // A failed item is reported like any error of a handler; the loop goes on with the next.
      app.Guard([&] { CopyItem(items[i], destination, transfer, copied); });
    } else {
      try {
        CopyItem(items[i], destination, transfer, copied);
      } catch (const std::exception& e) {
        failed->Add(e.what());
      }
    }
    if (window.Get() == nullptr) break;
    window->prog->Tag = static_cast<int>(i) + 1;
    window->prog->Repaint();
    app.ProcessMessages();
    WaitHandlingMessages(ItemPaceMs);
    // Cancelled, or the window went with a rebuild of the desktop or the end of the program.
    if (window.Get() == nullptr || window->Tag != 0 || app.Terminated()) break;
  }

  if (TfrmCopying* done = window.Get()) {
    done->Hide();
    done->InUse = false;
    // A window that a later copy has replaced meanwhile is of no further use.
    if (frmCopying.Get() != done) done->Release();
  }
}

}  // namespace

void CopyWithProgress(const std::vector<std::string>& items, const std::string& destination,
                      tk::Component* owner, TCopyFailures failures, const TCopied& copied) {
  TransferWithProgress(TTransfer::Copy, items, destination, owner, failures, copied);
}

void TransferWithProgress(TTransfer transfer, const std::vector<std::string>& items,
                          const std::string& destination, tk::Component* owner,
                          TCopyFailures failures, const TCopied& done) {
  // The progress window and the copy's place in the list of items outlive a rebuild asked for
  // meanwhile: it waits for the end.
  const TRebuildHold hold;
  if (failures == TCopyFailures::EachAtOnce) {
    CopyItemsWithProgress(items, destination, owner, nullptr, transfer, done);
    return;
  }
  // What is not there is told without a turn of the progress window.
  TFailedItems failed;
  std::vector<std::string> present;
  const char* verb = transfer == TTransfer::Move ? "Cannot move \"" : "Cannot copy \"";
  for (const std::string& item : items) {
    if (platform::FileExists(item) || platform::DirectoryExists(item))
      present.push_back(item);
    else
      failed.Add(verb + item + "\": The file or folder does not exist.");
  }
  CopyItemsWithProgress(present, destination, owner, &failed, transfer, done);
  if (failed.Count() > 0) tk::App().Guard([&] { throw ECopyError(failed.Message(transfer)); });
}
