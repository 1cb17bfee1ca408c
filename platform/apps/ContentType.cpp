#include "platform/apps/ContentType.h"

#include "platform/apps/GObjectRef.h"

namespace platform {

std::string ContentTypeOf(const std::string& hostPath) {
  // The file's information rather than a guess from the name alone: it looks at the content
  // exactly when the name leaves the type uncertain, as opening a file from any file manager does.
  const GRef<GFile> file(g_file_new_for_path(hostPath.c_str()));
  GErrorHolder error;
  const GRef<GFileInfo> info(g_file_query_info(file.Get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                               G_FILE_QUERY_INFO_NONE, nullptr, error.Out()));
  if (!info) return {};
  return GText(g_file_info_get_content_type(info.Get()));
}

}  // namespace platform
