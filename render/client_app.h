// Copyright (c) Zefo. All rights reserved.

#ifndef RENDER_CLIENT_APP_H_
#define RENDER_CLIENT_APP_H_

#include <memory>

#include "include/cef_app.h"
#include "include/cef_render_process_handler.h"
#include "include/cef_request_handler.h"
#include "render/cef_js_bridge.h"

namespace omek_cef {

// Application object of every sub-process. Only the renderer role is customised: the page bridge
// is set up at WebKit initialisation, the browser's answers are dispatched to it, and focus moves
// between editable and non-editable elements are reported to the browser process.
class ClientApp : public CefApp, public CefRenderProcessHandler, public CefRequestHandler {
 public:
  ClientApp();

  ClientApp(const ClientApp&) = delete;
  ClientApp& operator=(const ClientApp&) = delete;

  // CefApp methods:
  void OnRegisterCustomSchemes(CefRawPtr<CefSchemeRegistrar> registrar) override;
  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override;

  // CefRenderProcessHandler methods:
  void OnWebKitInitialized() override;
  void OnFocusedNodeChanged(CefRefPtr<CefBrowser> browser,
                            CefRefPtr<CefFrame> frame,
                            CefRefPtr<CefDOMNode> node) override;
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                CefRefPtr<CefFrame> frame,
                                CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override;

 private:
  bool focused_node_editable_;
  std::shared_ptr<CefJsBridge> js_bridge_;

  IMPLEMENT_REFCOUNTING(ClientApp);
};

}  // namespace omek_cef

#endif  // RENDER_CLIENT_APP_H_
