#include "v8_native_call.h"

#include <memory>
#include <utility>
#include <vector>

#include "v8_context.h"
#include "v8_value.h"

namespace zefo_cef {
namespace {

// Argument lists of native calls, kept between calls so that a call allocates no list of its
// own. Calls nest when a handler runs script, so as many lists are kept as were ever in use at
// once. Native calls run only on the thread of the renderer's isolate, one renderer at a time.
std::vector<CefV8ValueList>& SpareArgumentLists() {
  static std::vector<CefV8ValueList> lists;
  return lists;
}

CefV8ValueList TakeArgumentList() {
  std::vector<CefV8ValueList>& spare = SpareArgumentLists();
  if (spare.empty())
    return CefV8ValueList();
  CefV8ValueList list = std::move(spare.back());
  spare.pop_back();
  return list;
}

// The values a native call hands its handler: the arguments, in a list kept between calls, and
// the receiver.
class CallValues {
 public:
  CallValues(ContextState* state, const v8::FunctionCallbackInfo<v8::Value>& info)
      : arguments_(TakeArgumentList()), receiver_(WrapCallValue(state, info.This())) {
    for (int k = 0; k < info.Length(); ++k)
      arguments_.push_back(WrapCallValue(state, info[k]));
  }
  ~CallValues() {
    arguments_.clear();
    SpareArgumentLists().push_back(std::move(arguments_));
  }
  CallValues(const CallValues&) = delete;
  CallValues& operator=(const CallValues&) = delete;

  const CefV8ValueList& arguments() const { return arguments_; }
  const CefRefPtr<CefV8Value>& receiver() const { return receiver_; }

  // The handler has returned: the values it kept take handles of their own.
  void EndCall() const {
    for (const CefRefPtr<CefV8Value>& argument : arguments_)
      zefo_cef::EndCall(argument);
    zefo_cef::EndCall(receiver_);
  }

 private:
  CefV8ValueList arguments_;
  CefRefPtr<CefV8Value> receiver_;
};

// The binding of a function made by CefV8Value::CreateFunction, kept by its context. The function
// object may outlive the context in the heap; its calls then do nothing.
class FunctionBinding final : public ContextData {
 public:
  FunctionBinding(CefRefPtr<CefV8Handler> handler, const CefString& name)
      : binding_{std::move(handler), name} {}

  NativeBinding* binding() { return &binding_; }
  void OnContextReleased() override { binding_.handler = nullptr; }

 private:
  NativeBinding binding_;
};

}  // namespace

void NativeFunctionCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto* binding = static_cast<NativeBinding*>(info.Data().As<v8::External>()->Value());
  V8Engine* engine = V8Engine::Current();
  if (!engine || !binding->handler)
    return;
  v8::Isolate* isolate = info.GetIsolate();
  std::shared_ptr<ContextState> state = engine->CurrentState();

  const CallValues values(state.get(), info);
  CefRefPtr<CefV8Value> retval;
  CefString exception;
  CefRefPtr<CefV8Handler> handler = binding->handler;
  const bool handled =
      handler->Execute(binding->name, values.receiver(), values.arguments(), retval, exception);
  values.EndCall();
  if (!handled)
    return;
  if (!exception.empty()) {
    isolate->ThrowException(v8::Exception::Error(ToV8String(isolate, exception)));
    return;
  }
  v8::Local<v8::Value> result = HandleOf(retval);
  if (!result.IsEmpty())
    info.GetReturnValue().Set(result);
}

}  // namespace zefo_cef

CefRefPtr<CefV8Value> CefV8Value::CreateFunction(const CefString& name,
                                                 CefRefPtr<CefV8Handler> handler) {
  v8::Isolate* isolate = zefo_cef::IsolateInContext();
  if (!isolate || !handler)
    return nullptr;
  v8::HandleScope scope(isolate);
  std::shared_ptr<zefo_cef::ContextState> state = zefo_cef::V8Engine::Current()->CurrentState();
  zefo_cef::FunctionBinding* kept =
      state->Keep(std::make_unique<zefo_cef::FunctionBinding>(handler, name));
  v8::Local<v8::Function> function;
  if (!v8::Function::New(isolate->GetCurrentContext(), zefo_cef::NativeFunctionCallback,
                         v8::External::New(isolate, kept->binding()))
           .ToLocal(&function))
    return nullptr;
  function->SetName(zefo_cef::ToV8String(isolate, name));
  return zefo_cef::WrapUserV8Value(std::move(state), function, std::move(handler));
}
