#include "v8_native_call.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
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

// Bindings of the functions made by CefV8Value::CreateFunction, by the number each function
// carries as its data. A function object can outlive its context in the heap (a page may keep a
// function of a removed iframe), so it does not point at its binding: the binding goes with the
// context, and a later call finds none and does nothing.
std::unordered_map<uintptr_t, NativeBinding>& MadeFunctionBindings() {
  static std::unordered_map<uintptr_t, NativeBinding> bindings;
  return bindings;
}

// The binding of one made function, removed when its context is released.
class MadeFunctionBinding final : public ContextData {
 public:
  explicit MadeFunctionBinding(uintptr_t id) : id_(id) {}
  void OnContextReleased() override { MadeFunctionBindings().erase(id_); }

 private:
  uintptr_t id_;
};

// Calls the handler of |binding| with the call's values and gives the page its outcome.
void CallHandler(const NativeBinding& binding, const v8::FunctionCallbackInfo<v8::Value>& info) {
  V8Engine* engine = V8Engine::Current();
  if (!engine || !binding.handler)
    return;
  v8::Isolate* isolate = info.GetIsolate();
  std::shared_ptr<ContextState> state = engine->CurrentState();

  const CallValues values(state.get(), info);
  CefRefPtr<CefV8Value> retval;
  CefString exception;
  CefRefPtr<CefV8Handler> handler = binding.handler;
  const bool handled =
      handler->Execute(binding.name, values.receiver(), values.arguments(), retval, exception);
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

// The V8 callback of a made function; its data is an External holding the binding's number.
void MadeFunctionCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto id = reinterpret_cast<uintptr_t>(info.Data().As<v8::External>()->Value());
  std::unordered_map<uintptr_t, NativeBinding>& bindings = MadeFunctionBindings();
  auto it = bindings.find(id);
  if (it == bindings.end())
    return;
  // A copy: the handler may release the function's context, and with it the binding.
  const NativeBinding binding = it->second;
  CallHandler(binding, info);
}

}  // namespace

void NativeFunctionCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
  // The binding belongs to an extension, which lives as long as the process.
  auto* binding = static_cast<NativeBinding*>(info.Data().As<v8::External>()->Value());
  CallHandler(*binding, info);
}

}  // namespace zefo_cef

CefRefPtr<CefV8Value> CefV8Value::CreateFunction(const CefString& name,
                                                 CefRefPtr<CefV8Handler> handler) {
  v8::Isolate* isolate = zefo_cef::IsolateInContext();
  if (!isolate || !handler)
    return nullptr;
  v8::HandleScope scope(isolate);
  std::shared_ptr<zefo_cef::ContextState> state = zefo_cef::V8Engine::Current()->CurrentState();
  static uintptr_t last_id = 0;
  const uintptr_t id = ++last_id;
  v8::Local<v8::Function> function;
  if (!v8::Function::New(isolate->GetCurrentContext(), zefo_cef::MadeFunctionCallback,
                         v8::External::New(isolate, reinterpret_cast<void*>(id)))
           .ToLocal(&function))
    return nullptr;
  function->SetName(zefo_cef::ToV8String(isolate, name));
  zefo_cef::MadeFunctionBindings().emplace(id, zefo_cef::NativeBinding{handler, name});
  state->Keep(std::make_unique<zefo_cef::MadeFunctionBinding>(id));
  return zefo_cef::WrapUserV8Value(std::move(state), function, std::move(handler));
}
