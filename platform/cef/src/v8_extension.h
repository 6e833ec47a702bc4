// The extension layer on top of v8_native_call.h: the v8::Extension behind CefRegisterExtension.
#ifndef ZEFO_CEF_SRC_V8_EXTENSION_H_
#define ZEFO_CEF_SRC_V8_EXTENSION_H_

#include <v8.h>

#include <map>
#include <memory>
#include <string>

#include "include/cef_v8.h"
#include "v8_native_call.h"

namespace zefo_cef {

// Text kept alive for V8, which refers to an extension's name and source for ever.
struct ExtensionText {
  std::string v8_name;
  std::string v8_source;
};

// One registered extension. V8 owns it once registered (extensions are process-wide in V8), so
// each registration gets a unique V8 name and a renderer installs only its own extensions. Every
// "native function" of its script binds to the handler under the declared name.
class ExtensionAdapter : private ExtensionText, public v8::Extension {
 public:
  // Registers the extension with V8 and returns it (owned by V8).
  static ExtensionAdapter* Register(const CefString& name,
                                    const CefString& code,
                                    CefRefPtr<CefV8Handler> handler);

  v8::Local<v8::FunctionTemplate> GetNativeFunctionTemplate(v8::Isolate* isolate,
                                                            v8::Local<v8::String> name) override;

  // Drops the handler when the renderer ends; later calls do nothing.
  void Disable();

 private:
  ExtensionAdapter(ExtensionText text, CefRefPtr<CefV8Handler> handler);

  CefRefPtr<CefV8Handler> handler_;
  std::map<std::string, std::unique_ptr<NativeBinding>> bindings_;
};

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_V8_EXTENSION_H_
