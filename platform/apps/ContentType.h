#pragma once
// What kind of content a file holds, as the system's file managers name it: a MIME type from
// the shared MIME database ("text/plain", "image/png").

#include <string>

namespace platform {

// The content type of the file at hostPath: by its name, and where the name is not enough (no
// extension, or one the database does not know), by its first bytes. "" when the file cannot
// be looked at.
std::string ContentTypeOf(const std::string& hostPath);

}  // namespace platform
