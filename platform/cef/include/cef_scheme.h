// Custom scheme registration.
#ifndef CEF_INCLUDE_CEF_SCHEME_H_
#define CEF_INCLUDE_CEF_SCHEME_H_
#pragma once

#include "include/cef_base.h"

// Handed to OnRegisterCustomSchemes; valid only during that call.
class CefSchemeRegistrar {
 public:
  virtual ~CefSchemeRegistrar() {}
  // |options| is a bit mask of CEF_SCHEME_OPTION_* values.
  virtual bool AddCustomScheme(const CefString& scheme_name, int options) = 0;
};

#endif  // CEF_INCLUDE_CEF_SCHEME_H_
