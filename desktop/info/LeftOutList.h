#pragma once

#include <string>
#include <vector>

// The list of items left out on the screen: the file "leftout" of the configuration directory,
// one Windows path a line (a drawer's ends in a backslash). It lasts across restarts.

// The path of the list: the configuration directory + "leftout".
std::string LeftOutFile();
// The items left out, in the order they were left out; none when there is no list.
std::vector<std::string> ReadLeftOut();
