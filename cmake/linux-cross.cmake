# SPDX-License-Identifier: MIT
# What the toolchain files share; each names the processor. Debian's cross compiler is
# PROCESSOR-linux-gnu-g++, with its C and C++ libraries and loader in /usr/PROCESSOR-linux-gnu;
# the multiarch directory (of libgtest-dev:ARCH) and qemu-user are named for it, i686's for i386.
set(triplet ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
string(REPLACE i686 i386 arch ${CMAKE_SYSTEM_PROCESSOR})
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_LIBRARY_ARCHITECTURE ${arch}-linux-gnu)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Without binfmt_misc, each test that runs a target program names the emulator, RANGE3_QEMU where
# found; without it, or with -DCMAKE_CROSSCOMPILING_EMULATOR= (empty), the programs are not run.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(RANGE3_QEMU qemu-${arch} CACHE STRING "The qemu-user program that runs the target's programs")
  find_program(qemu "${RANGE3_QEMU}" NO_CACHE)
  if(qemu)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${qemu}" -L /usr/${triplet})
  endif()
endif()
