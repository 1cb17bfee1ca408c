/*
 * Sorts installed application entries into captioned menu groups and starts a chosen entry.
 * GroupPrograms walks the standard main categories with the "Other" category appended. For each
 * category it collects the apps whose main category matches, drops the group if it is empty, and
 * sorts it by name. CategoryCaption names each group. StartProgramEntry turns a launch failure
 * into an exception that carries the failure's text.
 */
#include "desktop/screen/ProgramsMenu.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "desktop/dialogs/StartFailure.h"
#include "platform/TextCompare.h"
#include "platform/apps/AppLaunch.h"
#include "platform/apps/MenuCategories.h"

std::string CategoryCaption(std::string_view mainCategory) {
  // Built once on first call. A category missing from the map is captioned with its own name, so
  // "Foo" gives "Foo".
  static const std::map<std::string_view, std::string_view> captions = {
      {"AudioVideo", "Sound and Video"}, {"Development", "Development"}, {"Education", "Education"},
      {"Game", "Games"},                 {"Graphics", "Graphics"},       {"Network", "Internet"},
      {"Office", "Office"},              {"Science", "Science"},         {"Settings", "Settings"},
      {"System", "System"},              {"Utility", "Accessories"},     {"Other", "Other"}};
  const auto found = captions.find(mainCategory);
  return std::string(found != captions.end() ? found->second : mainCategory);
}

std::vector<TProgramGroup> GroupPrograms(const std::vector<platform::AppEntry>& apps) {
  // Appending OtherCategory makes "Other" the last group. An app whose main category is not in
  // this list joins no group.
  std::vector<std::string_view> order(platform::MainCategories.begin(), platform::MainCategories.end());
  order.push_back(platform::OtherCategory);
  std::vector<TProgramGroup> groups;
  for (const std::string_view category : order) {
    TProgramGroup group{CategoryCaption(category), {}};
    for (const platform::AppEntry& app : apps)
      if (platform::MainCategoryOf(app.Categories) == category) group.Apps.push_back(app);
    if (group.Apps.empty()) continue;
    std::sort(group.Apps.begin(), group.Apps.end(),
              [](const platform::AppEntry& a, const platform::AppEntry& b) {
                const int order = platform::CompareTextLocale(a.Name, b.Name);
                // Names the locale ranks equal are ordered by Id, so two apps both named
                // "Terminal" always come out in the same order.
                return order != 0 ? order < 0 : a.Id < b.Id;
              });
    groups.push_back(std::move(group));
  }
  return groups;
}

void StartProgramEntry(const std::string& appId) {
  // LaunchApp gives back a failure only when the start failed. The empty list means no files are
  // passed.
  if (const auto failure = platform::LaunchApp(appId, {}))
    throw std::runtime_error(StartFailureText(*failure));
}
