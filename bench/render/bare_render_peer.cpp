// The floor of a render round trip with the page's own work: one process with a V8 isolate and
// the bare bridge (bare_bridge.*) running the page of the render figures, serving one socket
// whose descriptor is the only argument. A byte 'S' and a 32-bit n start the chain of n calls
// (remaining = n; next()); a byte 'A' and a 32-bit id answer the call with that id (its callback
// makes the next call). Every call leaves as one record (BareBridge::sendTo). Nothing of CEF, of
// the runtime or of render lies in between.
#include <libplatform/libplatform.h>
#include <unistd.h>
#include <v8.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bare_bridge.h"

namespace {

const std::size_t kCommandBytes = 5;

bool readCommand(int fd, char* command) {
  std::size_t done = 0;
  while (done < kCommandBytes) {
    const ssize_t n = read(fd, command + done, kCommandBytes - done);
    if (n <= 0) {
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

int serve(int fd) {
  bench::BareBridge bare;
  if (!bare.run(bench::pageScript("BareBridge"))) {
    return 1;
  }
  bare.sendTo(fd);
  char command[kCommandBytes];
  while (readCommand(fd, command)) {
    uint32_t value = 0;
    std::memcpy(&value, command + 1, 4);
    if (command[0] == 'S') {
      bare.run("remaining = " + std::to_string(value) + "; next();");
    } else {
      bare.answer(value);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  v8::V8::InitializeICUDefaultLocation(argv[0]);
  const std::unique_ptr<v8::Platform> platform = v8::platform::NewDefaultPlatform();
  v8::V8::InitializePlatform(platform.get());
  v8::V8::Initialize();
  const std::unique_ptr<v8::ArrayBuffer::Allocator> allocator(
      v8::ArrayBuffer::Allocator::NewDefaultAllocator());
  v8::Isolate::CreateParams params;
  params.array_buffer_allocator = allocator.get();
  v8::Isolate* isolate = v8::Isolate::New(params);
  int result = 0;
  {
    const v8::Isolate::Scope entered(isolate);
    result = serve(std::atoi(argv[1]));
  }
  isolate->Dispose();
  v8::V8::Dispose();
  v8::V8::DisposePlatform();
  return result;
}
