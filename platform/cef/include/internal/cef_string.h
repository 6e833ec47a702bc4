// cef_string_t is UTF-16 on every platform.
#ifndef CEF_INCLUDE_INTERNAL_CEF_STRING_H_
#define CEF_INCLUDE_INTERNAL_CEF_STRING_H_
#pragma once

#include "include/internal/cef_string_types.h"

#ifdef __cplusplus
#include "include/internal/cef_string_wrappers.h"
// Binds the width-neutral string names to their UTF-16 forms; C sources get the structure and
// function names but not this class, which needs C++.
typedef CefStringUTF16 CefString;
#endif

typedef char16 cef_char_t;
typedef cef_string_utf16_t cef_string_t;

#define cef_string_set cef_string_utf16_set
#define cef_string_clear cef_string_utf16_clear
#define cef_string_cmp cef_string_utf16_cmp

#endif  // CEF_INCLUDE_INTERNAL_CEF_STRING_H_
