# Cross-builds the Windows x64 plug-in (Quelvo.dll) on Debian with mingw-w64:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
# The posix thread model is preferred: std::mutex and std::thread need it with GCC before 13.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUELVO_MINGW_PREFIX x86_64-w64-mingw32)

find_program(QUELVO_MINGW_CXX NAMES ${QUELVO_MINGW_PREFIX}-g++-posix ${QUELVO_MINGW_PREFIX}-g++ REQUIRED)
find_program(QUELVO_MINGW_CC NAMES ${QUELVO_MINGW_PREFIX}-gcc-posix ${QUELVO_MINGW_PREFIX}-gcc REQUIRED)
set(CMAKE_C_COMPILER ${QUELVO_MINGW_CC})
set(CMAKE_CXX_COMPILER ${QUELVO_MINGW_CXX})
set(CMAKE_RC_COMPILER ${QUELVO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUELVO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run under Wine when one is installed (tests, cross-compiling checks).
find_program(QUELVO_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(QUELVO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUELVO_WINE})
endif()

# Everything a host needs is inside the DLL: libstdc++, libgcc and winpthread are linked
# statically, so only system DLLs (kernel32, msvcrt, opengl32, ...) are imported.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# GCC 12's inlined std::string code raises a false -Wrestrict at -O2 and above (GCC bug 105329).
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
