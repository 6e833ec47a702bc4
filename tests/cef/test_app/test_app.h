// A tiny CEF application for the runtime's tests, used in-process and as a separate renderer.
//
// Extension "test/ext" gives pages the object testExt, whose members call native functions:
//   echo(v)       returns v                        (handler: true with retval)
//   fail(text)    throws Error(text)               (handler: true with exception)
//   refuse(text)  returns undefined                (handler: false with exception)
//   noValue()     returns undefined                (handler: true without retval)
//   send(name)    sends message |name| with one argument of every value type through the frame
//                 of the calling context; returns whether the sent message and the argument
//                 list taken from it became invalid
//   keep(fn)      keeps fn and the current context for the message "RunKept"
//   print(text)   writes "test_app: <text>" to stdout
//   info()        JSON text describing the calling context's browser and frame
// Messages it handles: "Echo" (sends the same arguments back as "Echo"), "RunKept" (calls the
// kept function, answers "RunKeptResult": [returned null, has exception, exception message]) and
// "Probe" (answers "ProbeResult": [contexts created, contexts released, first context valid,
// first global valid, kept function valid]). Focus changes are sent as "Focus": [int -1 for no
// node, 0 not editable, 1 editable].
#ifndef ZEFO_TESTS_CEF_TEST_APP_TEST_APP_H_
#define ZEFO_TESTS_CEF_TEST_APP_TEST_APP_H_

#include "include/cef_app.h"

namespace zefo_test {

class TestApp : public CefApp, public CefRenderProcessHandler {
 public:
  TestApp() = default;

  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override { return this; }

  void OnWebKitInitialized() override;
  void OnContextCreated(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefFrame> frame,
                        CefRefPtr<CefV8Context> context) override;
  void OnContextReleased(CefRefPtr<CefBrowser> browser,
                         CefRefPtr<CefFrame> frame,
                         CefRefPtr<CefV8Context> context) override;
  void OnFocusedNodeChanged(CefRefPtr<CefBrowser> browser,
                            CefRefPtr<CefFrame> frame,
                            CefRefPtr<CefDOMNode> node) override;
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                CefRefPtr<CefFrame> frame,
                                CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override;

  // Set by the extension's keep().
  void Keep(CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Value> function);

 private:
  void RunKept(CefRefPtr<CefFrame> frame);
  void Probe(CefRefPtr<CefFrame> frame);

  int contexts_created_ = 0;
  int contexts_released_ = 0;
  CefRefPtr<CefV8Context> first_context_;
  CefRefPtr<CefV8Value> first_global_;
  CefRefPtr<CefV8Context> kept_context_;
  CefRefPtr<CefV8Value> kept_function_;
  IMPLEMENT_REFCOUNTING(TestApp);
};

}  // namespace zefo_test

#endif  // ZEFO_TESTS_CEF_TEST_APP_TEST_APP_H_
