/*
 * Returns the text of the application's last shown message, or a fixed placeholder before any, and
 * shows it again in a one-button requester.
 */
#include "desktop/dialogs/LastMessage.h"

#include "desktop/dialogs/messagebox1.h"
#include "toolkit/Application.h"

std::string LastMessageText() {
  const std::string& message = tk::App().LastMessage();
  return message.empty() ? std::string(NoMessageYet) : message;
}

void ShowLastMessage() { ShowRequest("Last Message", LastMessageText(), "Ok", ""); }
