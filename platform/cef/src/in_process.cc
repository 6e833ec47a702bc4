/*
 * Lets a test drive a renderer by direct calls on its own thread. Each operation is passed on to
 * one Renderer, which does the work, and fails or returns null when that renderer was never
 * started. Messages that the application sends come back through a callback and gather in
 * messages_ until TakeMessages() collects them.
 */
#include "include/zefo_cef/in_process.h"

#include "renderer.h"
#include "values.h"

namespace zefo_cef {

InProcessRenderer::InProcessRenderer(CefRefPtr<CefApp> app) {
  // Leaving here keeps renderer_ null, which is what ok() and the guards in the other methods
  // test.
  if (Renderer::Current()) {
    error_ = "another renderer runs in this process";
    return;
  }
  // Created in the body, when messages_ already exists, so a message sent while the renderer is
  // still starting can be stored. Capturing |this| relies on the object staying in place, which
  // the deleted copy operations ensure.
  renderer_ = std::make_unique<Renderer>(
      app,
      [this](int browser_id, int64_t frame_id, std::string name, CefRefPtr<CefListValue> args) {
        messages_.push_back(ProcessMessage{browser_id, frame_id, std::move(name), std::move(args)});
      });
}

// Defaulted here because the header only declares Renderer, and unique_ptr needs the complete
// class to delete it.
InProcessRenderer::~InProcessRenderer() = default;

bool InProcessRenderer::ok() const {
  // Tells only whether the renderer started; a later operation that fails does not change it.
  return renderer_ != nullptr;
}

const std::string& InProcessRenderer::error() const {
  // error_ is set only when starting failed, so with a running renderer and no failure the text is
  // empty.
  return renderer_ && !renderer_->error().empty() ? renderer_->error() : error_;
}

bool InProcessRenderer::CreateBrowser(int browser_id,
                                      int64_t main_frame_id,
                                      bool main_frame_in_process) {
  return renderer_ && renderer_->CreateBrowser(browser_id, main_frame_id, main_frame_in_process);
}

bool InProcessRenderer::CreateFrame(int browser_id,
                                    int64_t frame_id,
                                    int64_t parent_frame_id,
                                    const std::string& name) {
  return renderer_ && renderer_->CreateFrame(browser_id, frame_id, parent_frame_id, name);
}

bool InProcessRenderer::RemoveFrame(int browser_id, int64_t frame_id) {
  return renderer_ && renderer_->RemoveFrame(browser_id, frame_id);
}

bool InProcessRenderer::DestroyBrowser(int browser_id) {
  return renderer_ && renderer_->DestroyBrowser(browser_id);
}

bool InProcessRenderer::Navigate(int browser_id,
                                 int64_t frame_id,
                                 const std::string& url,
                                 const std::string& page_script,
                                 ScriptResult* result) {
  return renderer_ && renderer_->Navigate(browser_id, frame_id, url, page_script, result);
}

bool InProcessRenderer::Eval(int browser_id,
                             int64_t frame_id,
                             const std::string& code,
                             ScriptResult* result) {
  return renderer_ && renderer_->Eval(browser_id, frame_id, code, result);
}

bool InProcessRenderer::Focus(int browser_id, int64_t frame_id, FocusKind kind) {
  return renderer_ && renderer_->Focus(browser_id, frame_id, kind);
}

bool InProcessRenderer::DeliverMessage(int browser_id,
                                       int64_t frame_id,
                                       const std::string& name,
                                       CefRefPtr<CefListValue> args,
                                       bool* handled) {
  // The handler is given the result of ReadOnlyCopy() rather than the caller's own list.
  return renderer_ && renderer_->Deliver(browser_id, frame_id, name, ReadOnlyCopy(args), handled);
}

std::vector<ProcessMessage> InProcessRenderer::TakeMessages() {
  std::vector<ProcessMessage> messages;
  // The swap hands over the gathered messages without copying them and leaves messages_ empty, so
  // a second call straight afterwards returns none.
  messages.swap(messages_);
  return messages;
}

CefRefPtr<CefBrowser> InProcessRenderer::GetBrowser(int browser_id) {
  return renderer_ ? renderer_->GetBrowser(browser_id) : nullptr;
}

CefRefPtr<CefFrame> InProcessRenderer::GetFrame(int browser_id, int64_t frame_id) {
  return renderer_ ? renderer_->GetFrame(browser_id, frame_id) : nullptr;
}

}  // namespace zefo_cef
