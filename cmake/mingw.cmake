# Cross-compiling for Windows with MinGW-w64; included by mingw-i686.cmake and
# mingw-x86_64.cmake, which set NU_MINGW_TRIPLE. Every name can be given from
# outside (-D or the environment), Debian's being the defaults:
#   NU_MINGW_PREFIX   the compilers' prefix        (default <triple>-, as in i686-w64-mingw32-gcc)
#   NU_MINGW_SUFFIX   the compilers' suffix        (default -posix where that driver exists)
#   NU_MINGW_SYSROOT  the target's headers and libs (default /usr/<triple>)
#   NU_EMULATOR       how a test exe is started     (default Wine through scripts/wine-run*.sh;
#                                                    none when CMake runs on Windows)
# On Windows (MSYS2's MinGW shell) the compilers are plain gcc/g++ on the PATH:
#   -DNU_MINGW_PREFIX= -DNU_MINGW_SUFFIX= -DNU_MINGW_SYSROOT=<msys2>/mingw32
# The posix thread-model driver is needed: the win32 one's libstdc++ has no
# std::mutex, and GoogleTest does not compile without it.
foreach(var NU_MINGW_PREFIX NU_MINGW_SUFFIX NU_MINGW_SYSROOT NU_EMULATOR)
  if(NOT DEFINED ${var} AND DEFINED ENV{${var}})
    set(${var} "$ENV{${var}}")
  endif()
endforeach()
if(NOT DEFINED NU_MINGW_PREFIX)
  set(NU_MINGW_PREFIX ${NU_MINGW_TRIPLE}-)
endif()
if(NOT DEFINED NU_MINGW_SUFFIX)
  find_program(NU_POSIX_GXX ${NU_MINGW_PREFIX}g++-posix)
  if(NU_POSIX_GXX)
    set(NU_MINGW_SUFFIX -posix)
  else()
    set(NU_MINGW_SUFFIX "")
  endif()
endif()
if(NOT DEFINED NU_MINGW_SYSROOT)
  set(NU_MINGW_SYSROOT /usr/${NU_MINGW_TRIPLE})
endif()
# The try_compile projects of CMake's checks see the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NU_MINGW_PREFIX NU_MINGW_SUFFIX NU_MINGW_SYSROOT NU_EMULATOR)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${NU_MINGW_PREFIX}gcc${NU_MINGW_SUFFIX})
set(CMAKE_CXX_COMPILER ${NU_MINGW_PREFIX}g++${NU_MINGW_SUFFIX})
set(CMAKE_RC_COMPILER ${NU_MINGW_PREFIX}windres)
set(CMAKE_FIND_ROOT_PATH ${NU_MINGW_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(NOT DEFINED NU_EMULATOR)
  if(CMAKE_HOST_WIN32)
    set(NU_EMULATOR "")
  else()
    set(NU_EMULATOR ${NU_DEFAULT_EMULATOR})
  endif()
endif()
if(NU_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NU_EMULATOR})
endif()
