#pragma once

#include <cstdint>
#include <string>

#include "platform/DesktopChannel.h"
#include "platform/TerminationSignals.h"
#include "toolkit/Component.h"
#include "toolkit/Timer.h"

// The running desktop program: its start and the requests the other programs of the session
// send it. Lives for as long as the program runs its loop, across every rebuild of the screen.
// A termination signal (SIGTERM, SIGINT, SIGHUP) ends the loop as the main form's closing does,
// without the quit question, so that everything the desktop changed in the session is undone.
// A rebuild asked for while a copy, a question or a modal window runs (RebuildHeldBack) is
// made once that has ended; another program that asked gets its answer then.
class TKestledeskProgram {
 public:
  // The start, in order: basePath (the base directory, platform::BaseDir) becomes the
  // base path and is written to the pointer file, the look is loaded from it, the desktop starts
  // answering requests and the screen is created and shown. Raises the error of a pointer file
  // that cannot be written before any form exists.
  explicit TKestledeskProgram(const std::string& basePath);
  ~TKestledeskProgram();
  TKestledeskProgram(const TKestledeskProgram&) = delete;
  TKestledeskProgram& operator=(const TKestledeskProgram&) = delete;

  // Whether other programs can reach this desktop (false while another desktop of the user
  // answers; requests from this program still reach it).
  bool Serving() const { return FServer.Listening(); }
  // Whether a rebuild asked for waits for work that holds it back.
  bool RebuildWaiting() const { return FHeldRebuild->Enabled(); }

 private:
  std::int64_t Answer(std::uint32_t message);
  void RebuildWhenFree();

  // How often a rebuild held back looks whether it may be made.
  static constexpr int HeldRebuildPollMs = 100;

  platform::DesktopServer FServer;
  int FWatch = -1;
  platform::TerminationSignals FSignals;
  int FSignalWatch = -1;
  tk::Owned<tk::Timer> FHeldRebuild;
};

// The forms a rebuild makes again: the screen.
void CreateDesktopForms();

// Frees every form of the program, reloads the look from the look files that exist and
// creates the screen anew.
void RebuildDesktop();
