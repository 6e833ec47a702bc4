// In-process mode of the runtime: runs an application's CefApp (its CefRenderProcessHandler) in
// the calling process and thread, for fast unit tests of the application's classes. Everything a
// renderer process does is here (one V8 isolate, OnWebKitInitialized, browsers, frames, one V8
// context per frame and navigation with every registered extension, focus, process messages),
// driven by direct calls instead of the host channel.
//
// Usage (GoogleTest, linked against zefo_cef):
//
//   #include "include/zefo_cef/in_process.h"
//
//   zefo_cef::InProcessRenderer renderer(new omek_cef::ClientApp());
//   ASSERT_TRUE(renderer.ok()) << renderer.error();
//   ASSERT_TRUE(renderer.CreateBrowser(1, 10));               // browser 1, main frame 10 here
//   zefo_cef::ScriptResult r;
//   ASSERT_TRUE(renderer.Navigate(1, 10, "https://page/", "var x = 1;", &r));
//   ASSERT_TRUE(renderer.Eval(1, 10, "JSON.stringify({a: x})", &r));
//   ASSERT_TRUE(renderer.Focus(1, 10, zefo_cef::FocusKind::kEditable));
//   for (const zefo_cef::ProcessMessage& m : renderer.TakeMessages()) { ... m.name, m.args ... }
//
// To call the application's classes directly inside a frame's V8 context:
//   CefRefPtr<CefV8Context> context = renderer.GetFrame(1, 10)->GetV8Context();
//   context->Enter(); ... CefV8Value::CreateObject(nullptr, nullptr) ... context->Exit();
//
// One InProcessRenderer may exist at a time in a process; create and destroy as many as needed
// one after another. Every operation runs on the calling thread, which must be the thread that
// created the renderer. Operations return false with error() set for a browser or frame that
// does not exist; they never abort the process.
#ifndef ZEFO_CEF_IN_PROCESS_H_
#define ZEFO_CEF_IN_PROCESS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "include/cef_app.h"
#include "include/zefo_cef/renderer_types.h"

namespace zefo_cef {

class Renderer;

class InProcessRenderer {
 public:
  // Starts the renderer for |app|: GetRenderProcessHandler(), then OnWebKitInitialized() once.
  // |app| may be null or have no render-process handler (nothing is then called back).
  explicit InProcessRenderer(CefRefPtr<CefApp> app);
  // Destroys every browser (contexts are released with OnContextReleased), then the isolate.
  ~InProcessRenderer();
  InProcessRenderer(const InProcessRenderer&) = delete;
  InProcessRenderer& operator=(const InProcessRenderer&) = delete;

  // False when the renderer could not start (another one is running); see error().
  bool ok() const;
  // The last error text.
  const std::string& error() const;

  // A browser whose main frame |main_frame_id| lives in this process, or with
  // |main_frame_in_process| false in another one (GetMainFrame() is then null here). Calls
  // OnBrowserCreated with an empty extra-info dictionary.
  bool CreateBrowser(int browser_id, int64_t main_frame_id, bool main_frame_in_process = true);
  // An iframe hosted in this process; its parent may be in this process or not.
  bool CreateFrame(int browser_id,
                   int64_t frame_id,
                   int64_t parent_frame_id,
                   const std::string& name = std::string());
  // Releases the frame's context (OnContextReleased) and invalidates the frame.
  bool RemoveFrame(int browser_id, int64_t frame_id);
  // Releases every context of the browser, calls OnBrowserDestroyed, invalidates it.
  bool DestroyBrowser(int browser_id);

  // Loads a page into the frame: releases the old context (OnContextReleased), creates a new one
  // with every registered extension (OnContextCreated), then runs |page_script| in it.
  // Returns true when the page was loaded, whether or not its script threw (see |result|).
  bool Navigate(int browser_id,
                int64_t frame_id,
                const std::string& url,
                const std::string& page_script,
                ScriptResult* result = nullptr);
  // Runs |code| in the frame's current context (a frame never navigated gets an empty page
  // first). Returns true when the script ran, whether or not it threw (see |result|).
  bool Eval(int browser_id, int64_t frame_id, const std::string& code, ScriptResult* result);
  // Moves keyboard focus inside the frame: OnFocusedNodeChanged(browser, frame, node).
  bool Focus(int browser_id, int64_t frame_id, FocusKind kind);
  // Delivers a message from the browser process to the frame:
  // OnProcessMessageReceived(browser, frame, PID_BROWSER, message) with a read-only message.
  // |handled| receives the handler's result.
  bool DeliverMessage(int browser_id,
                      int64_t frame_id,
                      const std::string& name,
                      CefRefPtr<CefListValue> args,
                      bool* handled = nullptr);

  // The messages the application sent to the browser process since the last call, in order.
  std::vector<ProcessMessage> TakeMessages();

  // The runtime's objects, for calling the application's classes directly. Null when unknown.
  CefRefPtr<CefBrowser> GetBrowser(int browser_id);
  CefRefPtr<CefFrame> GetFrame(int browser_id, int64_t frame_id);

 private:
  std::unique_ptr<Renderer> renderer_;
  std::vector<ProcessMessage> messages_;
  std::string error_;
};

}  // namespace zefo_cef

#endif  // ZEFO_CEF_IN_PROCESS_H_
