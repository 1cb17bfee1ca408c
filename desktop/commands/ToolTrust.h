#pragma once
// Asking before a default tool named by an info file nobody vouches for is started. An info
// file on a removable or network volume, or one of another user, may name any program, "sh"
// among them, and so make a double click on a document run it as a script. Such an info file's
// default tool starts only after the user agrees in a requester, asked once per info file and
// remembered until the program ends. The user's own info files on local volumes start their
// tools as before, without a question.

#include <string>

// Where an info file comes from, as far as trusting it goes.
enum class TInfoOrigin { Own, RemovableMedia, NetworkVolume, OtherUser };

// The origin of the info file at infoPath (a Windows path).
TInfoOrigin InfoFileOrigin(const std::string& infoPath);

// The requester's text for a file name opened with a tool through an info file of that origin.
std::string DefaultToolQuestion(const std::string& name, const std::string& tool, TInfoOrigin origin);

// Whether the default tool may open the file name: at once for the user's own local info files,
// else after the question (OK) the first time the info file is met, then as answered.
bool MayStartDefaultTool(const std::string& infoPath, const std::string& name, const std::string& tool);
