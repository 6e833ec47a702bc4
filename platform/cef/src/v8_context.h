// The lowest layer of the runtime's V8 code: the renderer's one isolate, the state of every
// context created in it, strings and scripts. It knows nothing of the CefV8Value objects built
// on it (v8_value.h) nor of native calls (v8_native_call.h).
#ifndef ZEFO_CEF_SRC_V8_CONTEXT_H_
#define ZEFO_CEF_SRC_V8_CONTEXT_H_

#include <v8.h>

#include <memory>
#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_v8.h"

namespace zefo_cef {

// An object holding a V8 handle that must be dropped when its context is released (or the
// isolate goes away). Kept in an intrusive list of its ContextState.
class HandleOwner {
 public:
  virtual void DropHandle() = 0;

 protected:
  ~HandleOwner() = default;

 private:
  friend class ContextState;
  HandleOwner* prev_ = nullptr;
  HandleOwner* next_ = nullptr;
};

// Data that V8 objects of a context point at, kept as long as the context's state (the objects
// may outlive the context in the heap) and told when the context is released.
class ContextData {
 public:
  virtual ~ContextData() = default;
  virtual void OnContextReleased() = 0;
};

// One V8 context of a frame (or, without a context, the isolate itself for values created
// outside any context). Values and context handles share it; once released every one of them
// reports IsValid() false.
class ContextState {
 public:
  ContextState(v8::Isolate* isolate,
               v8::Local<v8::Context> context,
               CefRefPtr<CefBrowser> browser,
               CefRefPtr<CefFrame> frame);
  ~ContextState();
  ContextState(const ContextState&) = delete;
  ContextState& operator=(const ContextState&) = delete;

  // The state of a context created by the engine; null for any other context.
  static std::shared_ptr<ContextState> From(v8::Local<v8::Context> context);
  // The same without taking a share of it, for a caller that holds one already or takes none.
  static ContextState* In(v8::Local<v8::Context> context);
  // A share of this state (it is always held by a shared_ptr).
  std::shared_ptr<ContextState> shared() const { return self_.lock(); }

  bool valid() const { return valid_; }
  v8::Isolate* isolate() const { return isolate_; }
  // Empty for the isolate's state and once released.
  v8::Local<v8::Context> context() const;
  CefRefPtr<CefBrowser> browser() const { return browser_; }
  CefRefPtr<CefFrame> frame() const { return frame_; }

  void Track(HandleOwner* owner);
  void Untrack(HandleOwner* owner);
  // Keeps |data| as long as this state; returns it.
  template <class Data>
  Data* Keep(std::unique_ptr<Data> data) {
    Data* kept = data.get();
    data_.push_back(std::move(data));
    return kept;
  }

  // Entering through CefV8Context::Enter; the context is kept until the last Exit even when it
  // is released meanwhile.
  void Enter();
  bool Exit();

  // Drops every handle of the context; afterwards nothing refers to the V8 context.
  void Invalidate();

  void set_self(const std::weak_ptr<ContextState>& self) { self_ = self; }

  // The one CefV8Context object of this context while any holder keeps it (not owned: the object
  // clears it when it goes), so that every stored callback does not carry a wrapper of its own.
  CefV8Context* wrapper() const { return wrapper_; }
  void set_wrapper(CefV8Context* wrapper) { wrapper_ = wrapper; }

 private:
  v8::Isolate* isolate_;
  v8::Global<v8::Context> context_;
  CefRefPtr<CefBrowser> browser_;
  CefRefPtr<CefFrame> frame_;
  bool valid_ = true;
  int enter_depth_ = 0;
  HandleOwner* owners_ = nullptr;
  std::vector<std::unique_ptr<ContextData>> data_;
  std::weak_ptr<ContextState> self_;
  CefV8Context* wrapper_ = nullptr;
};

class V8Engine {
 public:
  V8Engine();
  ~V8Engine();
  V8Engine(const V8Engine&) = delete;
  V8Engine& operator=(const V8Engine&) = delete;

  // The engine of the renderer running in this process; null when none runs.
  static V8Engine* Current();

  v8::Isolate* isolate() const { return isolate_; }
  // The state owning values created now: the current context's, else the isolate's. Needs the
  // caller's HandleScope (every caller is about to make a handle anyway).
  std::shared_ptr<ContextState> CurrentState();
  // A new context with the given V8 extensions installed (without them when their scripts fail).
  std::shared_ptr<ContextState> NewContext(const std::vector<const char*>& extensions,
                                           CefRefPtr<CefBrowser> browser,
                                           CefRefPtr<CefFrame> frame);

 private:
  std::unique_ptr<v8::ArrayBuffer::Allocator> allocator_;
  v8::Isolate* isolate_ = nullptr;
  std::shared_ptr<ContextState> isolate_state_;
};

// The current engine's isolate when a context is current (needed for objects); else null.
v8::Isolate* IsolateInContext();

// String conversions between CefString (UTF-16) and V8. Property names are made internalized
// (kInternalized), as V8 would make them on every access otherwise.
v8::Local<v8::String> ToV8String(v8::Isolate* isolate,
                                 const CefString& text,
                                 v8::NewStringType type = v8::NewStringType::kNormal);
CefString FromV8String(v8::Isolate* isolate, v8::Local<v8::Value> value);

// Compiles and runs |code| in |context|, which the caller has entered; a TryCatch of the caller
// sees any exception.
v8::MaybeLocal<v8::Value> RunScript(v8::Local<v8::Context> context,
                                    const CefString& code,
                                    const CefString& script_url,
                                    int start_line);

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_V8_CONTEXT_H_
