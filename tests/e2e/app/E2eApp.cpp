// The program the end-to-end tests drive on a real X server: two forms, Alpha and Beta, each
// with a title bar that moves it and a sizing corner. Alpha holds a button, a text field, a
// panel that can be dragged, a popup menu and a button that shows a third form, Gamma, modally
// until its own button is clicked; Beta holds a panel that accepts the drop. Every
// event a test checks is written as a line to the log named by --log. The program ends when
// its standard input closes, so a test ends it cleanly by closing the pipe.
//
//   kd_e2e_app --log FILE [--desktop] [--hide-desktops]
//
// --desktop makes Beta a desktop window; --hide-desktops hides the desktop windows of other
// programs while the program runs.

#include <unistd.h>

#include <cstring>
#include <iostream>

#include "tests/e2e/app/E2eControls.h"
#include "toolkit/Application.h"
#include "toolkit/DragManager.h"
#include "toolkit/MenuItem.h"
#include "toolkit/x11/DisplayBackend.h"

namespace {

struct Options {
  std::string LogPath;
  bool Desktop = false;
  bool HideDesktops = false;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
      options.LogPath = argv[++i];
    } else if (std::strcmp(argv[i], "--desktop") == 0) {
      options.Desktop = true;
    } else if (std::strcmp(argv[i], "--hide-desktops") == 0) {
      options.HideDesktops = true;
    } else {
      throw std::runtime_error(std::string("Unknown option ") + argv[i]);
    }
  }
  if (options.LogPath.empty()) throw std::runtime_error("Usage: kd_e2e_app --log FILE");
  return options;
}

// Shows Gamma modally: its button ends the modal loop, whose result is logged as
// "modal Gamma <result>".
void RunModalGamma(EventLog& log) {
  tk::Owned<E2eForm> gamma =
      tk::Make<E2eForm>("Gamma", tk::Rect::FromSize(300, 420, 260, 160), log);
  gamma->WindowType = tk::WindowIdentity::Type::Dialog;
  // Beyond Latin-1, so that the window's names take their wider encodings.
  gamma->SetCaption("Gamma \u2013 \u2713");
  auto* done = tk::New<PushButton>(gamma.get());
  done->Name = "btnDone";
  done->SetParent(gamma.get());
  done->SetBounds(20, 60, 90, 26);
  done->SetCaption("Done");
  done->SetColor(tk::clSilver);
  done->OnClick = [form = gamma.get()](tk::Control*) { form->SetModalResult(tk::mrOk); };
  gamma->LogLayout(done);
  const int result = gamma->ShowModal();
  log.Write("modal Gamma " + std::to_string(result));
}

void BuildAlpha(E2eForm& form, EventLog& log) {
  auto* button = tk::New<PushButton>(&form);
  button->Name = "btnPress";
  button->SetParent(&form);
  button->SetBounds(20, 40, 90, 26);
  button->SetCaption("Press me");
  button->SetColor(tk::clSilver);
  button->OnClick = [&log](tk::Control*) { log.Write("click btnPress"); };

  auto* edit = tk::New<TextField>(&form);
  edit->Name = "edit1";
  edit->SetParent(&form);
  edit->SetBounds(20, 84, 160, 22);
  edit->OnChange = [&log](TextField* field) { log.Write("text edit1 " + field->Text()); };

  auto* modal = tk::New<PushButton>(&form);
  modal->Name = "btnModal";
  modal->SetParent(&form);
  modal->SetBounds(20, 130, 90, 26);
  modal->SetCaption("Modal");
  modal->SetColor(tk::clSilver);
  modal->OnClick = [&log](tk::Control*) { RunModalGamma(log); };

  auto* source = tk::New<tk::WinControl>(&form);
  source->Name = "dragSource";
  source->SetParent(&form);
  source->SetBounds(200, 40, 70, 60);
  source->SetColor(tk::clTeal);
  source->OnMouseDown = [source](tk::Control*, tk::TMouseButton button, tk::TShiftState, int,
                                 int) {
    if (button == tk::mbLeft) source->BeginDrag(false, 5);
  };

  auto* menu = tk::New<tk::PopupMenu>(&form);
  menu->Name = "formMenu";
  for (const char* caption : {"One", "Two"}) {
    auto* item = tk::New<tk::MenuItem>(menu);
    item->Caption = caption;
    item->OnClick = [&log, caption](tk::MenuItem*) { log.Write(std::string("menu ") + caption); };
    menu->Items().Add(item);
  }
  form.SetPopupMenu(menu);

  for (tk::Control* control : {static_cast<tk::Control*>(button), static_cast<tk::Control*>(edit),
                               static_cast<tk::Control*>(modal), static_cast<tk::Control*>(source),
                               static_cast<tk::Control*>(form.Title()),
                               static_cast<tk::Control*>(form.Grip())}) {
    form.LogLayout(control);
  }
}

void BuildBeta(E2eForm& form, EventLog& log) {
  auto* target = tk::New<tk::WinControl>(&form);
  target->Name = "dropTarget";
  target->SetParent(&form);
  target->SetBounds(20, 40, 140, 100);
  target->SetColor(tk::clOlive);
  target->OnDragOver = [](tk::Control*, tk::Control* source, int, int, tk::TDragState,
                          bool& accept) { accept = source != nullptr && source->Name == "dragSource"; };
  target->OnDragDrop = [&log](tk::Control* sender, tk::Control* source, int x, int y) {
    log.Write("drop " + source->Name + " " + sender->Name + " " + std::to_string(x) + " " +
              std::to_string(y));
  };
  for (tk::Control* control : {static_cast<tk::Control*>(target),
                               static_cast<tk::Control*>(form.Title()),
                               static_cast<tk::Control*>(form.Grip())}) {
    form.LogLayout(control);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options options = ParseOptions(argc, argv);
    EventLog log(options.LogPath);
    tk::Application app(tk::CreateDisplayBackend());
    app.ProgramName = "KdE2e";
    app.OnException = [&log](const std::exception& e) { log.Write(std::string("error ") + e.what()); };

    auto* alpha = app.CreateForm<E2eForm>("Alpha", tk::Rect::FromSize(100, 120, 300, 220), log);
    auto* beta = app.CreateForm<E2eForm>("Beta", tk::Rect::FromSize(520, 120, 300, 220), log);
    if (options.Desktop) tk::MakeDesktopWindow(*beta->Native());
    BuildAlpha(*alpha, log);
    BuildBeta(*beta, log);

    int stdinWatch = app.WatchFd(STDIN_FILENO, [&app] {
      char buffer[256];
      if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.Terminate();
    });
    if (options.HideDesktops) {
      log.Write("hidden " + std::to_string(tk::HideForeignDesktops(app.Backend())));
    }
    beta->Show();
    alpha->Show();
    app.ProcessMessages();
    log.Write("ready");
    app.Run();
    app.UnwatchFd(stdinWatch);
    log.Write("exit");
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
