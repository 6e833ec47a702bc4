// The renderer: the application's render-process handler, the V8 engine, browsers and frames.
// Driven by the host channel in a renderer process, or directly by InProcessRenderer.
#ifndef ZEFO_CEF_SRC_RENDERER_H_
#define ZEFO_CEF_SRC_RENDERER_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browser.h"
#include "include/cef_app.h"
#include "include/zefo_cef/renderer_types.h"
#include "v8_context.h"

namespace zefo_cef {

class ExtensionAdapter;

class Renderer {
 public:
  // Receives every message the application sends to the browser process.
  using Sink = std::function<
      void(int browser_id, int64_t frame_id, std::string name, CefRefPtr<CefListValue> args)>;

  // Starts the V8 engine, asks |app| for its render-process handler and calls
  // OnWebKitInitialized. Only one renderer may exist at a time (see Current()).
  Renderer(CefRefPtr<CefApp> app, Sink sink);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer of this process, or null.
  static Renderer* Current();
  bool OnMainThread() const;
  // The reason of the last failed operation.
  const std::string& error() const { return error_; }

  bool CreateBrowser(int browser_id, int64_t main_frame_id, bool main_frame_in_process);
  bool CreateFrame(int browser_id,
                   int64_t frame_id,
                   int64_t parent_frame_id,
                   const std::string& name);
  bool RemoveFrame(int browser_id, int64_t frame_id);
  bool DestroyBrowser(int browser_id);
  bool Navigate(int browser_id,
                int64_t frame_id,
                const std::string& url,
                const std::string& page_script,
                ScriptResult* result);
  bool Eval(int browser_id, int64_t frame_id, const std::string& code, ScriptResult* result);
  bool Focus(int browser_id, int64_t frame_id, FocusKind kind);
  // |name| (UTF-8) and |args| become the name and read-only argument list of the received message.
  bool Deliver(int browser_id,
               int64_t frame_id,
               std::string name,
               CefRefPtr<CefListValue> args,
               bool* handled);

  CefRefPtr<CefBrowser> GetBrowser(int browser_id);
  CefRefPtr<CefFrame> GetFrame(int browser_id, int64_t frame_id);

  // Runtime internals.
  void AddExtension(ExtensionAdapter* extension) { extensions_.push_back(extension); }
  void SendToBrowser(int browser_id, int64_t frame_id, CefRefPtr<CefProcessMessage> message);
  // The frame's current context, created (with OnContextCreated) when it has none.
  std::shared_ptr<ContextState> ContextOf(FrameImpl* frame);

 private:
  bool Fail(const std::string& reason);
  BrowserImpl* FindBrowser(int browser_id);
  FrameImpl* FindFrame(int browser_id, int64_t frame_id);
  std::shared_ptr<ContextState> CreateContext(FrameImpl* frame);
  void ReleaseContext(FrameImpl* frame);
  void RemoveFrameTree(BrowserImpl* browser, int64_t frame_id);
  void RunInFrame(FrameImpl* frame,
                  const std::string& code,
                  const std::string& url,
                  ScriptResult* result);

  CefRefPtr<CefRenderProcessHandler> handler_;
  Sink sink_;
  std::thread::id main_thread_;
  std::unique_ptr<V8Engine> engine_;
  std::vector<ExtensionAdapter*> extensions_;
  std::map<int, CefRefPtr<BrowserImpl>> browsers_;
  std::string error_;
};

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_RENDERER_H_
