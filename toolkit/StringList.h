#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tk {

// A list of text lines with NAME=VALUE access, the shape of every text file
// the system stores (preference files, info files). The name of a line is the
// text before its first "=", compared without regard to ASCII letter case and
// never trimmed; a line without "=" has no name. Lookups find the first line
// with the name, and changes touch only that line, so every other line keeps
// its text and its place. The list does no file input or output.
class TStringList {
public:
    TStringList() = default;
    explicit TStringList(std::vector<std::string> lines);

    const std::vector<std::string>& Lines() const { return FLines; }
    int Count() const { return static_cast<int>(FLines.size()); }
    void Add(std::string line);
    void Clear();

    // Index of the first line whose name is `name`, or -1.
    int IndexOfName(std::string_view name) const;

    // The text after the first "=" of the first line named `name`; empty when
    // no line has that name.
    std::string Value(std::string_view name) const;

    // A non-empty value replaces the first line named `name` by name=value, or
    // appends name=value when there is none. An empty value deletes the first
    // line named `name`, if any, and adds nothing.
    void SetValue(std::string_view name, std::string_view value);

private:
    std::vector<std::string> FLines;
};

}  // namespace tk
