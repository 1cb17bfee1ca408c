#pragma once

#include <string>

// "Last Message": the text of the last error box or alert this program showed, whichever came
// later; "No message yet." before the first.
std::string LastMessageText();

// Shows LastMessageText() again in a requester with one "Ok" button.
void ShowLastMessage();

inline constexpr const char* NoMessageYet = "No message yet.";
