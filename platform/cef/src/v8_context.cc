/*
 * Runs V8 for the renderer and ties each handle the runtime keeps to the context it came from. The
 * engine enters its isolate for its whole life and creates contexts whose embedder slot points
 * back at a ContextState, so the state can be found from the current context alone. Handle owners
 * hang in an intrusive list of that state. Releasing the state drops their handles, tells the data
 * kept with it and clears the slot, while a context still entered survives until its last Exit().
 * The string and script helpers at the end rely on a HandleScope opened by their caller.
 */
#include "v8_context.h"

#include <libplatform/libplatform.h>

#include <algorithm>
#include <mutex>

#include "string_util.h"

namespace zefo_cef {
namespace {

// Embedder data slot of a context that points at its ContextState.
constexpr int kStateSlot = 2;

// Set last in the V8Engine constructor and cleared first in its destructor, so Current() does not
// give out an engine that is half built or being torn down.
V8Engine* g_current_engine = nullptr;

// V8's process-wide set-up, done once; the platform lives until the process ends.
void InitializeV8Once() {
  static std::once_flag once;
  std::call_once(once, [] {
    v8::V8::InitializeICUDefaultLocation("/proc/self/exe");
    static std::unique_ptr<v8::Platform> platform = v8::platform::NewDefaultPlatform();
    // V8 wants the platform before Initialize() and keeps only the raw pointer, hence the static
    // owner above.
    v8::V8::InitializePlatform(platform.get());
    v8::V8::Initialize();
  });
}

}  // namespace

ContextState::ContextState(v8::Isolate* isolate,
                           v8::Local<v8::Context> context,
                           CefRefPtr<CefBrowser> browser,
                           CefRefPtr<CefFrame> frame)
    : isolate_(isolate), browser_(std::move(browser)), frame_(std::move(frame)) {
  if (!context.IsEmpty())
    context_.Reset(isolate, context);
}

ContextState::~ContextState() {
  Invalidate();
  // An earlier Invalidate() leaves context_ set while entries are open, so it is dropped here too.
  context_.Reset();
}

std::shared_ptr<ContextState> ContextState::From(v8::Local<v8::Context> context) {
  ContextState* state = In(context);
  return state ? state->shared() : nullptr;
}

ContextState* ContextState::In(v8::Local<v8::Context> context) {
  // Reading slot 2 needs at least three fields; a context with fewer never had the slot set and
  // counts as foreign.
  if (context.IsEmpty() || context->GetNumberOfEmbedderDataFields() <= kStateSlot)
    return nullptr;
  return static_cast<ContextState*>(context->GetAlignedPointerFromEmbedderData(kStateSlot));
}

v8::Local<v8::Context> ContextState::context() const {
  if (!valid_ || context_.IsEmpty())
    return v8::Local<v8::Context>();
  return context_.Get(isolate_);
}

void ContextState::Track(HandleOwner* owner) {
  owner->prev_ = nullptr;
  owner->next_ = owners_;
  if (owners_)
    owners_->prev_ = owner;
  owners_ = owner;
}

void ContextState::Untrack(HandleOwner* owner) {
  // An owner without prev_ moves the head only if it is the head, so untracking one that is not in
  // the list changes nothing.
  if (owner->prev_)
    owner->prev_->next_ = owner->next_;
  else if (owners_ == owner)
    owners_ = owner->next_;
  if (owner->next_)
    owner->next_->prev_ = owner->prev_;
  owner->prev_ = owner->next_ = nullptr;
}

// The caller checks valid() first, since there is no context to enter once the handle is gone.
void ContextState::Enter() {
  v8::HandleScope scope(isolate_);
  context_.Get(isolate_)->Enter();
  ++enter_depth_;
}

bool ContextState::Exit() {
  if (enter_depth_ == 0 || context_.IsEmpty())
    return false;
  {
    v8::HandleScope scope(isolate_);
    context_.Get(isolate_)->Exit();
  }
  // Entered twice and then released, the first Exit() takes the depth from 2 to 1 and keeps the
  // handle; the second reaches 0 and drops it.
  if (--enter_depth_ == 0 && !valid_)
    context_.Reset();
  return true;
}

void ContextState::Invalidate() {
  if (!valid_)
    return;
  // Cleared before anything is told, so whoever looks at the state from a callback already sees it
  // released, and a nested Invalidate() returns at once.
  valid_ = false;
  while (owners_) {
    HandleOwner* owner = owners_;
    Untrack(owner);
    owner->DropHandle();
  }
  for (const std::unique_ptr<ContextData>& data : data_)
    data->OnContextReleased();
  if (!context_.IsEmpty()) {
    v8::HandleScope scope(isolate_);
    // Script objects elsewhere may keep the V8 context alive after this state is freed; In() must
    // then find null, not a dangling pointer.
    context_.Get(isolate_)->SetAlignedPointerInEmbedderData(kStateSlot, nullptr);
    if (enter_depth_ == 0)
      context_.Reset();
  }
  // Let go here and not in the destructor, because a value still held by the application can keep
  // the state long after release.
  browser_ = nullptr;
  frame_ = nullptr;
}

V8Engine::V8Engine() {
  InitializeV8Once();
  allocator_.reset(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
  v8::Isolate::CreateParams params;
  params.array_buffer_allocator = allocator_.get();
  isolate_ = v8::Isolate::New(params);
  isolate_->Enter();
  isolate_state_ =
      std::make_shared<ContextState>(isolate_, v8::Local<v8::Context>(), nullptr, nullptr);
  // The state cannot make a weak pointer to itself in its constructor; being weak, it forms no
  // ownership cycle.
  isolate_state_->set_self(isolate_state_);
  g_current_engine = this;
}

V8Engine::~V8Engine() {
  g_current_engine = nullptr;
  // Handles have to be reset while the isolate still exists. Values the application still holds
  // then report that they are invalid.
  isolate_state_->Invalidate();
  isolate_state_.reset();
  isolate_->Exit();
  isolate_->Dispose();
}

V8Engine* V8Engine::Current() {
  return g_current_engine;
}

std::shared_ptr<ContextState> V8Engine::CurrentState() {
  if (isolate_->InContext()) {
    std::shared_ptr<ContextState> state = ContextState::From(isolate_->GetCurrentContext());
    // A foreign or already released current context falls through to the isolate's state.
    if (state && state->valid())
      return state;
  }
  return isolate_state_;
}

std::shared_ptr<ContextState> V8Engine::NewContext(const std::vector<const char*>& extensions,
                                                   CefRefPtr<CefBrowser> browser,
                                                   CefRefPtr<CefFrame> frame) {
  v8::HandleScope scope(isolate_);
  std::vector<const char*> names = extensions;
  v8::ExtensionConfiguration config(static_cast<int>(names.size()), names.data());
  v8::Local<v8::Context> context = v8::Context::New(isolate_, &config);
  // V8 returns an empty context when an extension's script fails.
  if (context.IsEmpty())
    context = v8::Context::New(isolate_);
  auto state =
      std::make_shared<ContextState>(isolate_, context, std::move(browser), std::move(frame));
  state->set_self(state);
  context->SetAlignedPointerInEmbedderData(kStateSlot, state.get());
  return state;
}

v8::Isolate* IsolateInContext() {
  V8Engine* engine = V8Engine::Current();
  if (!engine || !engine->isolate()->InContext())
    return nullptr;
  return engine->isolate();
}

v8::Local<v8::String> ToV8String(v8::Isolate* isolate,
                                 const CefString& text,
                                 v8::NewStringType type) {
  // The explicit length keeps embedded null characters; a string V8 refuses, such as one that is
  // too long, becomes empty.
  return v8::String::NewFromTwoByte(isolate, reinterpret_cast<const uint16_t*>(text.c_str()), type,
                                    static_cast<int>(text.length()))
      .FromMaybe(v8::String::Empty(isolate));
}

CefString FromV8String(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  v8::Local<v8::String> text;
  if (value.IsEmpty())
    return CefString();
  if (value->IsString()) {
    text = value.As<v8::String>();
  } else if (!isolate->InContext() ||
             !value->ToString(isolate->GetCurrentContext()).ToLocal(&text)) {
    return CefString();
  }
  CefString result;
  int length = text->Length();
  if (length > 0) {
    // V8 writes straight into the string's own buffer.
    char16* buffer = AllocateUtf16(static_cast<size_t>(length), result.GetWritableStruct());
    text->Write(isolate, reinterpret_cast<uint16_t*>(buffer), 0, length,
                v8::String::NO_NULL_TERMINATION);
  }
  return result;
}

v8::MaybeLocal<v8::Value> RunScript(v8::Local<v8::Context> context,
                                    const CefString& code,
                                    const CefString& script_url,
                                    int start_line) {
  v8::Isolate* isolate = context->GetIsolate();
  // Callers count lines from 1 and V8's offset from 0: a start_line of 10 becomes 9, while 0 and
  // negative values become 0.
  v8::ScriptOrigin origin(isolate, ToV8String(isolate, script_url), std::max(0, start_line - 1));
  v8::Local<v8::Script> script;
  if (!v8::Script::Compile(context, ToV8String(isolate, code), &origin).ToLocal(&script))
    return v8::MaybeLocal<v8::Value>();
  return script->Run(context);
}

}  // namespace zefo_cef
