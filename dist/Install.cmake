# install() rules of the charting library's SDK: one build installs its width
# (x86 or x64); installing the win32 and the win64 build into one prefix makes
# the SDK tree that the SDK zip holds:
#   include/rmchart.h, rmchart.hpp (the C++17 interface)
#   bin/x86, bin/x64        rmchart.dll, rmcrender.exe
#   lib/x86, lib/x64        rmchart.dll.a (MinGW), rmchart.lib (MSVC), pkgconfig/rmchart.pc
#   lib/cmake/rmchart       the CMake package (rmchart::rmchart)
#   docs/ (with docs/images), samples/, LICENSE
if(NU_WIN64)
  set(NU_ARCH x64)
else()
  set(NU_ARCH x86)
endif()
install(TARGETS rmchart RUNTIME DESTINATION bin/${NU_ARCH} COMPONENT sdk
  ARCHIVE DESTINATION lib/${NU_ARCH} COMPONENT sdk)
install(FILES ${CMAKE_BINARY_DIR}/rmchart/rmchart.lib DESTINATION lib/${NU_ARCH} COMPONENT sdk OPTIONAL)
install(TARGETS rmcrender RUNTIME DESTINATION bin/${NU_ARCH} COMPONENT sdk)
install(FILES ${CMAKE_SOURCE_DIR}/rmchart/rmchart.h ${CMAKE_SOURCE_DIR}/rmchart/rmchart.hpp DESTINATION include
  COMPONENT sdk)

configure_file(${CMAKE_SOURCE_DIR}/cmake/rmchart.pc.in ${CMAKE_CURRENT_BINARY_DIR}/rmchart.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/rmchart.pc DESTINATION lib/${NU_ARCH}/pkgconfig COMPONENT sdk)

include(CMakePackageConfigHelpers)
# One package for both widths: the config file picks the width itself.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/rmchartConfigVersion.cmake
  COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/rmchartConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/rmchartConfigVersion.cmake
  DESTINATION lib/cmake/rmchart COMPONENT sdk)

# The documents of the packages and the pictures they show, found in their text
# (tests/dist/doc-links.sh checks that a package holds every file they name).
set(NU_DOCS ${CMAKE_SOURCE_DIR}/docs/rmchart-api.md ${CMAKE_SOURCE_DIR}/docs/rmc-format.md
  ${CMAKE_SOURCE_DIR}/docs/sdk.md)
set(NU_DOC_IMAGES ${CMAKE_SOURCE_DIR}/docs/images/bar-styles.rmc)
foreach(doc ${NU_DOCS})
  file(READ ${doc} text)
  # "(images/NAME.png)" of "![..](images/NAME.png)"; a "]" in a list item would
  # unbalance the list's brackets.
  string(REGEX MATCHALL "\\(images/[^) ]+\\)" refs "${text}")
  foreach(ref ${refs})
    string(REGEX REPLACE "^\\((.*)\\)$" "\\1" ref "${ref}")
    list(APPEND NU_DOC_IMAGES ${CMAKE_SOURCE_DIR}/docs/${ref})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES NU_DOC_IMAGES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NU_DOCS})
install(FILES ${NU_DOCS} DESTINATION docs COMPONENT sdk)
install(FILES ${NU_DOC_IMAGES} DESTINATION docs/images COMPONENT sdk)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT sdk)
# The C and C++ samples with their CMake project.
file(GLOB NU_SDK_SOURCES ${CMAKE_SOURCE_DIR}/samples/sdk/*.c ${CMAKE_SOURCE_DIR}/samples/sdk/*.h
  ${CMAKE_SOURCE_DIR}/samples/sdk/*.cpp)
install(FILES ${NU_SDK_SOURCES} ${CMAKE_SOURCE_DIR}/samples/sdk/CMakeLists.txt DESTINATION samples COMPONENT sdk)
file(GLOB NU_SDK_SAMPLES ${CMAKE_SOURCE_DIR}/samples/*.rmc ${CMAKE_SOURCE_DIR}/samples/*.jpg)
install(FILES ${NU_SDK_SAMPLES} DESTINATION samples COMPONENT sdk)
