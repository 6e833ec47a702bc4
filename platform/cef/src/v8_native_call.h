// The native-call layer on top of v8_value.h: the V8 callback through which script calls the
// application's CefV8Handler, for extensions' native functions and CefV8Value::CreateFunction.
#ifndef ZEFO_CEF_SRC_V8_NATIVE_CALL_H_
#define ZEFO_CEF_SRC_V8_NATIVE_CALL_H_

#include <v8.h>

#include "include/cef_v8.h"

namespace zefo_cef {

// What a native function calls: the application's handler under the function's name.
struct NativeBinding {
  CefRefPtr<CefV8Handler> handler;
  CefString name;
};

// The V8 callback of an extension's native function; its data is an External pointing to a
// NativeBinding of the extension (which V8 keeps until the process ends).
void NativeFunctionCallback(const v8::FunctionCallbackInfo<v8::Value>& info);

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_V8_NATIVE_CALL_H_
