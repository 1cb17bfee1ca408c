#pragma once

#include <functional>

// Word to the screen of changes that commands make elsewhere. The screen listens while it stands;
// while none listens, nothing hears.

// Makes handler hear that the items left out changed, in the place of any listener before.
void ListenToLeftOutChanges(const void* listener, std::function<void()> handler);
// Stops listener from hearing, if it is the one listening.
void StopListeningToLeftOutChanges(const void* listener);
// Items left out were changed (deleted, renamed, put away) by a command.
void LeftOutChanged();
