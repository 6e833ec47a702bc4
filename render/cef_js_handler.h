// Copyright (c) Zefo. All rights reserved.

#ifndef RENDER_CEF_JS_HANDLER_H_
#define RENDER_CEF_JS_HANDLER_H_

#include <memory>

#include "include/cef_v8.h"
#include "render/cef_js_bridge.h"

namespace omek_cef {

// Handler of the native functions "call" and "register" of the bridge extension: checks the
// page's arguments and hands them to the process's CefJsBridge. A refused call returns false
// with the reason in |exception|, so the page gets undefined and never an exception.
class CefJSHandler : public CefV8Handler {
 public:
  explicit CefJSHandler(std::shared_ptr<CefJsBridge> js_bridge);

  CefJSHandler(const CefJSHandler&) = delete;
  CefJSHandler& operator=(const CefJSHandler&) = delete;

  // CefV8Handler methods:
  bool Execute(const CefString& name,
               CefRefPtr<CefV8Value> object,
               const CefV8ValueList& arguments,
               CefRefPtr<CefV8Value>& retval,
               CefString& exception) override;

 private:
  // call(name, callback) or call(name, json, callback-or-anything).
  bool ExecuteCall(const CefV8ValueList& arguments, CefString& exception);

  // register(name, function) or register(name, function, callback, ...).
  bool ExecuteRegister(const CefV8ValueList& arguments, CefString& exception);

  const std::shared_ptr<CefJsBridge> js_bridge_;

  IMPLEMENT_REFCOUNTING(CefJSHandler);
};

}  // namespace omek_cef

#endif  // RENDER_CEF_JS_HANDLER_H_
