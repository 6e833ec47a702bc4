#include "systempages.h"

#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace shotengine {

SystemPages::SystemPages(size_t bytes) {
#ifdef _WIN32
  void* pages = VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
#else
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) {
    pages = nullptr;
  }
#endif
  if (pages) {
    data_ = static_cast<unsigned char*>(pages);
    bytes_ = bytes;
  }
}

SystemPages::~SystemPages() {
  if (!data_) {
    return;
  }
#ifdef _WIN32
  VirtualFree(data_, 0, MEM_RELEASE);
#else
  munmap(data_, bytes_);
#endif
}

SystemPages::SystemPages(SystemPages&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

SystemPages& SystemPages::operator=(SystemPages&& other) noexcept {
  SystemPages gone(std::move(*this));
  data_ = std::exchange(other.data_, nullptr);
  bytes_ = std::exchange(other.bytes_, 0);
  return *this;
}

}  // namespace shotengine
