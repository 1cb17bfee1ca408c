#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tk {

// The "text/uri-list" format of drag and drop between programs: one URI a line, each line
// ended by CR LF, lines starting with "#" are comments.

// file:// URIs of absolute host paths, every byte outside the unreserved characters and "/"
// percent-encoded (upper-case hexadecimal).
std::string FileUriList(const std::vector<std::string>& hostPaths);

// The local paths named by the list's file URIs (no host, or "localhost"), percent-decoded, in
// order. Other URIs, comments, empty lines and paths that would hold a NUL byte are left out.
std::vector<std::string> LocalPathsOfUriList(std::string_view list);

}  // namespace tk
