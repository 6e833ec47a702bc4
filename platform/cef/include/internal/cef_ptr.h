// CefRefPtr: CEF's name for scoped_refptr; CefRawPtr: a plain pointer the callee does not keep.
#ifndef CEF_INCLUDE_INTERNAL_CEF_PTR_H_
#define CEF_INCLUDE_INTERNAL_CEF_PTR_H_
#pragma once

#include "include/base/cef_scoped_refptr.h"

template <class T>
using CefRefPtr = scoped_refptr<T>;

template <class T>
using CefRawPtr = T*;

#endif  // CEF_INCLUDE_INTERNAL_CEF_PTR_H_
