# V8 from Debian's libnode (unpacked by scripts/setup into .deps/libnode when the machine's
# nodejs package keeps libnode-dev from being installed). Defines the imported target v8::v8.
if(TARGET v8::v8)
  return()
endif()

set(_v8_roots "${CMAKE_SOURCE_DIR}/.deps/libnode/usr" "/usr")
find_path(V8_INCLUDE_DIR v8.h PATHS ${_v8_roots} PATH_SUFFIXES include/node NO_DEFAULT_PATH)
find_library(V8_LIBRARY NAMES node libnode.so.108 PATHS ${_v8_roots}
             PATH_SUFFIXES lib/x86_64-linux-gnu lib NO_DEFAULT_PATH)
if(NOT V8_INCLUDE_DIR OR NOT V8_LIBRARY)
  message(FATAL_ERROR "V8 not found: run scripts/setup")
endif()

get_filename_component(V8_LIBRARY_DIR "${V8_LIBRARY}" DIRECTORY)
add_library(v8::v8 SHARED IMPORTED GLOBAL)
set_target_properties(v8::v8 PROPERTIES
  IMPORTED_LOCATION "${V8_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${V8_INCLUDE_DIR}"
  # Whatever links V8 finds libnode at run time without LD_LIBRARY_PATH.
  INTERFACE_LINK_OPTIONS "-Wl,-rpath,${V8_LIBRARY_DIR}")
