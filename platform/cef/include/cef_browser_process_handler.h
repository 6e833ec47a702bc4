// Browser-process callbacks. Declared so that applications read as with CEF; a sub-process never
// uses it.
#ifndef CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
#define CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
#pragma once

#include "include/cef_base.h"

class CefBrowserProcessHandler : public virtual CefBaseRefCounted {};

#endif  // CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
