#include "desktop/info/InfoFile.h"

#include "platform/HostCopy.h"
#include "platform/Paths.h"
#include "platform/ShellCopy.h"
#include "platform/TextFile.h"
#include "toolkit/SysUtils.h"

#include <algorithm>
#include <stdexcept>

namespace {

bool IsBlankOrControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 1 && byte <= ' ';
}

bool NeedsQuotes(std::string_view item)
{
    return std::any_of(item.begin(), item.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',';
    });
}

void AppendQuoted(std::string& out, std::string_view item)
{
    out += '"';
    for (const char c : item) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// A value is stored on one line and the reader stops at a NUL: anything that
// would break the value out of its line, or hide the lines after it, becomes
// a blank.
std::string OneLine(std::string_view value)
{
    std::string line(value);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return line;
}

// Readers stop at the first NUL, so the lines after it are no entries; the
// writer keeps them, from the NUL on, behind the lines it writes, so that a
// damaged file loses nothing.
std::string HiddenTail(const std::string& bytes)
{
    const auto nul = bytes.find('\0');
    return nul == std::string::npos ? std::string() : bytes.substr(nul);
}

}  // namespace

std::string InfoFileName(std::string_view path)
{
    if (path.ends_with('\\') || path.ends_with('/'))
        path.remove_suffix(1);
    std::string name(path);
    return name.append(InfoSuffix);
}

bool InfoFileExists(std::string_view infoPath)
{
    return platform::FileExists(platform::ResolveInfoFile(infoPath));
}

tk::TStringList ReadInfoLines(std::string_view infoPath)
{
    const std::string file = platform::ResolveInfoFile(infoPath);
    if (!platform::FileExists(file))
        return {};
    return tk::TStringList(platform::ReadTextLines(file));
}

std::optional<bool> ParseInfoFlag(std::string_view value)
{
    const auto number = tk::TryStrToInt(value);
    if (!number)
        return std::nullopt;
    return (*number & 0xFF) != 0;
}

bool InfoFlag(const tk::TStringList& lines, std::string_view key, bool whenMissing)
{
    return ParseInfoFlag(lines.Value(key)).value_or(whenMissing);
}

std::string InfoFlagText(bool set)
{
    return set ? "1" : "0";
}

std::string ToCommaText(const std::vector<std::string>& items)
{
    // A lone empty item needs quotes: an empty text is the empty list.
    if (items.size() == 1 && items.front().empty())
        return "\"\"";
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ',';
        if (NeedsQuotes(items[i]))
            AppendQuoted(text, items[i]);
        else
            text += items[i];
    }
    return text;
}

std::vector<std::string> FromCommaText(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> items;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlankOrControl(text[i]))
        ++i;
    while (i < n) {
        std::string item;
        if (text[i] == '"') {
            // Runs to the next single quote; a missing one runs to the end.
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            const std::size_t start = i;
            while (i < n && !IsBlankOrControl(text[i]) && text[i] != ',')
                ++i;
            item.assign(text.substr(start, i - start));
        }
        items.push_back(std::move(item));
        while (i < n && IsBlankOrControl(text[i]))
            ++i;
        if (i < n && text[i] == ',') {
            ++i;
            while (i < n && IsBlankOrControl(text[i]))
                ++i;
            // A comma at the end stands before an empty last item, as the
            // writer puts it for a list ending with one.
            if (i == n)
                items.emplace_back();
        }
    }
    return items;
}

void WriteInfoFile(std::string_view infoPath, const std::vector<TInfoEntry>& entries)
{
    const std::string file = platform::ResolveInfoFile(infoPath);
    tk::TStringList lines;
    std::string hidden;
    if (platform::FileExists(file)) {
        lines = tk::TStringList(platform::ReadTextLines(file));
        hidden = HiddenTail(platform::ReadFileBytes(file));
    }
    for (const TInfoEntry& entry : entries)
        lines.SetValue(entry.Key, OneLine(entry.Value));
    std::string bytes;
    for (const std::string& line : lines.Lines())
        bytes.append(line).append("\r\n");
    // An info file lies on the item's volume: a link in its place is never written through.
    platform::WriteFileAtomic(file, bytes.append(hidden), platform::FileDurability::Durable,
                              platform::FileLinks::Refuse);
}

void CopyInfoFileAlong(const std::string& item, const std::string& copy)
{
    const std::string info = platform::ResolveInfoFile(InfoFileName(item));
    if (!platform::FileExists(info))
        return;
    const std::string copyInfo = InfoFileName(copy);
    if (platform::FileExists(platform::ResolveInfoFile(copyInfo)))
        return;
    // Never over a file another program creates meanwhile.
    platform::WriteNewFileAtomic(copyInfo, platform::ReadFileBytes(info));
}

void MoveInfoFileAlong(const std::string& item, const std::string& moved)
{
    const std::string info = platform::ResolveInfoFile(InfoFileName(item));
    if (!platform::FileExists(info))
        return;
    if (platform::FileExists(platform::ResolveInfoFile(InfoFileName(moved))))
        return;
    const std::string movedDir = moved.substr(0, moved.find_last_of("\\/") + 1);
    const platform::HostCopyResult result =
        platform::MoveOnHost(platform::HostPath(info), platform::HostPath(movedDir));
    if (!result.Ok())
        throw std::runtime_error(
            platform::DescribeCopy(result, info, movedDir, platform::Transfer::Move).Message);
}

std::optional<TInfoFields> ReadInfoFields(std::string_view infoPath)
{
    const std::string file = platform::ResolveInfoFile(infoPath);
    if (!platform::FileExists(file))
        return std::nullopt;
    const tk::TStringList lines(platform::ReadTextLines(file));
    TInfoFields fields;
    fields.Comment = lines.Value("COMMENT");
    fields.DefaultTool = lines.Value("DEFAULTTOOL");
    fields.ToolTypes = FromCommaText(lines.Value("TOOLTYPES"));
    fields.Script = InfoFlag(lines, "SCRIPT", false);
    fields.Executable = InfoFlag(lines, "EXECUTABLE", false);
    fields.Deletable = InfoFlag(lines, "DELETABLE", true);
    return fields;
}

void WriteInfoFields(std::string_view infoPath, const TInfoFields& fields)
{
    WriteInfoFile(infoPath, {
        {"COMMENT", fields.Comment},
        {"DEFAULTTOOL", fields.DefaultTool},
        {"TOOLTYPES", ToCommaText(fields.ToolTypes)},
        {"SCRIPT", InfoFlagText(fields.Script)},
        {"EXECUTABLE", InfoFlagText(fields.Executable)},
        {"DELETABLE", InfoFlagText(fields.Deletable)},
    });
}
