#pragma once
// What the desktop does when the login session starts it (kestledesk --session, from
// kestledesk-session): a user who has no switches file yet gets the daily switches, and the
// session's autostart programs start once the screen is up. Started any other way the desktop
// does neither.

#include <string>

// The switches file a new user of the session gets: MENU=FULL, AUTOUPDATE=YES and OPEN=SYSTEM,
// each after a comment line saying what it does.
std::string SessionSwitchesText();

// Writes SessionSwitchesText() as the switches file when there is none; an existing file, even
// an empty one, is the user's choice and stays as it is. True when the file was written.
bool WriteSessionSwitches();

// Starts the programs of the XDG autostart directories (platform/apps/Autostart.h). One that
// does not start is named in the session's log, the desktop's standard error, since nobody is
// at the screen yet to read an error box.
void StartSessionPrograms();
