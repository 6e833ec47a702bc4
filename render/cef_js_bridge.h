// Copyright (c) Zefo. All rights reserved.

#ifndef RENDER_CEF_JS_BRIDGE_H_
#define RENDER_CEF_JS_BRIDGE_H_

#include <cstdint>
#include <map>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_process_message.h"
#include "include/cef_v8.h"
#include "include/cef_values.h"

namespace omek_cef {

// Registry behind the page's JavaScript bridge, one per render process. Issues callback ids and
// function ids, keeps the page's functions with the V8 context they came from, sends the
// "JsCallback" and "ExecuteJsRegisterToNative" messages and runs the stored functions when the
// browser answers. Runs on the renderer thread only, so nothing here is locked.
class CefJsBridge {
 public:
  // A page function together with the V8 context that was current when it was recorded. The
  // function may be empty: a native call without a callback still reserves its id.
  struct ContextFunction {
    CefRefPtr<CefV8Context> context;
    CefRefPtr<CefV8Value> function;
  };

  // A fresh bridge issues 0 as its first callback id and its first function id.
  CefJsBridge();
  ~CefJsBridge();

  CefJsBridge(const CefJsBridge&) = delete;
  CefJsBridge& operator=(const CefJsBridge&) = delete;

  // Records |callback| (possibly empty) under the next callback id and sends "JsCallback". Must run
  // while a V8 context is current. False, with nothing recorded or sent, when the next id is
  // still held or the call has no frame to leave through (see SendingFrame).
  bool SendNativeCall(const CefString& function_name,
                      const CefString& params,
                      CefRefPtr<CefV8Value> callback);

  // Records |page_function| under the next function id and sends "ExecuteJsRegisterToNative";
  // a |callback| function is recorded under the next callback id when that id is free. Must run
  // while a V8 context is current. False, with nothing recorded or sent, when the next function id
  // is still held or the registration has no frame to leave through.
  bool RegisterPageFunction(const CefString& function_name,
                            CefRefPtr<CefV8Value> page_function,
                            CefRefPtr<CefV8Value> callback);

  // Runs the pending callback named by element 0 of |arguments| with the elements after it, then
  // forgets it. False when no runnable callback has that id.
  bool RunPageCallback(CefRefPtr<CefListValue> arguments);

  // Runs the page function named by element 0 of |arguments| with the elements after it; the
  // function stays registered. False when no runnable function has that id.
  bool RunPageFunction(CefRefPtr<CefListValue> arguments);

  // Converts one CEF value into a V8 value in the entered context: null, invalid and binary become
  // null, dictionaries plain objects and lists arrays, recursively. Empty only for an unknown type.
  static CefRefPtr<CefV8Value> ToV8Value(CefRefPtr<CefValue> value);

  // Sends |message| to the browser process through SendingFrame(browser, frame). Every message of
  // this process goes this way.
  static void SendToBrowser(CefRefPtr<CefBrowser> browser,
                            CefRefPtr<CefFrame> frame,
                            CefRefPtr<CefProcessMessage> message);

  // Moves both counters, so tests reach the wrap-around of the 32-bit ids and ids still held in a
  // table without issuing billions of ids first.
  void SetNextIdsForTesting(uint32_t next_callback_id, uint32_t next_function_id);

 private:
  using FunctionTable = std::map<uint32_t, ContextFunction>;

  // The frame a message leaves through: the main frame of |browser|, or |frame| when the main
  // frame lives in another renderer. Null without a browser.
  static CefRefPtr<CefFrame> SendingFrame(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame);
  // The same for a page call made in |context|. Null when there is no current context or its
  // browser has gone, as for script still running in a frame that was just removed.
  static CefRefPtr<CefFrame> SendingFrame(const CefRefPtr<CefV8Context>& context);

  // Element 1 onwards of a received argument list, converted for a call. Every element keeps its
  // place, so a null answer before the data does not shift the data into the wrong parameter.
  static CefV8ValueList ToV8Arguments(const CefRefPtr<CefListValue>& arguments);

  // Calls the function of |entry| in its context with the converted |arguments|. False, without
  // entering anything, when the function is missing, not a function, or its context has gone.
  static bool RunEntry(const ContextFunction& entry, const CefRefPtr<CefListValue>& arguments);

  FunctionTable pending_callbacks_;
  uint32_t next_callback_id_;
  FunctionTable page_functions_;
  uint32_t next_function_id_;
};

}  // namespace omek_cef

#endif  // RENDER_CEF_JS_BRIDGE_H_
