// The runtime's API hashes. ZEFO_CEF_RUNTIME_PLATFORM_HASH lets the build make a runtime for
// other headers (used by tests of the hash check).
#include "include/cef_api_hash.h"

#ifndef ZEFO_CEF_RUNTIME_PLATFORM_HASH
#define ZEFO_CEF_RUNTIME_PLATFORM_HASH CEF_API_HASH_PLATFORM
#endif

extern "C" const char* cef_api_hash(int entry) {
  switch (entry) {
    case 0:
      return ZEFO_CEF_RUNTIME_PLATFORM_HASH;
    case 1:
      return CEF_API_HASH_UNIVERSAL;
    case 2:
      return "zefo_cef-stand-in";
    default:
      return nullptr;
  }
}
