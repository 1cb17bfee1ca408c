#pragma once

#include <string>
#include <string_view>

// The kind of an icon, derived from its name or path and never stored:
// "VOLUME" for a drive root ("C:\", a letter and a colon only; a colon elsewhere is part of an
// ordinary name), "DRAWER" for a name ending with "\",
// "TOOL" for a file whose extension is ".EXE" or ".COM" in any letter case,
// "PROJECT" for every other file.
std::string IconKind(std::string_view path);
