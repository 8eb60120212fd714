# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win -G Ninja --toolchain cmake/mingw-w64-x86_64.toolchain.cmake \
#         -DKALVON_HOST_TOOLS=$PWD/build
# The POSIX-threads flavour of the compiler, since std::thread and std::mutex need it.
# Every program is linked fully static (libgcc, libstdc++, winpthread), so it needs no DLL
# beside it but Windows' own. Programs built here run under Wine for the tests
# (tests/wine/run-under-wine.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kalvon_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kalvon_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kalvon_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${kalvon_triple}-windres)

# Headers and libraries come from the MinGW-w64 tree only; programs run at build time are
# the build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${kalvon_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  get_filename_component(kalvon_source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${kalvon_source_dir}/tests/wine/run-under-wine.sh)
endif()
