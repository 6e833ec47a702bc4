#include "longshot/systempages.h"

#include <cstdint>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace shotengine {
namespace {

#ifdef _WIN32

void* mapPages(size_t bytes) {
  return VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

void unmapPages(void* pages, size_t) {
  VirtualFree(pages, 0, MEM_RELEASE);
}

#else

void* mapAnywhere(size_t bytes) {
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pages == MAP_FAILED ? nullptr : pages;
}

void unmapPages(void* pages, size_t bytes) {
  munmap(pages, bytes);
}

#ifdef __linux__

// A block of whole huge pages is placed on their boundary, asked to be backed by them and
// faulted in with one call: filling it then costs one page fault, or one call, instead of one
// fault per 4 KiB page, which on a virtual machine is most of the time a new strip takes.
constexpr size_t kHugePage = 2 * 1024 * 1024;

void* mapPages(size_t bytes) {
  if (bytes % kHugePage != 0) {
    return mapAnywhere(bytes);
  }
  void* mapped = mapAnywhere(bytes + kHugePage);
  if (!mapped) {
    return nullptr;
  }
  const auto first = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t start = (first + kHugePage - 1) & ~(kHugePage - 1);
  if (start > first) {
    unmapPages(mapped, start - first);
  }
  unmapPages(reinterpret_cast<void*>(start + bytes), first + kHugePage - start);
  void* pages = reinterpret_cast<void*>(start);
  madvise(pages, bytes, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  madvise(pages, bytes, MADV_POPULATE_WRITE);
#endif
  return pages;
}

#else

void* mapPages(size_t bytes) {
  return mapAnywhere(bytes);
}

#endif
#endif

}  // namespace

SystemPages::SystemPages(size_t bytes) : data_(static_cast<unsigned char*>(mapPages(bytes))) {
  if (data_) {
    bytes_ = bytes;
  }
}

SystemPages::~SystemPages() {
  if (data_) {
    unmapPages(data_, bytes_);
  }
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
