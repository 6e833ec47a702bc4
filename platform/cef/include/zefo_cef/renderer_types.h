// Types shared by the two ways of driving a renderer: the in-process mode (zefo_cef/in_process.h)
// and the host library that plays the browser process (zefo_cef_host/renderer_host.h).
#ifndef ZEFO_CEF_RENDERER_TYPES_H_
#define ZEFO_CEF_RENDERER_TYPES_H_

#include <cstdint>
#include <string>

#include "include/cef_values.h"

namespace zefo_cef {

// Where keyboard focus moves inside a frame. kNone hands a null node to OnFocusedNodeChanged;
// the others hand an element whose IsEditable() is true (an INPUT of type "text") or false (a
// BUTTON).
enum class FocusKind { kNone, kNotEditable, kEditable };

// Outcome of running script in a frame.
struct ScriptResult {
  // False when the script threw.
  bool ok = false;
  // The completion value in JSON form: JSON.stringify of it, or String(value) when it has no JSON
  // form (undefined gives "undefined", a function its source text).
  std::string value;
  // The exception as String(exception), e.g. "TypeError: Converting circular structure to JSON".
  std::string exception;
};

// A process message that the application sent to the browser process
// (CefFrame::SendProcessMessage(PID_BROWSER, ...)).
struct ProcessMessage {
  int browser_id = 0;
  // The frame the message was sent through.
  int64_t frame_id = 0;
  std::string name;
  // The arguments with their CEF types; never null.
  CefRefPtr<CefListValue> args;
};

}  // namespace zefo_cef

#endif  // ZEFO_CEF_RENDERER_TYPES_H_
