#ifndef ZEFO_CEF_SRC_PROCESS_MESSAGE_H_
#define ZEFO_CEF_SRC_PROCESS_MESSAGE_H_

#include <string>

#include "include/cef_process_message.h"

namespace zefo_cef {

// A read-only message as a handler receives it; |name| is UTF-8, |args| is used as it is.
CefRefPtr<CefProcessMessage> MakeReceivedMessage(std::string name, CefRefPtr<CefListValue> args);

// Takes the name (in UTF-8) and the arguments out of a message being sent: the message becomes
// invalid, and so does the argument list the sender got from it. False for a null or already
// invalid message.
bool TakeMessage(CefRefPtr<CefProcessMessage> message,
                 std::string* name,
                 CefRefPtr<CefListValue>* args);

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_PROCESS_MESSAGE_H_
