#pragma once

class TKsWindow;

// Brings a drawer window's icons in line with its directory without building them again:
// icons of entries that are gone go, entries that came get icons of their own at the first
// free place of the window's layout, and every other icon keeps its place and selection. A
// window viewed as a list is listed again in its order, its selection and scrolling kept.
// Raises the fill's errors (a directory that cannot be read, a picture that cannot be loaded).
// Many changes are applied a bounded share per turn of the loop (TListingApply), the first at
// once.
//
// The directory is listed beside the loop. A listing that does not answer within AnswerGraceMs
// (a volume whose server has gone away) brings the window in line when it answers; changes
// meanwhile are gathered into one more listing after it.
void SyncDrawerIcons(TKsWindow& window);

// The same for a change seen on disk: a window of more icons than the first share looks over
// (TListingApply::LookAtOnce) does not wait for its listing at all, and is brought in line
// when it answers, so following a big folder never holds the loop.
void FollowDrawerIcons(TKsWindow& window);

// Drops a listing of SyncDrawerIcons still awaited for window, and the work of applying one:
// a fill of the window makes them moot.
void StopDrawerSync(TKsWindow& window);
