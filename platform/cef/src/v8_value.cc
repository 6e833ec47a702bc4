// CefV8Value, CefV8Context, CefV8Exception and CefV8StackTrace over real V8 handles.
#include "v8_value.h"

#include <utility>
#include <vector>

#include "impl_of.h"

namespace zefo_cef {
namespace {

// Copies everything out of the V8 message when it is built and keeps no handle, so it stays
// readable after the context has been released.
class V8ExceptionImpl : public CefV8Exception {
 public:
  V8ExceptionImpl(v8::Isolate* isolate,
                  v8::Local<v8::Context> context,
                  v8::Local<v8::Message> message) {
    // Without a message the strings stay empty and the numbers 0.
    if (message.IsEmpty())
      return;
    message_ = FromV8String(isolate, message->Get());
    v8::Local<v8::String> line;
    if (message->GetSourceLine(context).ToLocal(&line))
      source_line_ = FromV8String(isolate, line);
    resource_name_ = FromV8String(isolate, message->GetScriptResourceName());
    line_number_ = message->GetLineNumber(context).FromMaybe(0);
    start_position_ = message->GetStartPosition();
    end_position_ = message->GetEndPosition();
    start_column_ = message->GetStartColumn(context).FromMaybe(0);
    end_column_ = message->GetEndColumn(context).FromMaybe(0);
  }

  CefString GetMessage() override { return message_; }
  CefString GetSourceLine() override { return source_line_; }
  CefString GetScriptResourceName() override { return resource_name_; }
  int GetLineNumber() override { return line_number_; }
  int GetStartPosition() override { return start_position_; }
  int GetEndPosition() override { return end_position_; }
  int GetStartColumn() override { return start_column_; }
  int GetEndColumn() override { return end_column_; }

 private:
  CefString message_;
  CefString source_line_;
  CefString resource_name_;
  int line_number_ = 0;
  int start_position_ = 0;
  int end_position_ = 0;
  int start_column_ = 0;
  int end_column_ = 0;
  IMPLEMENT_REFCOUNTING(V8ExceptionImpl);
};

// The context in which an operation on |object| runs: the current one, else the object's own
// creation context (entered for the duration of the scope).
class ObjectScope {
 public:
  ObjectScope(v8::Isolate* isolate, v8::Local<v8::Object> object) {
    if (isolate->InContext()) {
      context_ = isolate->GetCurrentContext();
    } else if (object->GetCreationContext().ToLocal(&context_)) {
      context_->Enter();
      entered_ = true;
    }
  }
  ~ObjectScope() {
    // Leaves only a context this scope entered itself; one that was already current belongs to the
    // caller.
    if (entered_)
      context_->Exit();
  }
  ObjectScope(const ObjectScope&) = delete;
  ObjectScope& operator=(const ObjectScope&) = delete;

  bool ok() const { return !context_.IsEmpty(); }
  v8::Local<v8::Context> context() const { return context_; }

 private:
  v8::Local<v8::Context> context_;
  bool entered_ = false;
};

// Marks the constructor of a native call's value (see WrapCallValue).
struct CallScoped {};

// A value works in one of two modes. Normally it owns a Global and a share of its state. As an
// argument or receiver of a native call it borrows the call's Local and a plain state pointer,
// which spares a Global for each argument; EndCall() moves it to the first mode if someone kept
// it. In both modes it hangs in the state's owner list, so releasing the context reaches it.
class V8ValueImpl final : public CefV8Value, public HandleOwner {
 public:
  // The initializers depend on member order: state_ is read from |state| before the share is moved
  // out, and handle_ then takes the isolate through state_.
  V8ValueImpl(std::shared_ptr<ContextState> state, v8::Local<v8::Value> value)
      : state_(state.get()), state_share_(std::move(state)), handle_(state_->isolate(), value) {
    state_->Track(this);
  }
  // A value of a native call, on the call's own handle (see WrapCallValue).
  V8ValueImpl(ContextState* state, v8::Local<v8::Value> value, CallScoped)
      : state_(state), call_handle_(value) {
    state_->Track(this);
  }
  ~V8ValueImpl() override {
    // Invalidate() has already unlinked the owners of a released state. For a value without a
    // share, the caller of the native call still holds the state at this point.
    if (state_->valid())
      state_->Untrack(this);
    handle_.Reset();
  }

  // Clears the borrowed handle as well, so if a handler releases its own context, the call's
  // arguments turn invalid at once.
  void DropHandle() override {
    handle_.Reset();
    call_handle_.Clear();
  }
  // Needs a valid value and an open HandleScope, because the Global case makes a new Local.
  v8::Local<v8::Value> Get() const {
    return call_handle_.IsEmpty() ? handle_.Get(state_->isolate()) : call_handle_;
  }
  // The call is over: a value still held elsewhere takes a handle and a share of its state.
  void EndCall() {
    // One reference means that only the call's own list still holds the value, so it is about to
    // die and needs no Global. A handler that stored it raises the count to 2 or more.
    if (!HasOneRef()) {
      state_share_ = state_->shared();
      // The handle may already have been dropped if the context was released during the call; the
      // share is still taken, so that IsValid() has a state to ask.
      if (!call_handle_.IsEmpty())
        handle_.Reset(isolate(), call_handle_);
    }
    // The Local stops being usable when V8's call returns.
    call_handle_.Clear();
  }
  void set_user_created(CefRefPtr<CefV8Handler> handler) {
    user_created_ = true;
    handler_ = std::move(handler);
  }

  bool IsValid() override {
    return state_->valid() && !(handle_.IsEmpty() && call_handle_.IsEmpty());
  }

  // The implementation behind |value|, null for a value of another kind.
  static V8ValueImpl* From(const CefRefPtr<CefV8Value>& value) {
    return ImplOf<V8ValueImpl>(value.get());
  }

  bool IsUndefined() override { return Test(&v8::Value::IsUndefined); }
  bool IsNull() override { return Test(&v8::Value::IsNull); }
  bool IsBool() override { return Test(&v8::Value::IsBoolean); }
  // Whole numbers from -2147483648 to 4294967295 qualify: 3000000000 does through the second test,
  // 1.5 does not.
  bool IsInt() override { return Test(&v8::Value::IsInt32) || Test(&v8::Value::IsUint32); }
  bool IsUInt() override { return IsInt(); }
  // True for integers too, as JavaScript has a single number type.
  bool IsDouble() override { return Test(&v8::Value::IsNumber); }
  bool IsString() override { return Test(&v8::Value::IsString); }
  bool IsObject() override { return Test(&v8::Value::IsObject); }
  bool IsArray() override { return Test(&v8::Value::IsArray); }
  bool IsFunction() override { return Test(&v8::Value::IsFunction); }
  bool IsSame(CefRefPtr<CefV8Value> that) override {
    V8ValueImpl* other = From(that);
    if (!IsValid() || !other || !other->IsValid())
      return false;
    v8::HandleScope scope(isolate());
    // Compares the identity of the V8 objects, not their content: two strings made separately can
    // differ here although === in script finds them equal.
    return Get() == other->Get();
  }

  bool GetBoolValue() override {
    // Nothing is converted: the string "true" or the number 1 gives false.
    return WithHandle(false, [&](v8::Local<v8::Value> value) {
      return value->IsBoolean() && value->BooleanValue(isolate());
    });
  }
  int32 GetIntValue() override {
    return WithHandle(0, [](v8::Local<v8::Value> value) {
      if (value->IsInt32())
        return value.As<v8::Int32>()->Value();
      if (value->IsUint32())
        return static_cast<int32>(value.As<v8::Uint32>()->Value());
      return 0;
    });
  }
  uint32 GetUIntValue() override { return static_cast<uint32>(GetIntValue()); }
  double GetDoubleValue() override {
    return WithHandle(0.0, [](v8::Local<v8::Value> value) {
      return value->IsNumber() ? value.As<v8::Number>()->Value() : 0.0;
    });
  }
  CefString GetStringValue() override {
    return WithHandle(CefString(), [&](v8::Local<v8::Value> value) {
      // The check keeps FromV8String() from converting other values, which could run the page's
      // code.
      return value->IsString() ? FromV8String(isolate(), value) : CefString();
    });
  }

  bool IsUserCreated() override { return user_created_; }
  bool HasException() override { return exception_ != nullptr; }
  CefRefPtr<CefV8Exception> GetException() override { return exception_; }
  bool ClearException() override {
    // Affects only the stored copy; an exception already rethrown into script is not taken back.
    exception_ = nullptr;
    return true;
  }
  bool WillRethrowExceptions() override { return rethrow_; }
  bool SetRethrowExceptions(bool rethrow) override {
    rethrow_ = rethrow;
    return true;
  }

  bool HasValue(const CefString& key) override {
    return WithObject(false, [&](v8::Local<v8::Object> object, v8::Local<v8::Context> context) {
      // Looks along the prototype chain like the "in" operator, so inherited properties count. A
      // throwing proxy trap gives false.
      return object->Has(context, ToV8String(isolate(), key, v8::NewStringType::kInternalized))
          .FromMaybe(false);
    });
  }
  bool HasValue(int index) override {
    // Without this check, -1 would be cast to 4294967295 and looked up as a property of that name.
    return index >= 0 &&
           WithObject(false, [&](v8::Local<v8::Object> object, v8::Local<v8::Context> context) {
             return object->Has(context, static_cast<uint32_t>(index)).FromMaybe(false);
           });
  }
  bool DeleteValue(const CefString& key) override {
    return WithObject(false, [&](v8::Local<v8::Object> object, v8::Local<v8::Context> context) {
      // As with JavaScript's delete, removing a key that is not there succeeds, while a
      // non-configurable property gives false.
      return object->Delete(context, ToV8String(isolate(), key, v8::NewStringType::kInternalized))
          .FromMaybe(false);
    });
  }
  bool DeleteValue(int index) override {
    return index >= 0 &&
           WithObject(false, [&](v8::Local<v8::Object> object, v8::Local<v8::Context> context) {
             return object->Delete(context, static_cast<uint32_t>(index)).FromMaybe(false);
           });
  }
  // A missing key gives a value that is undefined, not a null pointer. Null means that this is no
  // usable object or that a getter threw.
  CefRefPtr<CefV8Value> GetValue(const CefString& key) override {
    return WithObject(
        CefRefPtr<CefV8Value>(), [&](v8::Local<v8::Object> object, v8::Local<v8::Context> context) {
          return Result(
              object->Get(context, ToV8String(isolate(), key, v8::NewStringType::kInternalized)));
        });
  }
  CefRefPtr<CefV8Value> GetValue(int index) override {
    if (index < 0)
      return nullptr;
    return WithObject(CefRefPtr<CefV8Value>(),
                      [&](v8::Local<v8::Object> object, v8::Local<v8::Context> context) {
                        return Result(object->Get(context, static_cast<uint32_t>(index)));
                      });
  }
  bool SetValue(const CefString& key,
                CefRefPtr<CefV8Value> value,
                PropertyAttribute attribute) override {
    return WithObject(false, [&](v8::Local<v8::Object> object, v8::Local<v8::Context> context) {
      // A null, foreign or released value cannot be stored; this is found out before the object is
      // touched.
      v8::Local<v8::Value> handle = HandleOf(value);
      if (handle.IsEmpty())
        return false;
      // An exception thrown by a setter ends here and turns into a false result.
      v8::TryCatch try_catch(isolate());
      v8::Local<v8::String> name = ToV8String(isolate(), key, v8::NewStringType::kInternalized);
      // A plain Set() runs setters, inherited ones included. Attributes need DefineOwnProperty(),
      // which creates the property on the object itself without calling a setter; the cast relies
      // on both enums using the same bits.
      if (attribute == V8_PROPERTY_ATTRIBUTE_NONE)
        return object->Set(context, name, handle).FromMaybe(false);
      return object
          ->DefineOwnProperty(context, name, handle, static_cast<v8::PropertyAttribute>(attribute))
          .FromMaybe(false);
    });
  }
  bool SetValue(int index, CefRefPtr<CefV8Value> value) override {
    if (index < 0)
      return false;
    return WithObject(false, [&](v8::Local<v8::Object> object, v8::Local<v8::Context> context) {
      v8::Local<v8::Value> handle = HandleOf(value);
      if (handle.IsEmpty())
        return false;
      v8::TryCatch try_catch(isolate());
      return object->Set(context, static_cast<uint32_t>(index), handle).FromMaybe(false);
    });
  }
  bool GetKeys(std::vector<CefString>& keys) override {
    return WithObject(false, [&](v8::Local<v8::Object> object, v8::Local<v8::Context> context) {
      v8::Local<v8::Array> names;
      // Lists own enumerable string keys, without symbols or inherited names. They are appended,
      // so what the caller already had in |keys| stays.
      if (!object->GetOwnPropertyNames(context).ToLocal(&names))
        return false;
      for (uint32_t k = 0; k < names->Length(); ++k) {
        v8::Local<v8::Value> name;
        // Array indices may arrive as numbers; FromV8String() makes "0" of 0, using the context
        // that WithObject() made current.
        if (names->Get(context, k).ToLocal(&name))
          keys.push_back(FromV8String(isolate(), name));
      }
      return true;
    });
  }

  int GetArrayLength() override {
    if (!IsValid())
      return 0;
    v8::HandleScope scope(isolate());
    if (!Get()->IsArray())
      return 0;
    return static_cast<int>(Get().As<v8::Array>()->Length());
  }

  CefString GetFunctionName() override {
    if (!IsValid())
      return CefString();
    v8::HandleScope scope(isolate());
    if (!Get()->IsFunction())
      return CefString();
    return FromV8String(isolate(), Get().As<v8::Function>()->GetName());
  }
  // Set only on the wrapper CreateFunction() returned. The same function read back from script
  // gets a new wrapper, which gives null here.
  CefRefPtr<CefV8Handler> GetFunctionHandler() override { return handler_; }

  CefRefPtr<CefV8Value> ExecuteFunction(CefRefPtr<CefV8Value> object,
                                        const CefV8ValueList& arguments) override {
    // Runs in the context that is current now, so outside any context the call is refused;
    // ExecuteFunctionWithContext() can be used there.
    if (!IsValid() || !isolate()->InContext())
      return nullptr;
    v8::HandleScope scope(isolate());
    return Call(isolate()->GetCurrentContext(), object, arguments);
  }
  CefRefPtr<CefV8Value> ExecuteFunctionWithContext(CefRefPtr<CefV8Context> context,
                                                   CefRefPtr<CefV8Value> object,
                                                   const CefV8ValueList& arguments) override {
    if (!context)
      return ExecuteFunction(object, arguments);
    // Enter() comes last in the chain, so the early return never leaves a context entered.
    if (!IsValid() || !context->IsValid() || !context->Enter())
      return nullptr;
    CefRefPtr<CefV8Value> result;
    {
      // The inner block ends the handles before the context is left. The result survives it
      // because its wrapper holds a Global.
      v8::HandleScope scope(isolate());
      result = Call(isolate()->GetCurrentContext(), object, arguments);
    }
    // Works even if the script released the context meanwhile, since the state keeps an entered
    // context until this exit.
    context->Exit();
    return result;
  }

 private:
  v8::Isolate* isolate() const { return state_->isolate(); }

  bool Test(bool (v8::Value::*test)() const) {
    return WithHandle(false, [test](v8::Local<v8::Value> value) { return ((*value)->*test)(); });
  }

  // Runs |body| on the V8 value of a valid value, else gives |fallback|. A value of a running
  // native call is used on the call's handle; any other needs a HandleScope for its local handle.
  template <class R, class Body>
  R WithHandle(R fallback, Body body) {
    if (!IsValid())
      return fallback;
    if (!call_handle_.IsEmpty())
      return body(call_handle_);
    v8::HandleScope scope(isolate());
    return body(handle_.Get(isolate()));
  }

  // Runs |body| with this value as an object inside a context; |fallback| when that is not
  // possible.
  template <class R, class Body>
  R WithObject(R fallback, Body body) {
    if (!IsValid())
      return fallback;
    v8::HandleScope scope(isolate());
    v8::Local<v8::Value> value = Get();
    if (!value->IsObject())
      return fallback;
    // Declared after the HandleScope so that it is destroyed first and leaves the context while
    // its Local is still alive.
    ObjectScope object_scope(isolate(), value.As<v8::Object>());
    if (!object_scope.ok())
      return fallback;
    return body(value.As<v8::Object>(), object_scope.context());
  }

  CefRefPtr<CefV8Value> Result(v8::MaybeLocal<v8::Value> maybe) {
    v8::Local<v8::Value> value;
    if (!maybe.ToLocal(&value))
      return nullptr;
    V8Engine* engine = V8Engine::Current();
    // The result belongs to the current context, not to the one this value came from. If main page
    // code reads a property of an iframe's object, the result becomes invalid with the main page's
    // context.
    return engine ? WrapV8Value(engine->CurrentState(), value) : nullptr;
  }

  // The caller has opened a HandleScope and entered |context|. Everything is checked before any
  // script runs, so a refused call has no side effects in the page.
  CefRefPtr<CefV8Value> Call(v8::Local<v8::Context> context,
                             CefRefPtr<CefV8Value> object,
                             const CefV8ValueList& arguments) {
    if (!IsValid() || !Get()->IsFunction())
      return nullptr;
    v8::Local<v8::Value> receiver =
        object ? HandleOf(object) : v8::Local<v8::Value>(context->Global());
    if (receiver.IsEmpty() || !receiver->IsObject())
      return nullptr;
    std::vector<v8::Local<v8::Value>> argv;
    argv.reserve(arguments.size());
    for (const CefRefPtr<CefV8Value>& argument : arguments) {
      v8::Local<v8::Value> handle = HandleOf(argument);
      // One unusable argument cancels the whole call, as leaving it out would shift those after
      // it.
      if (handle.IsEmpty())
        return nullptr;
      argv.push_back(handle);
    }
    // Reset only when the call really goes ahead; a call refused above leaves the earlier
    // exception in place.
    exception_ = nullptr;
    v8::TryCatch try_catch(isolate());
    v8::MaybeLocal<v8::Value> result = Get().As<v8::Function>()->Call(
        context, receiver, static_cast<int>(argv.size()), argv.data());
    if (try_catch.HasCaught()) {
      // Copied while try_catch is alive, because the message belongs to it.
      exception_ = MakeException(isolate(), context, try_catch);
      // CanContinue() is false when execution is being terminated, and nothing can be rethrown
      // then. Otherwise the exception passes on to the surrounding script, and the caller still
      // gets null and can read GetException().
      if (rethrow_ && try_catch.CanContinue())
        try_catch.ReThrow();
      return nullptr;
    }
    return Result(result);
  }

  // Used in both modes; during a native call it is the value's only link to the state.
  ContextState* state_;
  // Keeps state_ alive; empty only during the native call that made the value.
  std::shared_ptr<ContextState> state_share_;
  v8::Global<v8::Value> handle_;
  // Set only during the native call that made the value; handle_ is empty meanwhile.
  v8::Local<v8::Value> call_handle_;
  // From the last call that ran, until the next one starts or ClearException() is called.
  CefRefPtr<CefV8Exception> exception_;
  CefRefPtr<CefV8Handler> handler_;
  // Belongs to this wrapper and not to the V8 object, so another wrapper of the same object
  // reports false.
  bool user_created_ = false;
  bool rethrow_ = false;
  IMPLEMENT_REFCOUNTING(V8ValueImpl);
};

// A thin handle on a shared ContextState, which does the work. Holding it keeps the state but not
// the V8 context, which goes on release.
class V8ContextImpl final : public CefV8Context {
 public:
  explicit V8ContextImpl(std::shared_ptr<ContextState> state) : state_(std::move(state)) {
    // The state knows one wrapper and does not own it. A second object for the same state would
    // replace the first here and clear the entry on its death, so new ones should come from
    // WrapContext().
    state_->set_wrapper(this);
  }
  ~V8ContextImpl() override { state_->set_wrapper(nullptr); }

  bool IsValid() override { return state_->valid(); }
  CefRefPtr<CefBrowser> GetBrowser() override { return state_->browser(); }
  CefRefPtr<CefFrame> GetFrame() override { return state_->frame(); }
  CefRefPtr<CefV8Value> GetGlobal() override {
    if (!IsValid())
      return nullptr;
    v8::HandleScope scope(state_->isolate());
    // Uses its own state, so this works without the context being entered.
    return WrapV8Value(state_, state_->context()->Global());
  }
  bool Enter() override {
    if (!IsValid())
      return false;
    state_->Enter();
    return true;
  }
  // Validity is not checked on purpose of the pairing: a context released between Enter() and
  // Exit() still has to be left.
  bool Exit() override { return state_->Exit(); }
  bool IsSame(CefRefPtr<CefV8Context> that) override {
    auto* other = ImplOf<V8ContextImpl>(that.get());
    // Each context has one state, so comparing states is enough.
    return other && other->state_ == state_;
  }
  bool Eval(const CefString& code,
            const CefString& script_url,
            int start_line,
            CefRefPtr<CefV8Value>& retval,
            CefRefPtr<CefV8Exception>& exception) override {
    // Cleared first so that no early return leaves the caller with results of a previous call.
    retval = nullptr;
    exception = nullptr;
    if (!IsValid() || code.empty())
      return false;
    v8::Isolate* isolate = state_->isolate();
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> context = state_->context();
    // Entered directly in V8 and not counted in the state's depth. If the script releases its own
    // context, the Local above keeps it usable until the scope ends.
    v8::Context::Scope context_scope(context);
    v8::TryCatch try_catch(isolate);
    v8::Local<v8::Value> result;
    // Syntax errors and exceptions thrown while running both end up here.
    if (!RunScript(context, code, script_url, start_line).ToLocal(&result)) {
      exception = MakeException(isolate, context, try_catch);
      return false;
    }
    // Null if the script released this context, even though Eval() returns true.
    retval = WrapV8Value(state_, result);
    return true;
  }

 private:
  std::shared_ptr<ContextState> state_;
  IMPLEMENT_REFCOUNTING(V8ContextImpl);
};

// A copy of the frame's data without V8 handles, so it does not depend on a context and stays
// valid for as long as it is held.
class V8StackFrameImpl : public CefV8StackFrame {
 public:
  V8StackFrameImpl(v8::Isolate* isolate, v8::Local<v8::StackFrame> frame)
      : script_name_(FromV8String(isolate, frame->GetScriptName())),
        function_name_(FromV8String(isolate, frame->GetFunctionName())),
        line_number_(frame->GetLineNumber()),
        column_(frame->GetColumn()) {}

  bool IsValid() override { return true; }
  CefString GetScriptName() override { return script_name_; }
  CefString GetFunctionName() override { return function_name_; }
  int GetLineNumber() override { return line_number_; }
  int GetColumn() override { return column_; }

 private:
  CefString script_name_;
  CefString function_name_;
  int line_number_;
  int column_;
  IMPLEMENT_REFCOUNTING(V8StackFrameImpl);
};

class V8StackTraceImpl : public CefV8StackTrace {
 public:
  explicit V8StackTraceImpl(std::vector<CefRefPtr<CefV8StackFrame>> frames)
      : frames_(std::move(frames)) {}

  bool IsValid() override { return true; }
  int GetFrameCount() override { return static_cast<int>(frames_.size()); }
  CefRefPtr<CefV8StackFrame> GetFrame(int index) override {
    if (index < 0 || index >= GetFrameCount())
      return nullptr;
    return frames_[static_cast<size_t>(index)];
  }

 private:
  std::vector<CefRefPtr<CefV8StackFrame>> frames_;
  IMPLEMENT_REFCOUNTING(V8StackTraceImpl);
};

// A value that needs no context; created in the current state.
template <class Make>
CefRefPtr<CefV8Value> CreateBasic(Make make) {
  V8Engine* engine = V8Engine::Current();
  if (!engine)
    return nullptr;
  v8::HandleScope scope(engine->isolate());
  // Outside any context the value joins the isolate's state and so stays valid until the engine
  // ends.
  return WrapV8Value(engine->CurrentState(), make(engine->isolate()));
}

}  // namespace

CefRefPtr<CefV8Value> WrapV8Value(std::shared_ptr<ContextState> state, v8::Local<v8::Value> value) {
  // A released state has already emptied its owner list; a value added afterwards would never be
  // told to drop its handle.
  if (!state || !state->valid() || value.IsEmpty())
    return nullptr;
  return new V8ValueImpl(std::move(state), value);
}

CefRefPtr<CefV8Value> WrapUserV8Value(std::shared_ptr<ContextState> state,
                                      v8::Local<v8::Value> value,
                                      CefRefPtr<CefV8Handler> handler) {
  CefRefPtr<CefV8Value> wrapper = WrapV8Value(std::move(state), value);
  if (wrapper)
    static_cast<V8ValueImpl*>(wrapper.get())->set_user_created(std::move(handler));
  return wrapper;
}

// The caller must keep |state| alive during the call and pass the value to EndCall() before
// returning to V8, as it has neither a share nor a Global until then.
CefRefPtr<CefV8Value> WrapCallValue(ContextState* state, v8::Local<v8::Value> value) {
  if (!state || !state->valid() || value.IsEmpty())
    return nullptr;
  return new V8ValueImpl(state, value, CallScoped());
}

void EndCall(const CefRefPtr<CefV8Value>& value) {
  // WrapCallValue() gives null for a released state, so nulls do arrive here.
  if (value)
    static_cast<V8ValueImpl*>(value.get())->EndCall();
}

// An empty result covers a null pointer, a value of another implementation and a released one
// alike. The caller needs an open HandleScope.
v8::Local<v8::Value> HandleOf(const CefRefPtr<CefV8Value>& value) {
  V8ValueImpl* impl = V8ValueImpl::From(value);
  if (!impl || !impl->IsValid())
    return v8::Local<v8::Value>();
  return impl->Get();
}

CefRefPtr<CefV8Context> WrapContext(ContextState* state) {
  if (!state)
    return nullptr;
  // Reusing the living object keeps a single wrapper per context.
  if (state->wrapper())
    return state->wrapper();
  std::shared_ptr<ContextState> share = state->shared();
  // The share is empty once the last holder of the state has gone, and no wrapper may revive it.
  return share ? new V8ContextImpl(std::move(share)) : nullptr;
}

// To be called while |try_catch| is still in scope.
CefRefPtr<CefV8Exception> MakeException(v8::Isolate* isolate,
                                        v8::Local<v8::Context> context,
                                        const v8::TryCatch& try_catch) {
  if (!try_catch.HasCaught())
    return nullptr;
  return new V8ExceptionImpl(isolate, context, try_catch.Message());
}

}  // namespace zefo_cef

using zefo_cef::CreateBasic;

CefRefPtr<CefV8Value> CefV8Value::CreateUndefined() {
  return CreateBasic([](v8::Isolate* isolate) { return v8::Undefined(isolate); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateNull() {
  return CreateBasic([](v8::Isolate* isolate) { return v8::Null(isolate); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateBool(bool value) {
  return CreateBasic([value](v8::Isolate* isolate) { return v8::Boolean::New(isolate, value); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateInt(int32 value) {
  return CreateBasic([value](v8::Isolate* isolate) { return v8::Int32::New(isolate, value); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateUInt(uint32 value) {
  return CreateBasic(
      [value](v8::Isolate* isolate) { return v8::Integer::NewFromUnsigned(isolate, value); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateDouble(double value) {
  return CreateBasic([value](v8::Isolate* isolate) { return v8::Number::New(isolate, value); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateString(const CefString& value) {
  // Capturing by reference is enough, since CreateBasic() runs the lambda before it returns.
  return CreateBasic(
      [&value](v8::Isolate* isolate) { return zefo_cef::ToV8String(isolate, value); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateObject(CefRefPtr<CefV8Accessor> /*accessor*/,
                                               CefRefPtr<CefV8Interceptor> /*interceptor*/) {
  v8::Isolate* isolate = zefo_cef::IsolateInContext();
  // Unlike the basic values above, an object needs a current context to take its prototype from.
  if (!isolate)
    return nullptr;
  v8::HandleScope scope(isolate);
  return zefo_cef::WrapUserV8Value(zefo_cef::V8Engine::Current()->CurrentState(),
                                   v8::Object::New(isolate), nullptr);
}

CefRefPtr<CefV8Value> CefV8Value::CreateArray(int length) {
  v8::Isolate* isolate = zefo_cef::IsolateInContext();
  if (!isolate)
    return nullptr;
  v8::HandleScope scope(isolate);
  return zefo_cef::WrapV8Value(zefo_cef::V8Engine::Current()->CurrentState(),
                               v8::Array::New(isolate, length < 0 ? 0 : length));
}

CefRefPtr<CefV8Context> CefV8Context::GetCurrentContext() {
  v8::Isolate* isolate = zefo_cef::IsolateInContext();
  if (!isolate)
    return nullptr;
  v8::HandleScope scope(isolate);
  // A current context that the engine did not create has no state, and the result is null.
  return zefo_cef::WrapContext(zefo_cef::ContextState::In(isolate->GetCurrentContext()));
}

CefRefPtr<CefV8Context> CefV8Context::GetEnteredContext() {
  v8::Isolate* isolate = zefo_cef::IsolateInContext();
  if (!isolate)
    return nullptr;
  v8::HandleScope scope(isolate);
  // Differs from the current context when, say, main page code calls a function of an iframe: the
  // iframe's context is current during the call, while the entered one is still the page's.
  return zefo_cef::WrapContext(zefo_cef::ContextState::In(isolate->GetEnteredOrMicrotaskContext()));
}

bool CefV8Context::InContext() {
  return zefo_cef::IsolateInContext() != nullptr;
}

CefRefPtr<CefV8StackTrace> CefV8StackTrace::GetCurrent(int frame_limit) {
  v8::Isolate* isolate = zefo_cef::IsolateInContext();
  if (!isolate)
    return nullptr;
  v8::HandleScope scope(isolate);
  v8::Local<v8::StackTrace> trace =
      v8::StackTrace::CurrentStackTrace(isolate, frame_limit < 0 ? 0 : frame_limit);
  std::vector<CefRefPtr<CefV8StackFrame>> frames;
  for (int k = 0; k < trace->GetFrameCount(); ++k)
    frames.push_back(new zefo_cef::V8StackFrameImpl(
        isolate, trace->GetFrame(isolate, static_cast<uint32_t>(k))));
  return new zefo_cef::V8StackTraceImpl(std::move(frames));
}
