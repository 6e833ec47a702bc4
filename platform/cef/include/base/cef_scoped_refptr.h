// scoped_refptr<T>: a smart pointer over an intrusively counted object (AddRef / Release).
#ifndef CEF_INCLUDE_BASE_CEF_SCOPED_REFPTR_H_
#define CEF_INCLUDE_BASE_CEF_SCOPED_REFPTR_H_
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

// Holds one reference on the object it points to: gaining a pointer calls AddRef, and destruction
// calls Release, with null skipped in both. Copies go through the raw-pointer constructor, while
// moves pass the existing reference along without touching the count. Assignment and reset work by
// swapping with a temporary, whose destructor then releases the old object. The comparison
// operators look at addresses, not at the objects.
template <class T>
class scoped_refptr {
 public:
  typedef T element_type;

  constexpr scoped_refptr() = default;
  constexpr scoped_refptr(std::nullptr_t) {}
  // Adds a reference of its own and does not take over one the caller already holds, which the
  // caller must still release.
  scoped_refptr(T* p) : ptr_(p) {
    if (ptr_)
      ptr_->AddRef();
  }
  scoped_refptr(const scoped_refptr& r) : scoped_refptr(r.ptr_) {}
  // The enable_if drops this overload unless U* converts to T*, so derived to base works and
  // unrelated types don't compile.
  template <typename U, typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  scoped_refptr(const scoped_refptr<U>& r) : scoped_refptr(r.get()) {}
  scoped_refptr(scoped_refptr&& r) noexcept : ptr_(r.ptr_) { r.ptr_ = nullptr; }
  // Another instantiation's ptr_ is private here, so the pointer is taken through
  // release_ownership().
  template <typename U, typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  scoped_refptr(scoped_refptr<U>&& r) noexcept : ptr_(r.release_ownership()) {}

  ~scoped_refptr() {
    if (ptr_)
      ptr_->Release();
  }

  T* get() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  scoped_refptr& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  scoped_refptr& operator=(T* p) { return *this = scoped_refptr(p); }
  // Taking r by value makes self-assignment harmless: the copy holds its own reference until the
  // swap is done.
  scoped_refptr& operator=(scoped_refptr r) noexcept {
    swap(r);
    return *this;
  }

  // ptr_ is already null when the old object's Release runs, so code re-entered from there sees an
  // empty pointer.
  void reset() { scoped_refptr().swap(*this); }
  void swap(scoped_refptr& r) noexcept { std::swap(ptr_, r.ptr_); }

  // Gives up the reference without releasing it (used by converting moves).
  T* release_ownership() {
    // The count is unchanged, so whoever receives p owes one Release.
    T* p = ptr_;
    ptr_ = nullptr;
    return p;
  }

 private:
  T* ptr_ = nullptr;
};

template <typename T, typename U>
bool operator==(const scoped_refptr<T>& lhs, const scoped_refptr<U>& rhs) {
  return lhs.get() == rhs.get();
}
template <typename T, typename U>
bool operator!=(const scoped_refptr<T>& lhs, const scoped_refptr<U>& rhs) {
  return lhs.get() != rhs.get();
}
template <typename T, typename U>
bool operator<(const scoped_refptr<T>& lhs, const scoped_refptr<U>& rhs) {
  return lhs.get() < rhs.get();
}
template <typename T, typename U>
bool operator==(const scoped_refptr<T>& lhs, const U* rhs) {
  return lhs.get() == rhs;
}
template <typename T, typename U>
bool operator==(const T* lhs, const scoped_refptr<U>& rhs) {
  return lhs == rhs.get();
}
// A separate overload is needed because U cannot be deduced from nullptr in the pointer versions.
template <typename T>
bool operator==(const scoped_refptr<T>& lhs, std::nullptr_t) {
  return !static_cast<bool>(lhs);
}
template <typename T>
bool operator==(std::nullptr_t, const scoped_refptr<T>& rhs) {
  return !static_cast<bool>(rhs);
}
template <typename T, typename U>
bool operator!=(const scoped_refptr<T>& lhs, const U* rhs) {
  return lhs.get() != rhs;
}
template <typename T, typename U>
bool operator!=(const T* lhs, const scoped_refptr<U>& rhs) {
  return lhs != rhs.get();
}
template <typename T>
bool operator!=(const scoped_refptr<T>& lhs, std::nullptr_t) {
  return static_cast<bool>(lhs);
}
template <typename T>
bool operator!=(std::nullptr_t, const scoped_refptr<T>& rhs) {
  return static_cast<bool>(rhs);
}

#endif  // CEF_INCLUDE_BASE_CEF_SCOPED_REFPTR_H_
