// RendererHost: the browser-process side of one renderer. It starts a renderer executable (an
// application built on the runtime, calling CefExecuteProcess) with "--type=renderer" and a
// private channel (one end of a socketpair inherited by the child; no path on disk), and drives
// it: browsers and frames, page loads, script, focus, process messages both ways, the child's
// standard output, shutdown and exit code.
//
// Every call that waits on the renderer is bounded by the launch timeout and never hangs. A call
// that fails returns false and leaves a one-line reason in error(): the renderer refused the
// command (it then writes one line to its stderr and exits non-zero), exited, or timed out. After
// such a failure the host is no longer running; WaitForExit() gives the exit code.
//
// Usage (GoogleTest, linked against zefo_cef_host):
//
//   zefo_cef_host::RendererHost host;
//   ASSERT_TRUE(host.Launch(ZEFO_TEST_APP_PATH)) << host.error();
//   ASSERT_TRUE(host.CreateBrowser(1, 10)) << host.error();
//   ASSERT_TRUE(host.Navigate(1, 10, "https://page/", "callNative(1)")) << host.error();
//   zefo_cef_host::ProcessMessage m;
//   ASSERT_TRUE(host.WaitForMessage(&m)) << host.error();   // m.browser_id, m.frame_id, m.name,
//   m.args std::string printed = host.ReadStdout(); int exit_code = 0;
//   ASSERT_TRUE(host.Shutdown(&exit_code)) << host.error();
#ifndef ZEFO_CEF_HOST_RENDERER_HOST_H_
#define ZEFO_CEF_HOST_RENDERER_HOST_H_

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "include/cef_values.h"
#include "include/zefo_cef/renderer_types.h"

namespace zefo_cef_host {

using zefo_cef::FocusKind;
using zefo_cef::ProcessMessage;
using zefo_cef::ScriptResult;

struct LaunchOptions {
  // Path of the executable.
  std::string executable;
  // Appended after the runtime's own switches.
  std::vector<std::string> extra_args;
  // Value of "--type="; empty starts the program without any "--type=" switch.
  std::string process_type = "renderer";
  // Variables set (or replaced) in the child's environment, e.g. LD_LIBRARY_PATH.
  std::vector<std::pair<std::string, std::string>> environment;
  // Upper bound in milliseconds for every call that waits on the renderer.
  int timeout_ms = 10000;
};

class RendererHost {
 public:
  RendererHost();
  // Shuts the renderer down if it still runs (closing the channel, then killing it if it does
  // not exit within the timeout).
  ~RendererHost();
  RendererHost(const RendererHost&) = delete;
  RendererHost& operator=(const RendererHost&) = delete;

  bool Launch(const LaunchOptions& options);
  bool Launch(const std::string& executable,
              const std::vector<std::string>& extra_args = std::vector<std::string>());

  // True between a successful Launch and shutdown, exit or failure.
  bool running() const;
  pid_t pid() const;
  const std::string& error() const;

  // Same meaning as the operations of zefo_cef::InProcessRenderer (include/zefo_cef/in_process.h).
  bool CreateBrowser(int browser_id, int64_t main_frame_id, bool main_frame_in_process = true);
  bool CreateFrame(int browser_id,
                   int64_t frame_id,
                   int64_t parent_frame_id,
                   const std::string& name = std::string());
  bool RemoveFrame(int browser_id, int64_t frame_id);
  bool DestroyBrowser(int browser_id);
  bool Navigate(int browser_id,
                int64_t frame_id,
                const std::string& url,
                const std::string& page_script,
                ScriptResult* result = nullptr);
  bool Eval(int browser_id, int64_t frame_id, const std::string& code, ScriptResult* result);
  bool Focus(int browser_id, int64_t frame_id, FocusKind kind);
  // Delivers the message "name" with |args| (every CEF value type keeps its type) to the frame:
  // OnProcessMessageReceived(browser, frame, PID_BROWSER, message). Returns once the renderer
  // has handled it, so the messages it sent meanwhile are already queued here. |args| may be
  // null (no arguments).
  bool DeliverMessage(int browser_id,
                      int64_t frame_id,
                      const std::string& name,
                      CefRefPtr<CefListValue> args,
                      bool* handled = nullptr);

  // The next message the renderer sent, waiting up to |timeout_ms| (-1: the launch timeout).
  // False on timeout or when the renderer is gone.
  bool WaitForMessage(ProcessMessage* message, int timeout_ms = -1);
  // The messages received so far, without waiting.
  std::vector<ProcessMessage> TakeMessages();

  // What the renderer wrote to stdout / stderr since the last call. Output written before the
  // renderer answered a call is always included once that call has returned.
  std::string ReadStdout();
  std::string ReadStderr();

  // Asks the renderer to end (CefExecuteProcess returns 0 to the program) and waits for its exit
  // code.
  bool Shutdown(int* exit_code = nullptr);
  // Waits for a renderer that ends by itself (or has failed). |exit_code|: the process's exit
  // status 0..255 (-1 returned from main shows as 255), or 128 + signal number.
  bool WaitForExit(int* exit_code, int timeout_ms = -1);

  // Writes |bytes| to the channel as they are, for tests of malformed input.
  bool SendRawBytes(const std::string& bytes);
  // Closes the channel without a word, as a host that vanished would; the renderer then ends by
  // itself (see WaitForExit).
  bool CloseChannel();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zefo_cef_host

#endif  // ZEFO_CEF_HOST_RENDERER_HOST_H_
