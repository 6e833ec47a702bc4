// Windows process arguments.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_WIN_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_WIN_H_
#pragma once

#if defined(_WIN32)
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

// Holds only the module handle; CefMainArgs sets it by position and uses null when no handle is
// given.
typedef struct _cef_main_args_t {
  HINSTANCE instance;
} cef_main_args_t;

#ifdef __cplusplus
}
#endif

#endif  // _WIN32
#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_WIN_H_
