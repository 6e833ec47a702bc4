// C++ wrappers over plain CEF structures: CefMainArgs for the platform.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
#pragma once

#include "include/internal/cef_types.h"

#if defined(_WIN32)
#include "include/internal/cef_types_win.h"

// Adds no fields, so an object can be passed wherever the C struct is expected.
class CefMainArgs : public cef_main_args_t {
 public:
  CefMainArgs() : cef_main_args_t{nullptr} {}
  explicit CefMainArgs(HINSTANCE hInstance) : cef_main_args_t{hInstance} {}
};
#else
#include "include/internal/cef_types_linux.h"

// Same contract as the Windows class. The argument strings are not copied, so argv must stay alive
// while this object is used.
class CefMainArgs : public cef_main_args_t {
 public:
  CefMainArgs() : cef_main_args_t{0, nullptr} {}
  CefMainArgs(int argc_arg, char** argv_arg) : cef_main_args_t{argc_arg, argv_arg} {}
};
#endif

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
