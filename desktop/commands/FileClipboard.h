#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lookkit/APanel.h"
#include "toolkit/Backend.h"
#include "toolkit/Component.h"

class TKsWindow;

// Files on the clipboard shared with other programs, in the forms GTK file managers write and
// read: "x-special/gnome-copied-files" ("copy" or "cut", then one file URI a line),
// "text/uri-list", and the paths as plain text ("UTF8_STRING") for programs that take text.

enum class TClipboardAction { Copy, Cut };

struct TClipboardFiles {
  TClipboardAction Action = TClipboardAction::Copy;
  std::vector<std::string> HostPaths;

  friend bool operator==(const TClipboardFiles&, const TClipboardFiles&) = default;
};

// The clipboard's forms of files (absolute host paths).
tk::ClipboardContent ClipboardFormsOf(const TClipboardFiles& files);

// The files of an "x-special/gnome-copied-files" form: its first line says "copy" or "cut", the
// others are URIs of which the local files count. nullopt for another first line.
std::optional<TClipboardFiles> ParseGnomeCopiedFiles(std::string_view form);

// The files the clipboard holds: the gnome form where its owner gives it, else the URI list, to
// be copied. nullopt when neither names a local file.
std::optional<TClipboardFiles> ReadClipboardFiles(tk::Backend& backend);

// Ctrl+C and Ctrl+X: the items of the icons (files and drawers; volumes and the Trash icon name
// none) go on the clipboard to be copied, or moved by whoever pastes them. Nothing happens when
// no icon names an item.
void PutIconsOnClipboard(const std::vector<TAPanel*>& icons, TClipboardAction action);

// Ctrl+V: the clipboard's files go into the window's directory through the copy of drops (a copy
// beside its original where they share a directory), or move there after a cut, whereupon the
// clipboard is emptied so that they are not moved twice. The windows of the directories
// concerned come in line. Nothing for a window on the trash.
void PasteFiles(TKsWindow& window, tk::Component* owner);
