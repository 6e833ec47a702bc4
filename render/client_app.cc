// Copyright (c) Zefo. All rights reserved.

#include "render/client_app.h"

#include <string>

#include "include/cef_dom.h"
#include "include/cef_process_message.h"
#include "include/cef_v8.h"
#include "render/cef_js_handler.h"
#include "render/extension_script.h"

namespace omek_cef {

namespace {

const char kFocusedNodeChanged[] = "FocusedNodeChanged";
const char kExecuteJsCallback[] = "ExecuteJsCallback";
const char kExecuteJsFunction[] = "ExecuteJsFunction";

}  // namespace

// Starting from "not editable" means the first report is sent when an editable element gains
// focus, not when a plain one does.
ClientApp::ClientApp() : focused_node_editable_(false) {}

void ClientApp::OnRegisterCustomSchemes(CefRawPtr<CefSchemeRegistrar> /* registrar */) {}

// The object is its own render process handler, so the application and renderer callbacks share
// js_bridge_ and the focus flag.
CefRefPtr<CefRenderProcessHandler> ClientApp::GetRenderProcessHandler() {
  return this;
}

void ClientApp::OnWebKitInitialized() {
  // js_bridge_ is null until this runs. The handler takes a second reference to the same bridge,
  // so the messages dispatched in OnProcessMessageReceived() reach the object that took the page's
  // calls and registrations.
  js_bridge_ = std::make_shared<CefJsBridge>();
  CefRefPtr<CefV8Handler> handler = new CefJSHandler(js_bridge_);
  CefRegisterExtension(kExtensionName, kExtensionScript, handler);
}

void ClientApp::OnFocusedNodeChanged(CefRefPtr<CefBrowser> browser,
                                     CefRefPtr<CefFrame> frame,
                                     CefRefPtr<CefDOMNode> node) {
  // The node is null when nothing has focus, which counts as not editable.
  const bool editable = node && node->IsEditable();
  // Only a change of state is sent: moving from one text field to another sends nothing, while
  // leaving a field for a button sends false.
  if (editable == focused_node_editable_)
    return;
  focused_node_editable_ = editable;

  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(kFocusedNodeChanged);
  message->GetArgumentList()->SetBool(0, editable);
  CefJsBridge::SendToBrowser(browser, frame, message);
}

bool ClientApp::OnProcessMessageReceived(CefRefPtr<CefBrowser> /* browser */,
                                         CefRefPtr<CefFrame> /* frame */,
                                         CefProcessId /* source_process */,
                                         CefRefPtr<CefProcessMessage> message) {
  const std::string name = message->GetName().ToString();
  if (name == kExecuteJsCallback) {
    js_bridge_->RunPageCallback(message->GetArgumentList());
    return true;
  }
  if (name == kExecuteJsFunction) {
    // Fully handled, yet reported as not handled: that is the answer for page-function calls.
    js_bridge_->RunPageFunction(message->GetArgumentList());
    return false;
  }
  return false;
}

}  // namespace omek_cef
