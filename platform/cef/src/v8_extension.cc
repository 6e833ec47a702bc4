/*
 * Turns an extension's name, script and handler into a v8::Extension. Register() rewrites the text
 * into a form V8 accepts and hands the adapter over to V8. When V8 compiles the script for a
 * context it asks the adapter for a template per native function, each pointing at a binding the
 * adapter keeps. Disable() later empties those bindings, as the extension itself stays registered.
 */
#include "v8_extension.h"

#include <atomic>
#include <cstdio>

namespace zefo_cef {
namespace {

// V8 reads extension sources as Latin-1, so every code unit beyond ASCII is written as a \uXXXX
// escape, which JavaScript reads back as the same character in identifiers, strings, templates
// and regular expressions.
std::string ToAsciiSource(const CefString& code) {
  std::string source;
  source.reserve(code.length());
  const char16* units = code.c_str();
  for (size_t k = 0; k < code.length(); ++k) {
    auto unit = static_cast<unsigned>(static_cast<char16_t>(units[k]));
    if (unit < 0x80) {
      source.push_back(static_cast<char>(unit));
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", unit);
      source += escape;
    }
  }
  return source;
}

}  // namespace

ExtensionAdapter* ExtensionAdapter::Register(const CefString& name,
                                             const CefString& code,
                                             CefRefPtr<CefV8Handler> handler) {
  static std::atomic<int> serial{0};
  ExtensionText text;
  // Registering "v8/app" twice may give "v8/app#1" and "v8/app#2".
  text.v8_name = name.ToString() + "#" + std::to_string(++serial);
  text.v8_source = ToAsciiSource(code);
  auto adapter =
      std::unique_ptr<ExtensionAdapter>(new ExtensionAdapter(std::move(text), std::move(handler)));
  ExtensionAdapter* raw = adapter.get();
  v8::RegisterExtension(std::move(adapter));
  return raw;
}

// ExtensionText is the first base, so both strings exist before v8::Extension takes pointers into
// them.
ExtensionAdapter::ExtensionAdapter(ExtensionText text, CefRefPtr<CefV8Handler> handler)
    : ExtensionText(std::move(text)),
      v8::Extension(v8_name.c_str(),
                    v8_source.c_str(),
                    0,
                    nullptr,
                    static_cast<int>(v8_source.size())),
      handler_(std::move(handler)) {}

v8::Local<v8::FunctionTemplate> ExtensionAdapter::GetNativeFunctionTemplate(
    v8::Isolate* isolate,
    v8::Local<v8::String> name) {
  v8::String::Utf8Value utf8(isolate, name);
  std::string key(*utf8 ? *utf8 : "", static_cast<size_t>(utf8.length()));
  // Contexts share one binding per function name, and its address stays fixed because the map
  // holds it by pointer.
  std::unique_ptr<NativeBinding>& binding = bindings_[key];
  if (!binding)
    binding = std::make_unique<NativeBinding>(NativeBinding{handler_, CefString(key)});
  return v8::FunctionTemplate::New(isolate, NativeFunctionCallback,
                                   v8::External::New(isolate, binding.get()));
}

void ExtensionAdapter::Disable() {
  // Also makes bindings created after this point start without a handler.
  handler_ = nullptr;
  for (auto& binding : bindings_)
    binding.second->handler = nullptr;
}

}  // namespace zefo_cef
