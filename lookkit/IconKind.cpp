#include "lookkit/IconKind.h"

#include <cctype>

#include "toolkit/SysUtils.h"

namespace {

// A drive letter and a colon at the very start name a drive; a colon anywhere else is part of
// an ordinary name (legal on the host, common in time-stamped names).
bool StartsWithDrive(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':' &&
           std::isalpha(static_cast<unsigned char>(path[0]));
}

// The extension: from the last "." after the last backslash or the drive's colon.
std::string_view Extension(std::string_view path)
{
    std::string_view name = path;
    if (StartsWithDrive(name))
        name.remove_prefix(2);
    if (const size_t slash = name.rfind('\\'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

}  // namespace

std::string IconKind(std::string_view path)
{
    // Later rules override earlier ones: "Old.exe\" is a drawer because its
    // extension, taken after the last backslash, is empty.
    std::string kind = "PROJECT";
    if (path.ends_with('\\'))
        kind = "DRAWER";
    std::string_view rest = path;
    if (rest.ends_with('\\'))
        rest.remove_suffix(1);
    if (rest.size() == 2 && StartsWithDrive(rest))
        kind = "VOLUME";
    const std::string extension = tk::UpperCase(Extension(path));
    if (extension == ".EXE" || extension == ".COM")
        kind = "TOOL";
    return kind;
}
