# render on a CEF binary distribution instead of the stand-in (-DZEFO_CEF_SDK=DIR).
#
# DIR is laid out as CEF's binary distribution: headers in DIR/include. With those alone, render's
# objects are compiled against them (target render_cef_sdk_objects), which proves that render
# builds on the real CEF. Where DIR also holds the wrapper sources (DIR/libcef_dll) and the
# runtime library (DIR/Release: libcef.so, or libcef.lib on Windows), the wrapper is built and
# the real render is linked as target render_cef_sdk (bin/cef-sdk/render).

set(ZEFO_CEF_SDK "" CACHE PATH "CEF binary distribution to build render against (empty: the stand-in)")

function(zefo_render_on_cef_sdk render_dir)
  set(sdk ${ZEFO_CEF_SDK})
  if(NOT EXISTS ${sdk}/include/cef_app.h)
    message(FATAL_ERROR "ZEFO_CEF_SDK=${sdk} holds no CEF headers (include/cef_app.h)")
  endif()
  file(GLOB render_sources ${render_dir}/*.cc)

  add_library(render_cef_sdk_objects OBJECT ${render_sources})
  target_include_directories(render_cef_sdk_objects PRIVATE ${render_dir}/..)
  # CEF's headers name parameters their default bodies do not use: system headers, as the stand-in.
  target_include_directories(render_cef_sdk_objects SYSTEM PRIVATE ${sdk})
  target_compile_definitions(render_cef_sdk_objects PRIVATE USING_CEF_SHARED)

  if(WIN32)
    set(runtime ${sdk}/Release/libcef.lib)
  else()
    set(runtime ${sdk}/Release/libcef.so)
  endif()
  if(NOT IS_DIRECTORY ${sdk}/libcef_dll OR NOT EXISTS ${runtime})
    message(STATUS "CEF distribution ${sdk}: headers only, render's objects are compiled")
    return()
  endif()
  message(STATUS "CEF distribution ${sdk}: render is linked against ${runtime}")

  file(GLOB_RECURSE wrapper_sources ${sdk}/libcef_dll/*.cc)
  add_library(cef_sdk_wrapper STATIC ${wrapper_sources})
  target_include_directories(cef_sdk_wrapper SYSTEM PUBLIC ${sdk})
  target_compile_definitions(cef_sdk_wrapper PRIVATE WRAPPING_CEF_SHARED PUBLIC USING_CEF_SHARED)
  target_link_libraries(cef_sdk_wrapper PUBLIC ${runtime})

  add_executable(render_cef_sdk $<TARGET_OBJECTS:render_cef_sdk_objects>)
  target_link_libraries(render_cef_sdk PRIVATE cef_sdk_wrapper)
  set_target_properties(render_cef_sdk PROPERTIES
    OUTPUT_NAME render
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/cef-sdk)
  if(WIN32)
    target_sources(render_cef_sdk PRIVATE ${render_dir}/render.rc)
    set_target_properties(render_cef_sdk PROPERTIES WIN32_EXECUTABLE ON)
    if(MINGW)
      target_link_options(render_cef_sdk PRIVATE -municode)
    endif()
  else()
    # libcef.so is loaded from beside the program, as the distribution ships it.
    set_target_properties(render_cef_sdk PROPERTIES BUILD_RPATH "\$ORIGIN" INSTALL_RPATH "\$ORIGIN")
  endif()
endfunction()
