#pragma once
// "Open With...": asks in the requester (dialogs/OpenWith.h) which application opens a file and
// opens it there; "Always use for TYPE" first makes the choice the type's default in the user's
// mimeapps.list, as xdg-mime default does.

#include <string>

// Asks which application opens the file at path (a Windows path) and opens it there; "Other
// command..." offers the file in the "Execute a File" prompt instead. Waits for the answer while
// the program goes on handling its messages, as the requester does. A start or a default that
// fails is raised as an error for the error box.
void OpenWithApplication(const std::string& path);
