# Cross build for 64-bit Windows with Debian's mingw-w64 compilers (posix thread flavour).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QVX_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${QVX_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QVX_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${QVX_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QVX_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Every program and test runs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run)
