// The value layer on top of v8_context.h: the CefV8Value, CefV8Context, CefV8Exception and
// CefV8StackTrace objects over V8 handles.
#ifndef ZEFO_CEF_SRC_V8_VALUE_H_
#define ZEFO_CEF_SRC_V8_VALUE_H_

#include <v8.h>

#include <memory>

#include "include/cef_v8.h"
#include "v8_context.h"

namespace zefo_cef {

// A CefV8Value for |value|, owned by |state| (released with it).
CefRefPtr<CefV8Value> WrapV8Value(std::shared_ptr<ContextState> state, v8::Local<v8::Value> value);
// The same for a value the application creates (CefV8Value::CreateObject, CreateFunction):
// IsUserCreated() is true and GetFunctionHandler() gives |handler| (null for an object).
CefRefPtr<CefV8Value> WrapUserV8Value(std::shared_ptr<ContextState> state,
                                      v8::Local<v8::Value> value,
                                      CefRefPtr<CefV8Handler> handler);
// A CefV8Value for an argument (or the receiver) of a native call, made inside the call's
// HandleScope while the call holds a share of |state|: until EndCall it uses the call's own
// handle and no share of |state|, so a value the handler does not keep costs V8 no handle and
// the state no reference count of its own.
CefRefPtr<CefV8Value> WrapCallValue(ContextState* state, v8::Local<v8::Value> value);
// Ends the call of a value made by WrapCallValue (or null): held elsewhere, it takes a handle and
// a share of its state of its own from now on.
void EndCall(const CefRefPtr<CefV8Value>& value);
// The V8 handle of a valid value; empty for null, invalid or foreign values. Needs a HandleScope.
v8::Local<v8::Value> HandleOf(const CefRefPtr<CefV8Value>& value);

// The one CefV8Context of |state| (null gives null).
CefRefPtr<CefV8Context> WrapContext(ContextState* state);

// The exception caught by |try_catch|, or null when nothing was caught.
CefRefPtr<CefV8Exception> MakeException(v8::Isolate* isolate,
                                        v8::Local<v8::Context> context,
                                        const v8::TryCatch& try_catch);

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_V8_VALUE_H_
