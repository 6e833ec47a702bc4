#include "renderer.h"

#include "process_message.h"
#include "v8_extension.h"
#include "v8_value.h"
#include "values.h"

namespace zefo_cef {
namespace {

Renderer* g_current_renderer = nullptr;

std::string ToUtf8(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  return FromV8String(isolate, value).ToString();
}

// JSON.stringify of |value|, or String(value) where it has no JSON form.
std::string JsonForm(v8::Local<v8::Context> context, v8::Local<v8::Value> value) {
  v8::Isolate* isolate = context->GetIsolate();
  v8::TryCatch try_catch(isolate);
  v8::Local<v8::String> text;
  // JSON.stringify yields undefined for these three kinds, so they go to the String(value) path. A
  // symbol throws there too and ends at the fixed text.
  bool has_json = !value->IsUndefined() && !value->IsFunction() && !value->IsSymbol();
  if (has_json && v8::JSON::Stringify(context, value).ToLocal(&text))
    return ToUtf8(isolate, text);
  // A plain object that contains itself makes Stringify throw; dropping that exception lets
  // ToString run, which gives "[object Object]".
  try_catch.Reset();
  if (value->ToString(context).ToLocal(&text))
    return ToUtf8(isolate, text);
  return "[value without text form]";
}

// String(exception), or V8's message text when that fails.
std::string ExceptionText(v8::Local<v8::Context> context, const v8::TryCatch& caught) {
  v8::Isolate* isolate = context->GetIsolate();
  // ToString can run a script's own toString and throw again; this inner TryCatch keeps that apart
  // from the exception being described.
  v8::TryCatch try_catch(isolate);
  v8::Local<v8::String> text;
  if (!caught.Exception().IsEmpty() && caught.Exception()->ToString(context).ToLocal(&text))
    return ToUtf8(isolate, text);
  if (!caught.Message().IsEmpty())
    return ToUtf8(isolate, caught.Message()->Get());
  return "unknown exception";
}

}  // namespace

Renderer::Renderer(CefRefPtr<CefApp> app, Sink sink)
    : sink_(std::move(sink)), main_thread_(std::this_thread::get_id()) {
  // Set before the handler is called, so that code run from OnWebKitInitialized already finds this
  // renderer through Current().
  g_current_renderer = this;
  engine_ = std::make_unique<V8Engine>();
  if (app)
    handler_ = app->GetRenderProcessHandler();
  if (handler_)
    handler_->OnWebKitInitialized();
}

Renderer::~Renderer() {
  // DestroyBrowser erases the entry it is given, which ends the loop. It calls the handler and
  // releases contexts, so handler_ and engine_ must still be there and are dropped only
  // afterwards.
  while (!browsers_.empty())
    DestroyBrowser(browsers_.begin()->first);
  for (ExtensionAdapter* extension : extensions_)
    extension->Disable();
  handler_ = nullptr;
  engine_.reset();
  g_current_renderer = nullptr;
}

Renderer* Renderer::Current() {
  return g_current_renderer;
}

bool Renderer::OnMainThread() const {
  return std::this_thread::get_id() == main_thread_;
}

bool Renderer::Fail(const std::string& reason) {
  error_ = reason;
  return false;
}

// The result is borrowed from browsers_ and does not survive the erase in DestroyBrowser; a caller
// that goes on to run handlers or scripts should hold a reference.
BrowserImpl* Renderer::FindBrowser(int browser_id) {
  auto it = browsers_.find(browser_id);
  if (it == browsers_.end()) {
    Fail("no browser " + std::to_string(browser_id));
    return nullptr;
  }
  return it->second.get();
}

FrameImpl* Renderer::FindFrame(int browser_id, int64_t frame_id) {
  BrowserImpl* browser = FindBrowser(browser_id);
  if (!browser)
    return nullptr;
  // A main frame in another process is known to the browser only by its id, so looking it up fails
  // here.
  FrameImpl* frame = browser->Find(frame_id);
  if (!frame)
    Fail("no frame " + std::to_string(frame_id) + " of browser " + std::to_string(browser_id) +
         " in this process");
  return frame;
}

bool Renderer::CreateBrowser(int browser_id, int64_t main_frame_id, bool main_frame_in_process) {
  if (browsers_.count(browser_id))
    return Fail("browser " + std::to_string(browser_id) + " exists already");
  CefRefPtr<BrowserImpl> browser =
      new BrowserImpl(browser_id, main_frame_id, main_frame_in_process);
  if (main_frame_in_process)
    browser->AddFrame(new FrameImpl(this, browser, main_frame_id, 0, CefString()));
  // Registered before the callback, so the handler can already look the browser up by its id.
  browsers_[browser_id] = browser;
  if (handler_)
    handler_->OnBrowserCreated(browser, CefDictionaryValue::Create());
  return true;
}

bool Renderer::CreateFrame(int browser_id,
                           int64_t frame_id,
                           int64_t parent_frame_id,
                           const std::string& name) {
  BrowserImpl* browser = FindBrowser(browser_id);
  if (!browser)
    return false;
  // The main frame's id is tested separately because no frame object is added when it lives
  // elsewhere. With such a main frame 1, creating frame 1 is refused, but creating frame 5 with
  // parent 1 is accepted.
  if (frame_id == browser->main_frame_id() || browser->Find(frame_id))
    return Fail("frame " + std::to_string(frame_id) + " exists already");
  if (parent_frame_id != browser->main_frame_id() && !browser->Find(parent_frame_id))
    return Fail("no parent frame " + std::to_string(parent_frame_id));
  browser->AddFrame(new FrameImpl(this, browser, frame_id, parent_frame_id, CefString(name)));
  return true;
}

bool Renderer::RemoveFrame(int browser_id, int64_t frame_id) {
  FrameImpl* frame = FindFrame(browser_id, frame_id);
  if (!frame)
    return false;
  if (frame->IsMain())
    return Fail("the main frame goes with its browser");
  RemoveFrameTree(frame->browser(), frame_id);
  return true;
}

void Renderer::RemoveFrameTree(BrowserImpl* browser, int64_t frame_id) {
  // The ids are gathered first because the recursion removes entries from the collection being
  // walked. With frame 3 inside 2, removing 2 takes out 3 and then 2.
  std::vector<int64_t> children;
  for (const auto& entry : browser->frames()) {
    if (entry.second->parent_id() == frame_id && !entry.second->IsMain())
      children.push_back(entry.first);
  }
  for (int64_t child : children)
    RemoveFrameTree(browser, child);
  // This reference keeps the frame alive through the handler's callback and the removal from the
  // browser.
  CefRefPtr<FrameImpl> frame = browser->Find(frame_id);
  ReleaseContext(frame.get());
  frame->Invalidate();
  browser->RemoveFrame(frame_id);
}

bool Renderer::DestroyBrowser(int browser_id) {
  // Owning reference: the browser must outlast its removal from browsers_ at the end.
  CefRefPtr<BrowserImpl> browser = FindBrowser(browser_id);
  if (!browser)
    return false;
  // Contexts are released first and the browser is invalidated last, so OnBrowserDestroyed gets a
  // browser that has lost its contexts but is not yet invalidated.
  for (const auto& entry : browser->frames())
    ReleaseContext(entry.second.get());
  if (handler_)
    handler_->OnBrowserDestroyed(browser);
  browser->Invalidate();
  browsers_.erase(browser_id);
  return true;
}

std::shared_ptr<ContextState> Renderer::ContextOf(FrameImpl* frame) {
  if (frame->context() && frame->context()->valid())
    return frame->context();
  return CreateContext(frame);
}

std::shared_ptr<ContextState> Renderer::CreateContext(FrameImpl* frame) {
  std::vector<const char*> names;
  names.reserve(extensions_.size());
  for (ExtensionAdapter* extension : extensions_)
    names.push_back(extension->name());
  std::shared_ptr<ContextState> state =
      engine_->NewContext(names, frame->browser(), CefRefPtr<CefFrame>(frame));
  frame->set_context(state);
  if (handler_)
    handler_->OnContextCreated(frame->browser(), frame, WrapContext(state.get()));
  return state;
}

void Renderer::ReleaseContext(FrameImpl* frame) {
  std::shared_ptr<ContextState> state = frame->context();
  if (!state || !state->valid())
    return;
  if (handler_)
    handler_->OnContextReleased(frame->browser(), frame, WrapContext(state.get()));
  state->Invalidate();
  frame->set_context(nullptr);
}

void Renderer::RunInFrame(FrameImpl* frame,
                          const std::string& code,
                          const std::string& url,
                          ScriptResult* result) {
  // May create the context, in which case OnContextCreated runs before the script does.
  std::shared_ptr<ContextState> state = ContextOf(frame);
  v8::Isolate* isolate = engine_->isolate();
  v8::HandleScope scope(isolate);
  v8::Local<v8::Context> context = state->context();
  v8::Context::Scope context_scope(context);
  v8::TryCatch try_catch(isolate);
  v8::Local<v8::Value> value;
  ScriptResult outcome;
  if (RunScript(context, CefString(code), CefString(url), 1).ToLocal(&value)) {
    outcome.ok = true;
    outcome.value = JsonForm(context, value);
  } else {
    outcome.exception = ExceptionText(context, try_catch);
  }
  // A null result discards the outcome; the script has run all the same.
  if (result)
    *result = std::move(outcome);
}

bool Renderer::Navigate(int browser_id,
                        int64_t frame_id,
                        const std::string& url,
                        const std::string& page_script,
                        ScriptResult* result) {
  CefRefPtr<FrameImpl> frame = FindFrame(browser_id, frame_id);
  if (!frame)
    return false;
  // The order matters: the old context is released while the frame still has its old URL, and the
  // new URL is set before OnContextCreated runs. Returning true means the frame was found; a
  // script that throws is reported in result only.
  ReleaseContext(frame.get());
  frame->set_url(CefString(url));
  CreateContext(frame.get());
  RunInFrame(frame.get(), page_script, url, result);
  return true;
}

bool Renderer::Eval(int browser_id,
                    int64_t frame_id,
                    const std::string& code,
                    ScriptResult* result) {
  CefRefPtr<FrameImpl> frame = FindFrame(browser_id, frame_id);
  if (!frame)
    return false;
  // Runs in the frame's current context, so globals left by earlier scripts remain until the next
  // Navigate. The frame's URL serves as the script's name.
  RunInFrame(frame.get(), code, frame->GetURL().ToString(), result);
  return true;
}

bool Renderer::Focus(int browser_id, int64_t frame_id, FocusKind kind) {
  CefRefPtr<FrameImpl> frame = FindFrame(browser_id, frame_id);
  if (!frame)
    return false;
  frame->browser()->set_focused_frame_id(frame_id);
  CefRefPtr<DOMNodeImpl> node;
  // With kNone the node stays null, which tells the handler that nothing has focus.
  if (kind != FocusKind::kNone)
    node = new DOMNodeImpl(kind == FocusKind::kEditable);
  if (handler_)
    handler_->OnFocusedNodeChanged(frame->browser(), frame, node);
  // The node is meant for the callback only; a handler that keeps a reference is left with an
  // invalidated object.
  if (node)
    node->Invalidate();
  return true;
}

bool Renderer::Deliver(int browser_id,
                       int64_t frame_id,
                       std::string name,
                       CefRefPtr<CefListValue> args,
                       bool* handled) {
  CefRefPtr<FrameImpl> frame = FindFrame(browser_id, frame_id);
  if (!frame)
    return false;
  CefRefPtr<CefProcessMessage> message = MakeReceivedMessage(std::move(name), std::move(args));
  bool result =
      handler_ && handler_->OnProcessMessageReceived(frame->browser(), frame, PID_BROWSER, message);
  if (handled)
    *handled = result;
  return true;
}

CefRefPtr<CefBrowser> Renderer::GetBrowser(int browser_id) {
  auto it = browsers_.find(browser_id);
  return it == browsers_.end() ? nullptr : it->second;
}

CefRefPtr<CefFrame> Renderer::GetFrame(int browser_id, int64_t frame_id) {
  auto it = browsers_.find(browser_id);
  return it == browsers_.end() ? nullptr : it->second->GetFrame(frame_id);
}

void Renderer::SendToBrowser(int browser_id,
                             int64_t frame_id,
                             CefRefPtr<CefProcessMessage> message) {
  std::string name;
  CefRefPtr<CefListValue> args;
  if (TakeMessage(std::move(message), &name, &args) && sink_)
    sink_(browser_id, frame_id, std::move(name), std::move(args));
}

}  // namespace zefo_cef

bool CefRegisterExtension(const CefString& extension_name,
                          const CefString& javascript_code,
                          CefRefPtr<CefV8Handler> handler) {
  zefo_cef::Renderer* renderer = zefo_cef::Renderer::Current();
  if (!renderer || !renderer->OnMainThread() || !handler)
    return false;
  renderer->AddExtension(
      zefo_cef::ExtensionAdapter::Register(extension_name, javascript_code, handler));
  return true;
}
