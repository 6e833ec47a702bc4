// CefStringUTF16: the C++ string class over cef_string_utf16_t (CefString). It owns its buffer;
// conversions to and from UTF-8 and wide strings go through the runtime's C functions.
#ifndef CEF_INCLUDE_INTERNAL_CEF_STRING_WRAPPERS_H_
#define CEF_INCLUDE_INTERNAL_CEF_STRING_WRAPPERS_H_
#pragma once

#include <string>

#include "include/internal/cef_string_types.h"

// Wraps one C string structure so that its buffer is released with the object. Constructors and
// assignments from other string types funnel into the From methods, which clear the string for
// empty input and otherwise have the runtime fill the structure with a new buffer. ToString and
// ToWString go the other way through a temporary C structure that is cleared before they return.
// Moves hand over the structure itself, without copying text.
class CefStringUTF16 {
 public:
  typedef char16 char_type;
  typedef cef_string_utf16_t struct_type;

  CefStringUTF16() = default;
  CefStringUTF16(const CefStringUTF16& str) { FromString16(str.c_str(), str.length()); }
  // Takes over the buffer together with its destructor pointer. The source must be emptied, or
  // both objects would free the same buffer.
  CefStringUTF16(CefStringUTF16&& str) noexcept : string_(str.string_) {
    str.string_ = struct_type{nullptr, 0, nullptr};
  }
  // The validity result is dropped here; call FromString directly to learn whether the input was
  // malformed.
  CefStringUTF16(const std::string& src) { FromString(src); }
  CefStringUTF16(const char* src) {
    if (src)
      FromString(std::string(src));
  }
  CefStringUTF16(const std::wstring& src) { FromWString(src); }
  CefStringUTF16(const wchar_t* src) {
    if (src)
      FromWString(std::wstring(src));
  }
  CefStringUTF16(const std::u16string& src) { FromString16(src); }
  CefStringUTF16(const char16_t* src) {
    if (src)
      FromString16(std::u16string(src));
  }
  // Copies the contents of a C structure.
  CefStringUTF16(const struct_type* src) {
    if (src)
      FromString16(src->str, src->length);
  }
  ~CefStringUTF16() { clear(); }

  CefStringUTF16& operator=(const CefStringUTF16& str) {
    if (this != &str)
      FromString16(str.c_str(), str.length());
    return *this;
  }
  CefStringUTF16& operator=(CefStringUTF16&& str) noexcept {
    if (this != &str) {
      // Frees the old buffer before its pointer is overwritten; the self check above keeps this
      // from destroying the very text being moved.
      clear();
      string_ = str.string_;
      str.string_ = struct_type{nullptr, 0, nullptr};
    }
    return *this;
  }
  CefStringUTF16& operator=(const std::string& str) {
    FromString(str);
    return *this;
  }
  CefStringUTF16& operator=(const char* str) {
    // Null becomes an empty string because std::string cannot be built from a null pointer.
    FromString(str ? std::string(str) : std::string());
    return *this;
  }
  CefStringUTF16& operator=(const std::wstring& str) {
    FromWString(str);
    return *this;
  }
  CefStringUTF16& operator=(const wchar_t* str) {
    FromWString(str ? std::wstring(str) : std::wstring());
    return *this;
  }
  CefStringUTF16& operator=(const std::u16string& str) {
    FromString16(str);
    return *this;
  }

  // Never null: an empty string gives a pointer to an empty NUL-terminated buffer.
  const char_type* c_str() const {
    static const char_type kEmpty[1] = {0};
    return string_.str ? string_.str : kEmpty;
  }
  size_t length() const { return string_.length; }
  size_t size() const { return string_.length; }
  bool empty() const { return string_.length == 0; }

  int compare(const CefStringUTF16& str) const {
    return cef_string_utf16_cmp(&string_, &str.string_);
  }

  void clear() { cef_string_utf16_clear(&string_); }

  const struct_type* GetStruct() const { return &string_; }
  // Whoever fills this structure must keep buffer, length and destructor consistent, since clear()
  // later frees through that destructor.
  struct_type* GetWritableStruct() { return &string_; }

  // UTF-8 form.
  std::string ToString() const {
    if (empty())
      return std::string();
    cef_string_utf8_t out = {nullptr, 0, nullptr};
    cef_string_utf16_to_utf8(string_.str, string_.length, &out);
    // Copies by the converted length, not up to the first NUL, and before the buffer is freed. For
    // U+00E9 the UTF-16 length is 1 but out.length is 2.
    std::string result(out.str ? out.str : "", out.length);
    cef_string_utf8_clear(&out);
    return result;
  }
  std::wstring ToWString() const {
    if (empty())
      return std::wstring();
    cef_string_wide_t out = {nullptr, 0, nullptr};
    cef_string_utf16_to_wide(string_.str, string_.length, &out);
    std::wstring result(out.str ? out.str : L"", out.length);
    cef_string_wide_clear(&out);
    return result;
  }
  std::u16string ToString16() const {
    return std::u16string(reinterpret_cast<const char16_t*>(c_str()), length());
  }

  // Each From* replaces the contents and returns whether the input was valid.
  bool FromString(const std::string& str) {
    if (str.empty()) {
      clear();
      return true;
    }
    // A false result still leaves text in the string, with U+FFFD in place of the invalid
    // sequences.
    return cef_string_utf8_to_utf16(str.data(), str.length(), &string_) != 0;
  }
  bool FromWString(const std::wstring& str) {
    if (str.empty()) {
      clear();
      return true;
    }
    return cef_string_wide_to_utf16(str.data(), str.length(), &string_) != 0;
  }
  bool FromString16(const std::u16string& str) {
    return FromString16(reinterpret_cast<const char_type*>(str.data()), str.length());
  }
  bool FromString16(const char_type* str, size_t length) {
    if (!str || length == 0) {
      clear();
      return true;
    }
    // The final 1 requests a copy; with 0 the string would merely point at the caller's memory and
    // dangle once that is gone.
    return cef_string_utf16_set(str, length, &string_, 1) != 0;
  }
  bool FromASCII(const char* str) { return FromString(str ? std::string(str) : std::string()); }

  operator std::string() const { return ToString(); }
  operator std::wstring() const { return ToWString(); }
  operator std::u16string() const { return ToString16(); }

 private:
  struct_type string_ = {nullptr, 0, nullptr};
};

// Order follows code units, not code points: U+1F600 starts with unit D83D and so sorts before
// U+FF5E.
inline bool operator<(const CefStringUTF16& a, const CefStringUTF16& b) {
  return a.compare(b) < 0;
}
inline bool operator<=(const CefStringUTF16& a, const CefStringUTF16& b) {
  return a.compare(b) <= 0;
}
inline bool operator>(const CefStringUTF16& a, const CefStringUTF16& b) {
  return a.compare(b) > 0;
}
inline bool operator>=(const CefStringUTF16& a, const CefStringUTF16& b) {
  return a.compare(b) >= 0;
}
inline bool operator==(const CefStringUTF16& a, const CefStringUTF16& b) {
  return a.compare(b) == 0;
}
inline bool operator!=(const CefStringUTF16& a, const CefStringUTF16& b) {
  return a.compare(b) != 0;
}

#endif  // CEF_INCLUDE_INTERNAL_CEF_STRING_WRAPPERS_H_
