# Adds each listed sub-directory that has a CMakeLists.txt, so an area can be built and tested
# on its own before its neighbours exist.
macro(zefo_add_areas)
  foreach(_area ${ARGN})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${_area}/CMakeLists.txt")
      add_subdirectory(${_area})
    endif()
  endforeach()
endmacro()
