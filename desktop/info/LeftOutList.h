#pragma once

#include <string>
#include <vector>

// The list of items left out on the screen: the file "leftout" of the configuration directory,
// one Windows path a line (a drawer's ends in a backslash). It lasts across restarts.

// The path of the list: the configuration directory + "leftout".
std::string LeftOutFile();
// The items left out, in the order they were left out; none when there is no list. Raises
// platform::EFileError when something is there that cannot be read as a list (a pipe, a
// folder, a device, a file beyond the size of any list).
std::vector<std::string> ReadLeftOut();
// The same for the screen, which goes on without a list it cannot read: none then, and the
// error is shown once in this run, after the message being handled.
std::vector<std::string> ReadLeftOutOrReport();
