/*
 * Provides a minimal page-to-native bridge on plain V8, as a floor to compare a full bridge with.
 * A page call runs the extension script, which stringifies its data and enters nativeCall; that
 * reaches the live BareBridge through g_current, where call keeps the callback under an id and may
 * write a record to a descriptor. answer later takes the callback out by that id and runs it,
 * which can set off the next call.
 */
#include "bare_bridge.h"

#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

namespace bench {

namespace {

// Registration and the context's extension list must use the same name, or V8 cannot find the
// extension.
const char* const kExtensionName = "bench/bare_bridge";

// The bridge script's callHandler, calling the bare native function instead.
const char* const kExtensionScript = R"(
var BareBridge = {};
(() => {
  BareBridge.callHandler = (functionName, arg1, arg2) => {
    if (typeof arg1 === 'function') {
      native function call(functionName, arg1);
      return call(functionName, arg1);
    } else {
      const jsonString = JSON.stringify(arg1);
      native function call(functionName, jsonString, arg2);
      return call(functionName, jsonString, arg2);
    }
  };
})();
)";

// V8 calls a plain function, so the bridge in use is found here; null while none exists, and
// nativeCall then does nothing.
BareBridge* g_current = nullptr;

// What the native function hands on: the same fields as a "JsCallback" process message.
struct BareMessage {
  std::string name;
  std::vector<std::string> strings;
  int id;
};

// Writes |message| to |fd| as one record (see BareBridge::sendTo).
void writeRecord(int fd, const BareMessage& message) {
  // Leaves four bytes for the length, which is filled in once the payload is complete and does not
  // count itself. It is stored in the machine's byte order, so the reader must share it.
  std::string record(4, '\0');
  record += message.name + '\0' + message.strings[0] + '\0' + message.strings[1] + '\0' +
            std::to_string(message.id);
  const uint32_t size = uint32_t(record.size() - 4);
  std::memcpy(&record[0], &size, 4);
  std::size_t done = 0;
  // write may accept only part of the record, so the rest is sent until nothing is left.
  while (done < record.size()) {
    const ssize_t n = write(fd, record.data() + done, record.size() - done);
    if (n <= 0) {
      return;
    }
    done += std::size_t(n);
  }
}

void nativeCall(const v8::FunctionCallbackInfo<v8::Value>& info) {
  if (g_current) {
    g_current->call(info);
  }
}

class BareExtension : public v8::Extension {
 public:
  BareExtension() : v8::Extension(kExtensionName, kExtensionScript) {}

  v8::Local<v8::FunctionTemplate> GetNativeFunctionTemplate(v8::Isolate* isolate,
                                                            v8::Local<v8::String>) override {
    return v8::FunctionTemplate::New(isolate, nativeCall);
  }
};

void registerOnce() {
  // V8 keeps extensions for the whole process, so the static makes later bridges reuse the first
  // registration.
  static const bool registered = [] {
    v8::RegisterExtension(std::make_unique<BareExtension>());
    return true;
  }();
  (void)registered;
}

std::string utf8(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  const v8::String::Utf8Value text(isolate, value);
  return std::string(*text, std::size_t(text.length()));
}

}  // namespace

// With remaining = 2, next() makes one call, its answer makes the second, and the answer to that
// finds 0 and stops: n calls in all.
std::string pageScript(const std::string& bridge) {
  const std::string call = bridge + ".callHandler('name', {id:1,name:'x',list:[1,2,3]}, ";
  return "function emptyCallback() {}\n"
         "function calls(n) { for (let i = 0; i < n; ++i) " +
         call +
         "emptyCallback); }\n"
         "var remaining = 0;\n"
         "function next() { if (remaining-- > 0) " +
         call + "next); }\n";
}

// An isolate must already be entered, and the extension must be registered before the context that
// names it is created.
BareBridge::BareBridge() : isolate_(v8::Isolate::GetCurrent()) {
  registerOnce();
  g_current = this;
  const v8::HandleScope scope(isolate_);
  const char* names[] = {kExtensionName};
  v8::ExtensionConfiguration extensions(1, names);
  context_.Reset(isolate_, v8::Context::New(isolate_, &extensions));
}

// The handles are released while the isolate still exists, so the bridge has to go before the
// isolate is disposed of.
BareBridge::~BareBridge() {
  callbacks_.clear();
  context_.Reset();
  g_current = nullptr;
}

bool BareBridge::run(const std::string& code) {
  const v8::HandleScope scope(isolate_);
  const v8::Local<v8::Context> context = this->context();
  const v8::Context::Scope entered(context);
  v8::Local<v8::String> source;
  v8::Local<v8::Script> script;
  return v8::String::NewFromUtf8(isolate_, code.c_str()).ToLocal(&source) &&
         v8::Script::Compile(context, source).ToLocal(&script) && !script->Run(context).IsEmpty();
}

v8::Local<v8::Value> BareBridge::global(const char* name) {
  const v8::Local<v8::Context> context = this->context();
  return context->Global()
      ->Get(context, v8::String::NewFromUtf8(isolate_, name).ToLocalChecked())
      .ToLocalChecked();
}

void BareBridge::call(const v8::FunctionCallbackInfo<v8::Value>& info) {
  // Only the form with name, JSON text and a third argument is taken; the script's two-argument
  // branch ends here without using an id.
  if (info.Length() != 3 || !info[0]->IsString() || !info[1]->IsString()) {
    return;
  }
  const BareMessage message{
      "JsCallback", {utf8(isolate_, info[0]), utf8(isolate_, info[1])}, int(nextId_)};
  if (info[2]->IsFunction()) {
    // The Global keeps the function alive after this call returns. It is stored under the id the
    // message carries, hence before the increment.
    callbacks_.emplace(nextId_, v8::Global<v8::Function>(isolate_, info[2].As<v8::Function>()));
  }
  ++nextId_;
  bytesSent_ += message.strings[0].size() + message.strings[1].size();
  if (fd_ >= 0) {
    writeRecord(fd_, message);
  }
}

bool BareBridge::answer(uint32_t id) {
  const auto it = callbacks_.find(id);
  if (it == callbacks_.end()) {
    return false;
  }
  const v8::HandleScope scope(isolate_);
  const v8::Local<v8::Context> context = this->context();
  const v8::Context::Scope entered(context);
  // Catches what the callback throws, so an exception ends here and shows as a false result.
  const v8::TryCatch tryCatch(isolate_);
  const v8::Local<v8::Function> callback = it->second.Get(isolate_);
  // Erased before the call, so an id is answered at most once even if the callback comes back
  // here; the local handle still holds the function.
  callbacks_.erase(it);
  return !callback->Call(context, context->Global(), 0, nullptr).IsEmpty();
}

}  // namespace bench
