// The runtime's entry for sub-processes, called by CefExecuteProcess in the program's wrapper
// once the API hash matched.
#ifndef ZEFO_CEF_SRC_SUB_PROCESS_H_
#define ZEFO_CEF_SRC_SUB_PROCESS_H_

#include "include/cef_app.h"

namespace zefo_cef {

// -1 without "--type="; otherwise runs the sub-process and returns its exit code.
int RunSubProcess(const cef_main_args_t& args, CefRefPtr<CefApp> application);

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_SUB_PROCESS_H_
