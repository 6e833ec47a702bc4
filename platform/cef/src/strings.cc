// The C string functions of the runtime: set, clear, compare and the UTF conversions.
#include <cstdlib>
#include <cstring>

#include "string_util.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <class Char>
void FreeBuffer(Char* str) {
  // Stored as dtor for buffers made here, so those must come from malloc or realloc.
  std::free(str);
}

// Replaces the contents of a string structure with a NUL-terminated copy of [data, data+len).
template <class Struct, class Char>
void Assign(Struct* output, const Char* data, size_t len) {
  if (output->dtor && output->str)
    output->dtor(output->str);
  // The extra unit holds the terminating NUL, which length does not count.
  auto* buffer = static_cast<Char*>(std::malloc((len + 1) * sizeof(Char)));
  if (len)
    std::memcpy(buffer, data, len * sizeof(Char));
  buffer[len] = 0;
  output->str = buffer;
  output->length = len;
  output->dtor = &FreeBuffer<Char>;
}

template <class Struct>
void Clear(Struct* str) {
  if (!str)
    return;
  if (str->dtor && str->str)
    str->dtor(str->str);
  str->str = nullptr;
  str->length = 0;
  str->dtor = nullptr;
}

template <class Struct, class Char>
int Set(const Char* src, size_t src_len, Struct* output, int copy) {
  if (!output)
    return 0;
  // The old contents are freed before src is read, so src must not point into a buffer that output
  // owns.
  Clear(output);
  // A null or empty source is a success that leaves the structure cleared, with a null str.
  if (!src || src_len == 0)
    return 1;
  if (copy) {
    Assign(output, src, src_len);
  } else {
    // Without a copy the structure only borrows src: dtor stays null from Clear, so nothing frees
    // it later, and the caller must keep src alive.
    output->str = const_cast<Char*>(src);
    output->length = src_len;
  }
  return 1;
}

// Decodes one code point from UTF-8 at |*pos|; invalid input yields U+FFFD and sets |*valid|.
char32_t DecodeUtf8(const unsigned char* s, size_t len, size_t* pos, bool* valid) {
  unsigned char lead = s[(*pos)++];
  if (lead < 0x80)
    return lead;
  int extra = 0;
  char32_t cp = 0;
  // The smallest code point that needs this many bytes, used below to reject overlong forms.
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
    min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
    min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
    min = 0x10000;
  } else {
    *valid = false;
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so decoding resumes at it: E2 41 gives U+FFFD and then
    // "A".
    if (*pos >= len || (s[*pos] & 0xC0) != 0x80) {
      *valid = false;
      return kReplacement;
    }
    // Each continuation byte adds six bits: C3 A9 starts with 0x03 and becomes (0x03 << 6) | 0x29
    // = 0xE9.
    cp = (cp << 6) | (s[(*pos)++] & 0x3F);
  }
  // Rejects overlong forms, values past the Unicode range and encoded surrogates. C0 80 decodes to
  // 0, below its minimum 0x80, and so becomes one U+FFFD for both bytes.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    *valid = false;
    return kReplacement;
  }
  return cp;
}

// Decodes one code point from UTF-16; an unpaired surrogate yields U+FFFD and sets |*valid|.
char32_t DecodeUtf16(const char16* s, size_t len, size_t* pos, bool* valid) {
  char32_t unit = static_cast<char16_t>(s[(*pos)++]);
  if (unit < 0xD800 || unit > 0xDFFF)
    return unit;
  if (unit <= 0xDBFF && *pos < len) {
    char32_t low = static_cast<char16_t>(s[*pos]);
    // The second unit is consumed only if it completes the pair; after a lone high surrogate, the
    // next unit is decoded on its own.
    if (low >= 0xDC00 && low <= 0xDFFF) {
      ++*pos;
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  *valid = false;
  return kReplacement;
}

// Writes |cp| as UTF-16 at |out|; returns the units written.
size_t EncodeUtf16(char32_t cp, char16* out) {
  if (cp < 0x10000) {
    out[0] = static_cast<char16>(cp);
    return 1;
  }
  // The remaining 20 bits are split in two halves: 0x1F600 leaves 0xF600, whose halves 0x3D and
  // 0x200 give D83D DE00.
  cp -= 0x10000;
  out[0] = static_cast<char16>(0xD800 + (cp >> 10));
  out[1] = static_cast<char16>(0xDC00 + (cp & 0x3FF));
  return 2;
}

// Writes |cp| as UTF-8 at |out|; returns the bytes written.
size_t EncodeUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    // For example, 0x20AC becomes E2 82 AC.
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

// A conversion's output, written straight into the buffer the string structure will own: room
// for the longest possible result, trimmed at the end when much of it went unused.
template <class Char>
class Output {
 public:
  // Neither Push nor Advance checks the capacity, so the caller must pass a true upper bound.
  // There is no destructor: MoveTo frees the buffer or hands it over, so each Output has to end in
  // one call to it.
  explicit Output(size_t capacity)
      : capacity_(capacity),
        buffer_(static_cast<Char*>(std::malloc((capacity + 1) * sizeof(Char)))) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  Char* end() { return buffer_ + length_; }
  void Advance(size_t count) { length_ += count; }
  void Push(Char unit) { buffer_[length_++] = unit; }

  // Hands the result to |output| (empty results leave it cleared, as setting an empty string does).
  template <class Struct>
  void MoveTo(Struct* output) {
    Clear(output);
    if (length_ == 0) {
      std::free(buffer_);
      return;
    }
    // Trims only when less than half is used: 100 ASCII units converted to UTF-8 reserve 300 bytes
    // and fill 100, so the buffer shrinks to 101, NUL included.
    if (capacity_ > 2 * length_)
      buffer_ = static_cast<Char*>(std::realloc(buffer_, (length_ + 1) * sizeof(Char)));
    buffer_[length_] = 0;
    output->str = buffer_;
    output->length = length_;
    output->dtor = &FreeBuffer<Char>;
  }

 private:
  size_t capacity_;
  Char* buffer_;
  size_t length_ = 0;
};

}  // namespace

namespace zefo_cef {

size_t ToUtf8(const char16* src, size_t length, char* out, bool* valid) {
  char* start = out;
  for (size_t pos = 0; pos < length;) {
    auto unit = static_cast<char16_t>(src[pos]);
    if (unit < 0x80) {
      *out++ = static_cast<char>(unit);
      ++pos;
    } else {
      // DecodeUtf16 moves pos by one unit, or by two for a pair, whose 4 bytes fit within the 6
      // reserved for it.
      out += EncodeUtf8(DecodeUtf16(src, length, &pos, valid), out);
    }
  }
  return static_cast<size_t>(out - start);
}

std::string Utf8Of(const CefString& text) {
  const char16* units = text.c_str();
  const size_t length = text.length();
  std::string out(length, '\0');
  char* ascii = &out[0];
  for (size_t k = 0; k < length; ++k) {
    const auto unit = static_cast<char16_t>(units[k]);
    if (unit >= 0x80) {
      out.resize(k + kMaxUtf8PerUnit * (length - k));
      bool valid = true;
      out.resize(k + ToUtf8(units + k, length - k, &out[k], &valid));
      break;
    }
    ascii[k] = static_cast<char>(unit);
  }
  return out;
}

char16* AllocateUtf16(size_t length, cef_string_utf16_t* output) {
  Clear(output);
  auto* buffer = static_cast<char16*>(std::malloc((length + 1) * sizeof(char16)));
  buffer[length] = 0;
  output->str = buffer;
  output->length = length;
  output->dtor = &FreeBuffer<char16>;
  return buffer;
}

}  // namespace zefo_cef

extern "C" {

int cef_string_wide_set(const wchar_t* src, size_t src_len, cef_string_wide_t* output, int copy) {
  return Set(src, src_len, output, copy);
}
int cef_string_utf8_set(const char* src, size_t src_len, cef_string_utf8_t* output, int copy) {
  return Set(src, src_len, output, copy);
}
int cef_string_utf16_set(const char16* src, size_t src_len, cef_string_utf16_t* output, int copy) {
  return Set(src, src_len, output, copy);
}

void cef_string_wide_clear(cef_string_wide_t* str) {
  Clear(str);
}
void cef_string_utf8_clear(cef_string_utf8_t* str) {
  Clear(str);
}
void cef_string_utf16_clear(cef_string_utf16_t* str) {
  Clear(str);
}

// Orders by code unit, not by code point: U+1F600 begins with D83D and so sorts before U+FF5E. A
// null structure counts as empty, and a prefix sorts before the longer string.
int cef_string_utf16_cmp(const cef_string_utf16_t* str1, const cef_string_utf16_t* str2) {
  size_t len1 = str1 ? str1->length : 0;
  size_t len2 = str2 ? str2->length : 0;
  size_t common = len1 < len2 ? len1 : len2;
  for (size_t k = 0; k < common; ++k) {
    auto a = static_cast<char16_t>(str1->str[k]);
    auto b = static_cast<char16_t>(str2->str[k]);
    if (a != b)
      return a < b ? -1 : 1;
  }
  return len1 == len2 ? 0 : (len1 < len2 ? -1 : 1);
}

int cef_string_utf8_to_utf16(const char* src, size_t src_len, cef_string_utf16_t* output) {
  if (!output)
    return 0;
  if (!src)
    src_len = 0;
  // The decoders only ever clear this flag, so it has to start out true.
  bool valid = true;
  // Never more UTF-16 units than UTF-8 bytes.
  Output<char16> text(src_len);
  const auto* bytes = reinterpret_cast<const unsigned char*>(src);
  for (size_t pos = 0; pos < src_len;) {
    if (bytes[pos] < 0x80)
      text.Push(bytes[pos++]);
    else
      text.Advance(EncodeUtf16(DecodeUtf8(bytes, src_len, &pos, &valid), text.end()));
  }
  text.MoveTo(output);
  // Zero here still leaves the converted text in output, with U+FFFD in place of the invalid
  // input.
  return valid ? 1 : 0;
}

int cef_string_utf16_to_utf8(const char16* src, size_t src_len, cef_string_utf8_t* output) {
  if (!output)
    return 0;
  if (!src)
    src_len = 0;
  bool valid = true;
  Output<char> text(zefo_cef::kMaxUtf8PerUnit * src_len);
  text.Advance(zefo_cef::ToUtf8(src, src_len, text.end(), &valid));
  text.MoveTo(output);
  return valid ? 1 : 0;
}

int cef_string_wide_to_utf16(const wchar_t* src, size_t src_len, cef_string_utf16_t* output) {
  if (!output)
    return 0;
  if (!src)
    src_len = 0;
  bool valid = true;
  // Each wide element is taken as one whole code point, which needs at most two UTF-16 units.
  Output<char16> text(2 * src_len);
  for (size_t pos = 0; pos < src_len; ++pos) {
    auto cp = static_cast<char32_t>(src[pos]);
    // Surrogate values are replaced one by one, even when two adjacent ones would form a pair. A
    // negative wchar_t turns into a huge value in the cast and is caught by the range test.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      valid = false;
      cp = kReplacement;
    }
    text.Advance(EncodeUtf16(cp, text.end()));
  }
  text.MoveTo(output);
  return valid ? 1 : 0;
}

int cef_string_utf16_to_wide(const char16* src, size_t src_len, cef_string_wide_t* output) {
  if (!output)
    return 0;
  if (!src)
    src_len = 0;
  bool valid = true;
  // A pair shrinks to one element, so there are never more elements than units.
  Output<wchar_t> text(src_len);
  for (size_t pos = 0; pos < src_len;)
    text.Push(static_cast<wchar_t>(DecodeUtf16(src, src_len, &pos, &valid)));
  text.MoveTo(output);
  return valid ? 1 : 0;
}

}  // extern "C"
