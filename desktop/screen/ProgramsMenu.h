#pragma once
// "Programs", with MENU=FULL: the installed applications in a submenu per freedesktop main
// category, in the categories' standard order with "Other" last, each listing its
// applications by name; choosing one starts it. Only entries this desktop shows count (hidden,
// NoDisplay, OnlyShowIn/NotShowIn, TryExec are honoured by platform/apps/SystemApps.h).

#include <string>
#include <string_view>
#include <vector>

#include "platform/apps/SystemApps.h"

// The caption of the submenu of a main category ("AudioVideo" -> "Sound and Video").
std::string CategoryCaption(std::string_view mainCategory);

// One submenu: its caption and its applications by name.
struct TProgramGroup {
  std::string Caption;
  std::vector<platform::AppEntry> Apps;
};

// The submenus for the applications, non-empty ones only, in menu order.
std::vector<TProgramGroup> GroupPrograms(const std::vector<platform::AppEntry>& apps);

// Starts the application appId without files; a failure is raised as an error for the error box.
void StartProgramEntry(const std::string& appId);
