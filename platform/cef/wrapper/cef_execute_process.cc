// CefExecuteProcess, compiled into the program as CEF's wrapper library is: it refuses a runtime
// made for other headers before running anything.
#include <cstring>

#include "include/cef_api_hash.h"
#include "include/cef_app.h"
#include "sub_process.h"

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* /*windows_sandbox_info*/) {
  const char* runtime_hash = cef_api_hash(0);
  if (!runtime_hash || std::strcmp(runtime_hash, CEF_API_HASH_PLATFORM) != 0)
    return 0;
  return zefo_cef::RunSubProcess(args, application);
}
