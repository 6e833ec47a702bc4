// API hashes of the headers. CefExecuteProcess compares the runtime's platform hash with the one
// below and refuses to run a runtime made for other headers.
#ifndef CEF_INCLUDE_API_HASH_H_
#define CEF_INCLUDE_API_HASH_H_

#include "include/internal/cef_export.h"

// The universal hash value of the current API.
#define CEF_API_HASH_UNIVERSAL "f6b6de30ba93dd1ff270c32d67b35839e6c42545"

// The platform hash value of the current API.
#if defined(_WIN32)
#define CEF_API_HASH_PLATFORM "8a5523fec15255e2fb1de64deaa15dc3554b91e5"
#elif defined(__APPLE__)
#define CEF_API_HASH_PLATFORM "8a5523fec15255e2fb1de64deaa15dc3554b91e5"
#else
#define CEF_API_HASH_PLATFORM "8a5523fec15255e2fb1de64deaa15dc3554b91e5"
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Returns the runtime's hash: 0 platform, 1 universal, 2 commit; null for other values.
CEF_EXPORT const char* cef_api_hash(int entry);

#ifdef __cplusplus
}
#endif

#endif  // CEF_INCLUDE_API_HASH_H_
