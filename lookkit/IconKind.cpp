#include "lookkit/IconKind.h"

#include "toolkit/SysUtils.h"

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
    if (rest.ends_with(':'))
        kind = "VOLUME";
    const std::string extension = tk::UpperCase(tk::ExtractFileExt(path));
    if (extension == ".EXE" || extension == ".COM")
        kind = "TOOL";
    return kind;
}
