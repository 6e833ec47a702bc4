#ifndef SHOTENGINE_SYSTEMPAGES_H
#define SHOTENGINE_SYSTEMPAGES_H

#include <cstddef>

namespace shotengine {

// A block of memory taken straight from the system (mmap, VirtualAlloc) and given back to it
// when the block goes. Heap blocks of a few megabytes stay in the C library's heap after they
// are freed, counted in the process's memory until something reuses them; these never do.
class SystemPages {
 public:
  // Null when the system has no such block to give.
  explicit SystemPages(size_t bytes);
  ~SystemPages();
  SystemPages(SystemPages&& other) noexcept;
  SystemPages& operator=(SystemPages&& other) noexcept;
  SystemPages(const SystemPages&) = delete;
  SystemPages& operator=(const SystemPages&) = delete;

  bool isNull() const { return data_ == nullptr; }
  unsigned char* data() const { return data_; }

 private:
  unsigned char* data_ = nullptr;
  size_t bytes_ = 0;
};

}  // namespace shotengine

#endif  // SHOTENGINE_SYSTEMPAGES_H
