/*
 * Starts desktop applications through GIO and turns a failed start into a StartFailure. LaunchApp
 * looks an entry up by its installed id, and LaunchDesktopEntry loads one from a file. Both hand
 * the GAppInfo to Launch, which passes the files as GFiles to g_app_info_launch. A spawn error is
 * reported with the system text of the matching errno. When GIO will not load an entry at all,
 * WhyNotAnApplication reads the key file itself to name the program and the reason.
 */
#include "platform/apps/AppLaunch.h"

#include <gio/gdesktopappinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/apps/GObjectRef.h"

namespace platform {
namespace {

// The errno a failed spawn stands for, so that the reason reads as the system's own text; 0
// for failures that have no such number.
int SpawnErrno(int code) {
  switch (code) {
    case G_SPAWN_ERROR_NOENT: return ENOENT;
    case G_SPAWN_ERROR_ACCES: return EACCES;
    case G_SPAWN_ERROR_PERM: return EPERM;
    case G_SPAWN_ERROR_NOEXEC: return ENOEXEC;
    case G_SPAWN_ERROR_NAMETOOLONG: return ENAMETOOLONG;
    case G_SPAWN_ERROR_NOTDIR: return ENOTDIR;
    case G_SPAWN_ERROR_LOOP: return ELOOP;
    case G_SPAWN_ERROR_TXTBUSY: return ETXTBSY;
    case G_SPAWN_ERROR_NOMEM: return ENOMEM;
    case G_SPAWN_ERROR_ISDIR: return EISDIR;
    // A working directory that cannot be entered is reported as ENOENT.
    case G_SPAWN_ERROR_CHDIR: return ENOENT;
    default: return 0;
  }
}

std::string ReasonOf(const GErrorHolder& error) {
  if (error && error.Get()->domain == G_SPAWN_ERROR) {
    if (const int number = SpawnErrno(error.Get()->code); number != 0) return g_strerror(number);
  }
  // Errors of other domains, and spawn codes that SpawnErrno maps to 0, keep GIO's own message.
  return error.Message();
}

std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FirstWord(const std::string& commandLine) {
  gint argc = 0;
  gchar** argv = nullptr;
  // A command line that shell rules cannot parse, or one with no words, gives "", which callers
  // skip.
  if (!g_shell_parse_argv(commandLine.c_str(), &argc, &argv, nullptr)) return {};
  std::string word = argc > 0 ? argv[0] : "";
  g_strfreev(argv);
  return word;
}

// Why GIO would not take the entry at entryPath as an application, from the entry's own keys.
StartFailure WhyNotAnApplication(const std::string& entryPath) {
  StartFailure failure{FileName(entryPath), ""};
  const std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> owned(g_key_file_new(),
                                                                   &g_key_file_free);
  GKeyFile* keys = owned.get();
  GErrorHolder error;
  const char* group = G_KEY_FILE_DESKTOP_GROUP;
  const auto text = [&](const char* key) {
    return TakeGText(g_key_file_get_string(keys, group, key, nullptr));
  };
  if (!g_key_file_load_from_file(keys, entryPath.c_str(), G_KEY_FILE_NONE, error.Out())) {
    failure.Reason = error.Message();
  } else if (text(G_KEY_FILE_DESKTOP_KEY_TYPE) != G_KEY_FILE_DESKTOP_TYPE_APPLICATION) {
    failure.Reason = "The entry is not an application";
  } else {
    // TryExec is asked before Exec, and the first program found missing gives the reason. Program
    // then names the last program looked at, or the entry's file name when neither key names one.
    for (const char* key : {G_KEY_FILE_DESKTOP_KEY_TRY_EXEC, G_KEY_FILE_DESKTOP_KEY_EXEC}) {
      const std::string program = FirstWord(text(key));
      if (program.empty()) continue;
      failure.Program = program;
      failure.Reason = ProgramMissingReason(program);
      if (!failure.Reason.empty()) break;
    }
    if (failure.Reason.empty()) failure.Reason = "The entry names no program to start";
  }
  return failure;
}

std::optional<StartFailure> Launch(GAppInfo* app, const std::vector<std::string>& hostFiles) {
  // files holds a reference to each GFile, so the list's pointers stay valid through the launch;
  // g_list_free then frees only the list cells.
  std::vector<GRef<GFile>> files;
  GList* list = nullptr;
  for (const std::string& path : hostFiles) {
    files.emplace_back(g_file_new_for_path(path.c_str()));
    list = g_list_append(list, files.back().Get());
  }
  GErrorHolder error;
  // No launch context: the program inherits this process's display and environment, and
  // nothing of the launch is reported through a main loop.
  const bool started = g_app_info_launch(app, list, nullptr, error.Out());
  g_list_free(list);
  if (started) return std::nullopt;
  // Program is the executable the application's entry names, not the entry file.
  return StartFailure{GText(g_app_info_get_executable(app)), ReasonOf(error)};
}

}  // namespace

bool MarkedExecutable(const std::string& hostPath) {
  struct stat info {};
  // stat follows links, and only the owner's execute bit counts, not the group's or others'.
  return stat(hostPath.c_str(), &info) == 0 && (info.st_mode & S_IXUSR) != 0;
}

std::string ProgramMissingReason(const std::string& program) {
  if (!TakeGText(g_find_program_in_path(program.c_str())).empty()) return {};
  // g_find_program_in_path also accepts a name holding '/' when that file is runnable. Otherwise
  // an existing "/opt/tool" gives EACCES's text, while a bare "tool" not on PATH, or a path with
  // nothing there, gives ENOENT's text.
  const bool there = program.find('/') != std::string::npos && access(program.c_str(), F_OK) == 0;
  return g_strerror(there ? EACCES : ENOENT);
}

std::optional<StartFailure> LaunchApp(const std::string& appId,
                                      const std::vector<std::string>& hostFiles) {
  const GRef<GDesktopAppInfo> app(g_desktop_app_info_new(appId.c_str()));
  // No installed entry has that id, so the id itself stands as the program.
  if (!app) return StartFailure{appId, g_strerror(ENOENT)};
  return Launch(G_APP_INFO(app.Get()), hostFiles);
}

std::optional<StartFailure> LaunchDesktopEntry(const std::string& entryPath,
                                               const std::vector<std::string>& hostFiles) {
  const GRef<GDesktopAppInfo> app(g_desktop_app_info_new_from_filename(entryPath.c_str()));
  if (!app) return WhyNotAnApplication(entryPath);
  return Launch(G_APP_INFO(app.Get()), hostFiles);
}

}  // namespace platform
