// Symbol export for the functions of the CEF runtime library.
#ifndef CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_
#define CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_
#pragma once

#if defined(_WIN32)
#define CEF_EXPORT __declspec(dllimport)
#define CEF_CALLBACK __stdcall
#else
#define CEF_EXPORT __attribute__((visibility("default")))
#define CEF_CALLBACK
#endif

#endif  // CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_
