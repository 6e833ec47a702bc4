// The C string functions of the runtime: set, clear, compare and the UTF conversions.
#include <cstdlib>
#include <cstring>
#include <string>

#include "include/internal/cef_string_types.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <class Char>
void FreeBuffer(Char* str) {
  std::free(str);
}

// Replaces the contents of a string structure with a NUL-terminated copy of [data, data+len).
template <class Struct, class Char>
void Assign(Struct* output, const Char* data, size_t len) {
  if (output->dtor && output->str)
    output->dtor(output->str);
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
  Clear(output);
  if (!src || src_len == 0)
    return 1;
  if (copy) {
    Assign(output, src, src_len);
  } else {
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
    if (*pos >= len || (s[*pos] & 0xC0) != 0x80) {
      *valid = false;
      return kReplacement;
    }
    cp = (cp << 6) | (s[(*pos)++] & 0x3F);
  }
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
    if (low >= 0xDC00 && low <= 0xDFFF) {
      ++*pos;
      return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  *valid = false;
  return kReplacement;
}

void AppendUtf16(char32_t cp, std::basic_string<char16>* out) {
  if (cp < 0x10000) {
    out->push_back(static_cast<char16>(cp));
  } else {
    cp -= 0x10000;
    out->push_back(static_cast<char16>(0xD800 + (cp >> 10)));
    out->push_back(static_cast<char16>(0xDC00 + (cp & 0x3FF)));
  }
}

void AppendUtf8(char32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

template <class Struct, class Char>
void Store(const std::basic_string<Char>& text, Struct* output) {
  Clear(output);
  if (!text.empty())
    Assign(output, text.data(), text.size());
}

}  // namespace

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
  bool valid = true;
  std::basic_string<char16> text;
  text.reserve(src_len);
  const auto* bytes = reinterpret_cast<const unsigned char*>(src);
  for (size_t pos = 0; src && pos < src_len;)
    AppendUtf16(DecodeUtf8(bytes, src_len, &pos, &valid), &text);
  Store(text, output);
  return valid ? 1 : 0;
}

int cef_string_utf16_to_utf8(const char16* src, size_t src_len, cef_string_utf8_t* output) {
  if (!output)
    return 0;
  bool valid = true;
  std::string text;
  text.reserve(src_len);
  for (size_t pos = 0; src && pos < src_len;)
    AppendUtf8(DecodeUtf16(src, src_len, &pos, &valid), &text);
  Store(text, output);
  return valid ? 1 : 0;
}

int cef_string_wide_to_utf16(const wchar_t* src, size_t src_len, cef_string_utf16_t* output) {
  if (!output)
    return 0;
  bool valid = true;
  std::basic_string<char16> text;
  text.reserve(src_len);
  for (size_t pos = 0; src && pos < src_len; ++pos) {
    auto cp = static_cast<char32_t>(src[pos]);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      valid = false;
      cp = kReplacement;
    }
    AppendUtf16(cp, &text);
  }
  Store(text, output);
  return valid ? 1 : 0;
}

int cef_string_utf16_to_wide(const char16* src, size_t src_len, cef_string_wide_t* output) {
  if (!output)
    return 0;
  bool valid = true;
  std::wstring text;
  text.reserve(src_len);
  for (size_t pos = 0; src && pos < src_len;)
    text.push_back(static_cast<wchar_t>(DecodeUtf16(src, src_len, &pos, &valid)));
  Store(text, output);
  return valid ? 1 : 0;
}

}  // extern "C"
