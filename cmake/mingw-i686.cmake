# 32-bit Windows with MinGW-w64 (cmake/mingw.cmake has the variables it takes).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(NU_MINGW_TRIPLE i686-w64-mingw32)
# Every test exe runs under Wine, with the project's own prefix.
set(NU_DEFAULT_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
