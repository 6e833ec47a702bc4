// Copyright (c) Zefo. All rights reserved.

#ifndef RENDER_EXTENSION_SCRIPT_H_
#define RENDER_EXTENSION_SCRIPT_H_

namespace omek_cef {

// Name of the V8 extension that gives every page the bridge objects.
extern const char kExtensionName[];

// Script of that extension: defines OmekCefWebInstance and WebViewJavascriptBridge, whose methods
// reach the native functions "call" and "register" of CefJSHandler.
extern const char kExtensionScript[];

}  // namespace omek_cef

#endif  // RENDER_EXTENSION_SCRIPT_H_
