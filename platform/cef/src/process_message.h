#ifndef ZEFO_CEF_SRC_PROCESS_MESSAGE_H_
#define ZEFO_CEF_SRC_PROCESS_MESSAGE_H_

#include "include/cef_process_message.h"

namespace zefo_cef {

// A read-only message as a handler receives it; |args| is used as it is.
CefRefPtr<CefProcessMessage> MakeReceivedMessage(CefString name, CefRefPtr<CefListValue> args);

// Takes the name and the arguments out of a message being sent: the message becomes invalid, and
// so does the argument list the sender got from it. False for a null or already invalid message.
bool TakeMessage(CefRefPtr<CefProcessMessage> message,
                 CefString* name,
                 CefRefPtr<CefListValue>* args);

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_PROCESS_MESSAGE_H_
