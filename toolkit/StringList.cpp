/*
 * Keeps the lines in one vector and finds a name by scanning for the first line whose text before
 * its first "=" matches, ignoring ASCII case. Value and SetValue both go through IndexOfName, so
 * later lines with the same name are never read or changed.
 */
#include "toolkit/StringList.h"

#include "toolkit/SysUtils.h"

#include <utility>

namespace tk {

namespace {

// A line without "=" never matches, even an empty name, while a line starting with "=" matches the
// empty name.
bool LineHasName(std::string_view line, std::string_view name)
{
    const auto equals = line.find('=');
    return equals != std::string_view::npos && SameText(line.substr(0, equals), name);
}

std::string MakeLine(std::string_view name, std::string_view value)
{
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append("=").append(value);
    return line;
}

}  // namespace

TStringList::TStringList(std::vector<std::string> lines)
    : FLines(std::move(lines))
{
}

void TStringList::Add(std::string line)
{
    FLines.push_back(std::move(line));
}

void TStringList::Clear()
{
    FLines.clear();
}

int TStringList::IndexOfName(std::string_view name) const
{
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        if (LineHasName(FLines[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string TStringList::Value(std::string_view name) const
{
    const int index = IndexOfName(name);
    if (index < 0)
        return {};
    const std::string& line = FLines[static_cast<std::size_t>(index)];
    // IndexOfName only returns lines that hold an "=", so find never gives npos here; "a=b=c"
    // yields "b=c".
    return line.substr(line.find('=') + 1);
}

void TStringList::SetValue(std::string_view name, std::string_view value)
{
    const int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0)
            FLines.erase(FLines.begin() + index);
        return;
    }
    if (index >= 0)
        FLines[static_cast<std::size_t>(index)] = MakeLine(name, value);
    else
        FLines.push_back(MakeLine(name, value));
}

}  // namespace tk
