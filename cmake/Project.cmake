# Shared settings of every build (native, win32, win64).

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(NU_WIN32 ON)
else()
  set(NU_WIN32 OFF)
endif()
# The application is 32-bit; a 64-bit Windows build makes the charting library only.
if(NU_WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(NU_WIN64 ON)
else()
  set(NU_WIN64 OFF)
endif()
option(NU_LIBRARY_ONLY "Build only the charting library, its tools and its tests" ${NU_WIN64})

option(NU_SANITIZE "Build the native code with ASan and UBSan" ON)
option(NU_FUZZ "Build libFuzzer targets (needs clang)" OFF)

# Warnings for the project's own targets (not for GoogleTest or benchmark).
set(NU_WARNINGS -Wall -Wextra -Wshadow -Wimplicit-fallthrough -Werror)

add_library(nu_options INTERFACE)
target_compile_options(nu_options INTERFACE ${NU_WARNINGS})
# The program's texts are UTF-8: its sources, and the narrow string literals
# made from them, whatever the locale the compiler runs in.
target_compile_options(nu_options INTERFACE -finput-charset=UTF-8 -fexec-charset=UTF-8)
if(NU_WIN32)
  # Resource scripts: icons, manifests, version resources.
  enable_language(RC)
  # MinGW: target Windows 7 APIs; ANSI stdio so printf formats like the C standard says.
  target_compile_definitions(nu_options INTERFACE
    _WIN32_WINNT=0x0601 WINVER=0x0601 __USE_MINGW_ANSI_STDIO=1 NOMINMAX)
  # Static runtime: the exe and dll need no MinGW DLLs on a plain Windows machine.
  target_link_options(nu_options INTERFACE -static -static-libgcc -static-libstdc++)
  if(NOT NU_WIN64)
    # 32-bit x86: doubles in SSE2 registers, not in x87's 80-bit ones, so that every
    # product and sum is rounded once to a double as on x86-64 (the two DLLs then draw
    # the same chart, and the number reader's exact fast path stays exact). Every
    # processor that runs a current Windows has SSE2.
    # The 32-bit calling convention promises a 4-byte-aligned stack only (a thread of
    # CreateThread, a caller built by another compiler), while GCC assumes 16: a
    # function that keeps an SSE2 value on the stack then faults on its aligned
    # access. Told the truth, GCC realigns the stack in those functions alone.
    target_compile_options(nu_options INTERFACE -msse2 -mfpmath=sse -mincoming-stack-boundary=2)
  endif()
elseif(NU_SANITIZE)
  set(NU_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(nu_options INTERFACE ${NU_SAN_FLAGS})
  target_link_options(nu_options INTERFACE ${NU_SAN_FLAGS})
endif()

# fast_float (Debian's libfast-float-dev, header-only): the exact number reader of
# chart files and of the column's values. Its CMake package where the build can use
# it (the native build, MSYS2's mingw-w64 package); a cross build does not look
# outside its sysroot, and Debian's headers live in /usr/include, which the cross
# compiler must not search as a whole: a directory that holds only that library.
add_library(nu_fastfloat INTERFACE)
find_package(FastFloat CONFIG QUIET)
if(TARGET FastFloat::fast_float)
  target_link_libraries(nu_fastfloat INTERFACE FastFloat::fast_float)
else()
  set(NU_FASTFLOAT_HEADERS /usr/include/fast_float CACHE PATH "fast_float headers (the folder holding fast_float.h)")
  set(NU_FASTFLOAT_INCLUDE ${CMAKE_BINARY_DIR}/include-fastfloat)
  if(NOT EXISTS ${NU_FASTFLOAT_INCLUDE}/fast_float)
    file(MAKE_DIRECTORY ${NU_FASTFLOAT_INCLUDE})
    file(CREATE_LINK ${NU_FASTFLOAT_HEADERS} ${NU_FASTFLOAT_INCLUDE}/fast_float SYMBOLIC)
  endif()
  target_include_directories(nu_fastfloat SYSTEM INTERFACE ${NU_FASTFLOAT_INCLUDE})
endif()

macro(nu_add_subsystem dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endif()
endmacro()

# GoogleTest: an installed package first (MSYS2's mingw-w64 gtest on Windows, a
# sysroot's), else Debian's sources compiled by the current compiler, so the
# MinGW build gets a Windows GoogleTest. The sanitized native build always
# compiles the sources, to instrument them like the tests.
macro(nu_add_googletest)
  if(NU_WIN32 OR NOT NU_SANITIZE)
    find_package(GTest CONFIG QUIET)
  endif()
  if(TARGET GTest::gtest_main AND TARGET GTest::gmock)
    message(STATUS "GoogleTest: package in ${GTest_DIR}")
  else()
    nu_add_googletest_sources()
  endif()
endmacro()

macro(nu_add_googletest_sources)
  set(NU_GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${NU_GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT NU_WIN32 AND NU_SANITIZE)
    foreach(t gtest gtest_main gmock gmock_main)
      target_compile_options(${t} PRIVATE ${NU_SAN_FLAGS})
    endforeach()
  endif()
endmacro()

# The window tests: in the win32 build every case of a test with one of these
# labels runs twice, under the ANSI code pages 1252 and 1251 (Wine takes it
# from the Unix locale of the process; the second run's names end in
# ".cp1251"), and NU_EXPECT_ACP tells the exe which one it should have. The
# cases of such an exe run one at a time (a resource lock): the two runs of a
# case use the same files.
set(NU_CODE_PAGE_LABELS winlib win controls chart app)

# nu_discover_tests(target [SUFFIX s] [LABELS...] [RESOURCE_LOCK...] [ENVIRONMENT...]
#   [ENVIRONMENT_MODIFICATION...] [PROPERTIES key value...]): the target's
# GoogleTest cases as CTest tests (listed when CTest runs), with these
# properties. gtest_discover_tests' own PROPERTIES flattens a list value (two
# labels, two variables) into words that it then reads as key-value pairs,
# which loses the value's rest and every property after it; so the properties
# are set by a file that CTest reads after the cases are listed, from their
# TEST_LIST. PROPERTIES holds single-valued ones (TIMEOUT 120, RUN_SERIAL TRUE).
# OWN_DESKTOP: each case runs alone on one of the test desktops (an X display and
# a Wine server of its own, cmake/desktops.json; scripts/wine-run.sh), for cases
# that use the keyboard focus, the pointer, the clipboard or the foreground
# window, or look at the screen, which a window of any test beside them could take.
function(nu_discover_tests target)
  cmake_parse_arguments(D "OWN_DESKTOP" "SUFFIX"
    "LABELS;RESOURCE_LOCK;ENVIRONMENT;ENVIRONMENT_MODIFICATION;PROPERTIES" ${ARGN})
  if(D_OWN_DESKTOP AND NU_WIN32)
    list(APPEND D_PROPERTIES RESOURCE_GROUPS desktops:1)
    list(APPEND D_ENVIRONMENT_MODIFICATION NU_DESKTOP_INPUT=set:1)
  endif()
  string(MAKE_C_IDENTIFIER "nu_cases_${target}${D_SUFFIX}" cases)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_SUFFIX "${D_SUFFIX}"
    TEST_LIST ${cases})
  set(props "")
  foreach(key LABELS RESOURCE_LOCK ENVIRONMENT ENVIRONMENT_MODIFICATION)
    if(D_${key})
      string(APPEND props " ${key} [==[${D_${key}}]==]")
    endif()
  endforeach()
  foreach(word ${D_PROPERTIES})
    string(APPEND props " [==[${word}]==]")
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${cases}_properties.cmake)
  file(WRITE ${file} "if(${cases})\n  set_tests_properties(\${${cases}} PROPERTIES${props})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# nu_test(name SOURCES... LIBS ... LABELS ... [CODE_PAGES] [DPIS] [DESKTOP_INPUT]
#   [ENVIRONMENT VAR=value...]):
# a GoogleTest exe whose cases CTest lists (under Wine for the win32 build,
# through the cross-compiling emulator). CODE_PAGES runs the cases under both
# ANSI code pages as the window tests' labels do, for a test with another label.
# ENVIRONMENT gives the cases' environment (a Unix locale, say, which Wine takes
# the ANSI code page from): they then run once, in it, and not under the code pages.
# DPIS runs the cases once more at each DPI of scripts/common.sh's NU_DPIS, in its
# Wine prefix (names end in ".dpi120" and so on; NU_EXPECT_DPI tells the exe the DPI).
# The list is the one of scripts/common.sh, read from its "NU_DPIS=(...)" line.
file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/common.sh NU_DPIS REGEX "^NU_DPIS=\\(")
string(REGEX REPLACE "^NU_DPIS=\\(([0-9 ]*)\\).*" "\\1" NU_DPIS "${NU_DPIS}")
separate_arguments(NU_DPIS)
if(NOT NU_DPIS)
  message(FATAL_ERROR "no NU_DPIS=(...) line in scripts/common.sh")
endif()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/common.sh)
function(nu_test name)
  cmake_parse_arguments(T "CODE_PAGES;DPIS;DESKTOP_INPUT" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE nu_options GTest::gtest_main GTest::gmock ${T_LIBS})
  # DESKTOP_INPUT: the cases use the keyboard focus, the pointer, the clipboard or
  # the foreground window: each runs on a test desktop of its own (OWN_DESKTOP).
  set(own_desktop "")
  if(T_DESKTOP_INPUT)
    set(own_desktop OWN_DESKTOP)
  endif()
  set(runs "||")
  if(T_ENVIRONMENT)
    set(runs "")
  elseif(NU_WIN32 AND (T_CODE_PAGES OR T_LABELS IN_LIST NU_CODE_PAGE_LABELS))
    set(runs "|en_US|1252" ".cp1251|ru_RU|1251")
  endif()
  foreach(run ${runs})
    string(REPLACE "|" ";" run "${run}")
    list(GET run 0 suffix)
    list(GET run 1 locale)
    list(GET run 2 page)
    set(environment "")
    set(locks "")
    set(changes "")
    if(locale)
      set(environment "LC_ALL=${locale}.UTF-8")
      list(APPEND changes "NU_EXPECT_ACP=set:${page}")
      list(APPEND locks ${name})
    endif()
    nu_discover_tests(${name} SUFFIX "${suffix}" LABELS ${T_LABELS} RESOURCE_LOCK ${locks}
      ENVIRONMENT ${environment} ENVIRONMENT_MODIFICATION ${changes} PROPERTIES TIMEOUT 120 ${own_desktop})
  endforeach()
  if(T_ENVIRONMENT)
    nu_discover_tests(${name} LABELS ${T_LABELS} ENVIRONMENT ${T_ENVIRONMENT} PROPERTIES TIMEOUT 120
      ${own_desktop})
  endif()
  if(NU_WIN32 AND T_DPIS)
    # scripts/wine-run.sh starts the exe in the DPI's prefix (NU_WINE_DPI).
    foreach(dpi ${NU_DPIS})
      nu_discover_tests(${name} SUFFIX ".dpi${dpi}" LABELS ${T_LABELS} dpi
        ENVIRONMENT "NU_WINE_DPI=${dpi}" "NU_EXPECT_DPI=${dpi}" PROPERTIES TIMEOUT 120)
    endforeach()
  endif()
endfunction()

# nu_version_resource(target DESCRIPTION text): a version resource for a Windows
# binary (exe or DLL), with the project's version, from cmake/version.rc.in.
function(nu_version_resource target)
  cmake_parse_arguments(VR "" "DESCRIPTION" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(NU_VR_NAME ${name})
  set(NU_VR_DESCRIPTION "${VR_DESCRIPTION}")
  if(type STREQUAL "SHARED_LIBRARY")
    set(NU_VR_TYPE VFT_DLL)
    set(NU_VR_FILE ${name}.dll)
  else()
    set(NU_VR_TYPE VFT_APP)
    set(NU_VR_FILE ${name}.exe)
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
