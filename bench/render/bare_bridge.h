#ifndef BENCH_RENDER_BARE_BRIDGE_H
#define BENCH_RENDER_BARE_BRIDGE_H

#include <v8.h>

#include <cstdint>
#include <map>
#include <string>

namespace bench {

// The page of every render figure, on the bridge object |bridge|: a loop of bridge calls with one
// callback (calls(n)), and a chain where each answer makes the next call (remaining = n; next()).
std::string pageScript(const std::string& bridge);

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

  // From now on every built message is also written to |fd| as one record: a 32-bit length, then
  // the name, the JSON text and the id as text, separated by NUL bytes.
  void sendTo(int fd) { fd_ = fd; }
  // Runs the callback kept under |id| (without arguments, as an answer without data) and forgets
  // it; false when there is none.
  bool answer(uint32_t id);

 private:
  v8::Isolate* isolate_;
  v8::Global<v8::Context> context_;
  std::map<uint32_t, v8::Global<v8::Function>> callbacks_;
  uint32_t nextId_ = 0;
  std::size_t bytesSent_ = 0;  // where the built messages go
  int fd_ = -1;
};

}  // namespace bench

#endif  // BENCH_RENDER_BARE_BRIDGE_H
