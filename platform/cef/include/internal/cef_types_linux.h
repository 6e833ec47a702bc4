// Linux process arguments.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_LINUX_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_LINUX_H_
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Field order matters: CefMainArgs fills this struct by position, argc first and then argv.
typedef struct _cef_main_args_t {
  int argc;
  char** argv;
} cef_main_args_t;

#ifdef __cplusplus
}
#endif

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_LINUX_H_
