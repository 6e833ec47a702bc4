// Browsers, frames and DOM nodes as the host describes them to the renderer.
#ifndef ZEFO_CEF_SRC_BROWSER_H_
#define ZEFO_CEF_SRC_BROWSER_H_

#include <cstdint>
#include <map>
#include <memory>

#include "include/cef_browser.h"
#include "include/cef_dom.h"
#include "include/cef_frame.h"

namespace zefo_cef {

// Declarations are enough here, since this header only holds pointers to a ContextState or a
// Renderer.
class ContextState;
class Renderer;
class FrameImpl;

// The browser as seen from this process. Its frame count, ids and names cover only the frames
// added here, so a main frame hosted elsewhere is left out.
class BrowserImpl : public CefBrowser {
 public:
  BrowserImpl(int id, int64 main_frame_id, bool main_frame_in_process);

  bool IsValid() override { return valid_; }
  int GetIdentifier() override { return id_; }
  bool IsSame(CefRefPtr<CefBrowser> that) override;
  bool IsPopup() override { return false; }
  bool HasDocument() override;
  CefRefPtr<CefFrame> GetMainFrame() override;
  CefRefPtr<CefFrame> GetFocusedFrame() override;
  CefRefPtr<CefFrame> GetFrame(int64 identifier) override;
  CefRefPtr<CefFrame> GetFrame(const CefString& name) override;
  size_t GetFrameCount() override { return frames_.size(); }
  void GetFrameIdentifiers(std::vector<int64>& identifiers) override;
  void GetFrameNames(std::vector<CefString>& names) override;

  int64 main_frame_id() const { return main_frame_id_; }
  bool main_frame_in_process() const { return main_frame_in_process_; }
  int64 focused_frame_id() const { return focused_frame_id_; }
  // Takes the id unchecked, and RemoveFrame does not reset it; GetFocusedFrame copes with an id
  // that names no frame.
  void set_focused_frame_id(int64 id) { focused_frame_id_ = id; }
  // The in-process frame, or null.
  FrameImpl* Find(int64 id);
  // This is the live map, so removing the current frame while looping over it invalidates the
  // loop's iterator.
  const std::map<int64, CefRefPtr<FrameImpl>>& frames() const { return frames_; }
  void AddFrame(CefRefPtr<FrameImpl> frame);
  void RemoveFrame(int64 id);
  void Invalidate();

 private:
  int id_;
  // Kept even when the main frame lives in another process, because FrameImpl::IsMain compares
  // against it.
  int64 main_frame_id_;
  bool main_frame_in_process_;
  int64 focused_frame_id_ = 0;
  bool valid_ = true;
  // Each frame holds a reference back to this browser, so neither can be freed until RemoveFrame
  // or Invalidate drops the entry.
  std::map<int64, CefRefPtr<FrameImpl>> frames_;
  IMPLEMENT_REFCOUNTING(BrowserImpl);
};

// A frame hosted in this process. It starts valid but without a context, which set_context
// attaches later; Invalidate ends its use for good, as nothing sets valid_ again.
class FrameImpl : public CefFrame {
 public:
  FrameImpl(Renderer* renderer,
            CefRefPtr<BrowserImpl> browser,
            int64 id,
            int64 parent_id,
            const CefString& name);

  bool IsValid() override { return valid_; }
  void ExecuteJavaScript(const CefString& code,
                         const CefString& script_url,
                         int start_line) override;
  bool IsMain() override;
  bool IsFocused() override;
  CefString GetName() override { return name_; }
  int64 GetIdentifier() override { return id_; }
  CefRefPtr<CefFrame> GetParent() override;
  CefString GetURL() override { return url_; }
  CefRefPtr<CefBrowser> GetBrowser() override;
  CefRefPtr<CefV8Context> GetV8Context() override;
  void SendProcessMessage(CefProcessId target_process,
                          CefRefPtr<CefProcessMessage> message) override;

  BrowserImpl* browser() const { return browser_.get(); }
  int64 parent_id() const { return parent_id_; }
  void set_url(const CefString& url) { url_ = url; }
  // The frame's current context (null before the first script or after a release).
  const std::shared_ptr<ContextState>& context() const { return context_; }
  // Replaces the frame's share; the former state is freed if nobody else holds it.
  void set_context(std::shared_ptr<ContextState> context) { context_ = std::move(context); }
  void Invalidate();

 private:
  // Not owned, so it must outlive every valid frame. The methods that use it test valid_ first.
  Renderer* renderer_;
  CefRefPtr<BrowserImpl> browser_;
  int64 id_;
  // May name a frame outside this process, in which case GetParent gives null.
  int64 parent_id_;
  CefString name_;
  CefString url_;
  bool valid_ = true;
  // Shared because ExecuteJavaScript holds its own copy while a script runs.
  std::shared_ptr<ContextState> context_;
  IMPLEMENT_REFCOUNTING(FrameImpl);
};

// The focused element: an INPUT of type "text" when editable, else a BUTTON. Valid only during
// the OnFocusedNodeChanged call.
class DOMNodeImpl : public CefDOMNode {
 public:
  explicit DOMNodeImpl(bool editable) : editable_(editable) {}

  Type GetType() override { return valid_ ? DOM_NODE_TYPE_ELEMENT : DOM_NODE_TYPE_UNSUPPORTED; }
  bool IsText() override { return false; }
  bool IsElement() override { return valid_; }
  bool IsEditable() override { return valid_ && editable_; }
  bool IsFormControlElement() override { return valid_; }
  CefString GetFormControlElementType() override;
  // Tests identity, not content: two nodes of the same kind differ, and an invalidated node does
  // not even match itself.
  bool IsSame(CefRefPtr<CefDOMNode> that) override { return valid_ && that.get() == this; }
  CefString GetName() override { return GetElementTagName(); }
  CefString GetValue() override { return CefString(); }
  CefString GetElementTagName() override;
  bool HasElementAttribute(const CefString& attrName) override;
  CefString GetElementAttribute(const CefString& attrName) override;

  // The application may keep its reference after the callback; from here on the node answers with
  // false, an empty string or the unsupported type.
  void Invalidate() { valid_ = false; }

 private:
  bool editable_;
  bool valid_ = true;
  IMPLEMENT_REFCOUNTING(DOMNodeImpl);
};

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_BROWSER_H_
