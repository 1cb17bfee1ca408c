#pragma once

// A rebuild of the desktop frees every form. Work that runs the loop inside itself around forms
// of its own (a copy or move and its progress window, a question waiting for its answer) holds
// rebuilds back while it runs, and a rebuild asked for meanwhile is made once nothing holds it
// back: no copy stops halfway because a preference program saved.
class TRebuildHold {
 public:
  TRebuildHold();
  ~TRebuildHold();
  TRebuildHold(const TRebuildHold&) = delete;
  TRebuildHold& operator=(const TRebuildHold&) = delete;
};

// Whether a rebuild now would cut work short: a hold is taken, or a modal window shows.
bool RebuildHeldBack();
