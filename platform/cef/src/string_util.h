// Runtime-internal string helpers beside the exported C string functions.
#ifndef ZEFO_CEF_SRC_STRING_UTIL_H_
#define ZEFO_CEF_SRC_STRING_UTIL_H_

#include <cstddef>
#include <string>

#include "include/internal/cef_string.h"

namespace zefo_cef {

// The most UTF-8 bytes one UTF-16 unit becomes (a pair of surrogates becomes 4).
constexpr size_t kMaxUtf8PerUnit = 3;

// Writes |length| units of UTF-16 at |src| as UTF-8 at |out|, which has room for
// kMaxUtf8PerUnit bytes per unit; a lone surrogate becomes U+FFFD and clears |*valid|. Returns
// the bytes written.
size_t ToUtf8(const char16* src, size_t length, char* out, bool* valid);

// |text| as UTF-8, as CefString::ToString() gives it, written straight into the result: ASCII
// text of up to 15 bytes needs no allocation at all.
std::string Utf8Of(const CefString& text);

// Replaces the contents of |output| with |length| units for the caller to fill (NUL-terminated)
// and returns them; |length| is not 0.
char16* AllocateUtf16(size_t length, cef_string_utf16_t* output);

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_STRING_UTIL_H_
