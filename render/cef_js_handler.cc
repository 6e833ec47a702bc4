// Copyright (c) Zefo. All rights reserved.

#include "render/cef_js_handler.h"

#include <iostream>
#include <utility>

namespace omek_cef {

namespace {

const char kInvalidArguments[] = "Invalid arguments.";
const char kFailedToCall[] = "Failed to call function";
const char kFailedToRegister[] = "Failed to register function";
// Stands in for the JSON when the page uses call(name, callback), so SendNativeCall() gets a
// parameter string in both forms.
const char kEmptyParams[] = "{}";

// The native function names are compared on every page call; they are converted to UTF-16 once.
const CefString& CallName() {
  static const CefString name("call");
  return name;
}

const CefString& RegisterName() {
  static const CefString name("register");
  return name;
}

}  // namespace

CefJSHandler::CefJSHandler(std::shared_ptr<CefJsBridge> js_bridge)
    : js_bridge_(std::move(js_bridge)) {}

// |retval| is never set, so a call that succeeds gives the page undefined as well; results can
// reach it only through the functions it passed in.
bool CefJSHandler::Execute(const CefString& name,
                           CefRefPtr<CefV8Value> /* object */,
                           const CefV8ValueList& arguments,
                           CefRefPtr<CefV8Value>& /* retval */,
                           CefString& exception) {
  // This check lets ExecuteCall() and ExecuteRegister() read arguments[0] and arguments[1] without
  // testing the size again.
  if (arguments.size() < 2) {
    exception = kInvalidArguments;
    return false;
  }
  if (name == CallName())
    return ExecuteCall(arguments, exception);
  if (name == RegisterName())
    return ExecuteRegister(arguments, exception);
  // Reached for any name other than the two above; |exception| is left as it came in.
  return false;
}

bool CefJSHandler::ExecuteCall(const CefV8ValueList& arguments, CefString& exception) {
  // The argument count alone picks the form. With two arguments the second must be the callback,
  // so call("a", "{}") is refused; with three it must be the JSON string, and four or more are
  // refused.
  const bool with_params = arguments.size() == 3;
  if (arguments.size() > 3 || !arguments[0]->IsString() ||
      !(with_params ? arguments[1]->IsString() : arguments[1]->IsFunction())) {
    exception = kInvalidArguments;
    return false;
  }

  // With JSON parameters any third argument that is not a function means "no callback".
  CefRefPtr<CefV8Value> callback = with_params ? arguments[2] : arguments[1];
  if (with_params && !callback->IsFunction())
    callback = nullptr;
  const CefString params = with_params ? arguments[1]->GetStringValue() : CefString(kEmptyParams);
  // A missing bridge ends in the same failure as a refused send. The callback is moved into the
  // call, so it must not be used after this point.
  if (js_bridge_ &&
      js_bridge_->SendNativeCall(arguments[0]->GetStringValue(), params, std::move(callback))) {
    return true;
  }

  exception = kFailedToCall;
  std::cout << kFailedToCall << std::endl;
  return false;
}

bool CefJSHandler::ExecuteRegister(const CefV8ValueList& arguments, CefString& exception) {
  if (!arguments[0]->IsString() || !arguments[1]->IsFunction()) {
    exception = kInvalidArguments;
    return false;
  }

  // The size is tested before arguments[2] is read, because a registration with two arguments has
  // no such element. Without a function there, the bridge gets a null callback.
  CefRefPtr<CefV8Value> callback =
      arguments.size() == 3 && arguments[2]->IsFunction() ? arguments[2] : nullptr;
  if (js_bridge_ && js_bridge_->RegisterPageFunction(arguments[0]->GetStringValue(), arguments[1],
                                                     std::move(callback))) {
    return true;
  }

  exception = kFailedToRegister;
  return false;
}

}  // namespace omek_cef
