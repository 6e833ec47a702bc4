#ifndef BENCH_RENDER_BARE_BRIDGE_H
#define BENCH_RENDER_BARE_BRIDGE_H

#include <v8.h>

#include <cstdint>
#include <map>
#include <string>

namespace bench {

// The floor of a page call: a V8 context, in the isolate that is current, with a bare
// v8::Extension whose script has the bridge's shape (BareBridge.callHandler stringifies the data
// and calls a native function). The native function copies the name and the JSON text out as
// UTF-8, builds the equivalent message and keeps the callback in a map under the next id; nothing
// of CEF lies in between. One BareBridge may exist at a time.
class BareBridge {
 public:
  BareBridge();
  ~BareBridge();
  BareBridge(const BareBridge&) = delete;
  BareBridge& operator=(const BareBridge&) = delete;

  // Runs |code| in the bare context; false when it did not compile or threw.
  bool run(const std::string& code);
  // The value of the global |name| (call inside a HandleScope).
  v8::Local<v8::Value> global(const char* name);
  v8::Local<v8::Context> context() const { return context_.Get(isolate_); }
  v8::Isolate* isolate() const { return isolate_; }

  // Called by the native function.
  void call(const v8::FunctionCallbackInfo<v8::Value>& info);

 private:
  v8::Isolate* isolate_;
  v8::Global<v8::Context> context_;
  std::map<uint32_t, v8::Global<v8::Function>> callbacks_;
  uint32_t nextId_ = 0;
  std::size_t bytesSent_ = 0;  // where the built messages go
};

}  // namespace bench

#endif  // BENCH_RENDER_BARE_BRIDGE_H
