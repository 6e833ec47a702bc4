/*
 * Implements the browser, frame and DOM node objects that application callbacks work with. A
 * browser holds its frames in a map by id and answers lookups from it, so a frame that was never
 * added or was removed gives null. A frame asks the renderer for its script context when one is
 * needed and hands outgoing messages to it. After Invalidate() a frame runs no script, sends
 * nothing and returns no context or parent, though callers may still hold it.
 */
#include "browser.h"

#include "renderer.h"
#include "v8_context.h"
#include "v8_value.h"

namespace zefo_cef {

BrowserImpl::BrowserImpl(int id, int64 main_frame_id, bool main_frame_in_process)
    : id_(id), main_frame_id_(main_frame_id), main_frame_in_process_(main_frame_in_process) {}

bool BrowserImpl::IsSame(CefRefPtr<CefBrowser> that) {
  return that && that->GetIdentifier() == id_;
}

bool BrowserImpl::HasDocument() {
  for (const auto& frame : frames_) {
    if (frame.second->context())
      return true;
  }
  return false;
}

CefRefPtr<CefFrame> BrowserImpl::GetMainFrame() {
  return main_frame_in_process_ ? Find(main_frame_id_) : nullptr;
}

// RemoveFrame() leaves the focused id unchanged, so it may name a frame that is gone; the main
// frame is then the answer, or null when that is not here either.
CefRefPtr<CefFrame> BrowserImpl::GetFocusedFrame() {
  FrameImpl* focused = Find(focused_frame_id_);
  return focused ? CefRefPtr<CefFrame>(focused) : GetMainFrame();
}

CefRefPtr<CefFrame> BrowserImpl::GetFrame(int64 identifier) {
  return Find(identifier);
}

// The map is ordered by id, so among frames that share a name the one with the lowest id is
// returned.
CefRefPtr<CefFrame> BrowserImpl::GetFrame(const CefString& name) {
  for (const auto& frame : frames_) {
    if (frame.second->GetName() == name)
      return frame.second;
  }
  return nullptr;
}

void BrowserImpl::GetFrameIdentifiers(std::vector<int64>& identifiers) {
  for (const auto& frame : frames_)
    identifiers.push_back(frame.first);
}

void BrowserImpl::GetFrameNames(std::vector<CefString>& names) {
  for (const auto& frame : frames_)
    names.push_back(frame.second->GetName());
}

FrameImpl* BrowserImpl::Find(int64 id) {
  auto it = frames_.find(id);
  return it == frames_.end() ? nullptr : it->second.get();
}

void BrowserImpl::AddFrame(CefRefPtr<FrameImpl> frame) {
  // Read before the move below, which leaves |frame| empty.
  int64 id = frame->GetIdentifier();
  frames_[id] = std::move(frame);
}

void BrowserImpl::RemoveFrame(int64 id) {
  frames_.erase(id);
}

void BrowserImpl::Invalidate() {
  valid_ = false;
  std::map<int64, CefRefPtr<FrameImpl>> frames;
  // With the map emptied first, a lookup made while the frames are being invalidated finds none,
  // and nothing can alter the map being walked.
  frames.swap(frames_);
  for (auto& frame : frames)
    frame.second->Invalidate();
}

FrameImpl::FrameImpl(Renderer* renderer,
                     CefRefPtr<BrowserImpl> browser,
                     int64 id,
                     int64 parent_id,
                     const CefString& name)
    : renderer_(renderer),
      browser_(std::move(browser)),
      id_(id),
      parent_id_(parent_id),
      name_(name) {}

void FrameImpl::ExecuteJavaScript(const CefString& code,
                                  const CefString& script_url,
                                  int start_line) {
  if (!valid_)
    return;
  // This reference keeps the context state alive until the script ends, even if the frame drops
  // its own meanwhile.
  std::shared_ptr<ContextState> state = renderer_->ContextOf(this);
  v8::Isolate* isolate = state->isolate();
  v8::HandleScope scope(isolate);
  v8::Local<v8::Context> context = state->context();
  v8::Context::Scope context_scope(context);
  // An exception ends here: the script's outcome is discarded and the caller is not told.
  v8::TryCatch try_catch(isolate);
  (void)RunScript(context, code, script_url, start_line);
}

bool FrameImpl::IsMain() {
  return id_ == browser_->main_frame_id();
}

bool FrameImpl::IsFocused() {
  return valid_ && browser_->focused_frame_id() == id_;
}

CefRefPtr<CefFrame> FrameImpl::GetParent() {
  if (!valid_ || IsMain())
    return nullptr;
  // Null also when the parent is not in this browser's map.
  return browser_->Find(parent_id_);
}

CefRefPtr<CefBrowser> FrameImpl::GetBrowser() {
  return browser_;
}

CefRefPtr<CefV8Context> FrameImpl::GetV8Context() {
  if (!valid_)
    return nullptr;
  return WrapContext(renderer_->ContextOf(this).get());
}

void FrameImpl::SendProcessMessage(CefProcessId target_process,
                                   CefRefPtr<CefProcessMessage> message) {
  if (!valid_ || target_process != PID_BROWSER || !message)
    return;
  renderer_->SendToBrowser(browser_->GetIdentifier(), id_, std::move(message));
}

void FrameImpl::Invalidate() {
  valid_ = false;
  context_.reset();
}

CefString DOMNodeImpl::GetFormControlElementType() {
  if (!valid_)
    return CefString();
  return editable_ ? "text" : "submit";
}

CefString DOMNodeImpl::GetElementTagName() {
  if (!valid_)
    return CefString();
  return editable_ ? "INPUT" : "BUTTON";
}

bool DOMNodeImpl::HasElementAttribute(const CefString& attrName) {
  // Both kinds of node have just this attribute, so GetElementAttribute() gives "text" or "submit"
  // for it and an empty string for other names.
  return valid_ && attrName == "type";
}

CefString DOMNodeImpl::GetElementAttribute(const CefString& attrName) {
  return HasElementAttribute(attrName) ? GetFormControlElementType() : CefString();
}

}  // namespace zefo_cef
