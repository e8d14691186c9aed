# The CMake package of the charting library in an installed SDK (relocatable:
# every path is found from this file's own folder, lib/cmake/rmchart).
#   find_package(rmchart CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE rmchart::rmchart)
# The SDK holds a 32-bit (x86) and a 64-bit (x64) library; the consuming
# build's pointer size picks one. A MinGW build links rmchart.dll.a, any other
# (MSVC, clang-cl) rmchart.lib. $<TARGET_FILE:rmchart::rmchart> is the DLL,
# for copying it next to the program.
get_filename_component(_rmchart_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(_rmchart_arch x64)
else()
  set(_rmchart_arch x86)
endif()
if(MINGW)
  set(_rmchart_implib "${_rmchart_prefix}/lib/${_rmchart_arch}/rmchart.dll.a")
else()
  set(_rmchart_implib "${_rmchart_prefix}/lib/${_rmchart_arch}/rmchart.lib")
endif()
set(_rmchart_dll "${_rmchart_prefix}/bin/${_rmchart_arch}/rmchart.dll")
if(NOT EXISTS "${_rmchart_dll}" OR NOT EXISTS "${_rmchart_implib}")
  set(rmchart_FOUND FALSE)
  set(rmchart_NOT_FOUND_MESSAGE "this SDK has no ${_rmchart_arch} library (${_rmchart_implib})")
  return()
endif()
if(NOT TARGET rmchart::rmchart)
  add_library(rmchart::rmchart SHARED IMPORTED)
  set_target_properties(rmchart::rmchart PROPERTIES
    IMPORTED_LOCATION "${_rmchart_dll}"
    IMPORTED_IMPLIB "${_rmchart_implib}"
    INTERFACE_INCLUDE_DIRECTORIES "${_rmchart_prefix}/include")
endif()
set(rmchart_INCLUDE_DIR "${_rmchart_prefix}/include")
unset(_rmchart_prefix)
unset(_rmchart_arch)
unset(_rmchart_implib)
unset(_rmchart_dll)
