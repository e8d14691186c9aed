# 64-bit Windows with MinGW-w64 (cmake/mingw.cmake has the variables it takes).
# This build makes the charting library, rmcrender and the library's tests only.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(NU_MINGW_TRIPLE x86_64-w64-mingw32)
# Every test exe runs under 64-bit Wine, with a 64-bit prefix of its own.
set(NU_DEFAULT_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run64.sh)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
