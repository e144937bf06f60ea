# SPDX-License-Identifier: MIT
# What the toolchain files share; each names the processor, for which Debian names its cross
# compiler and its root, and the multiarch directory and qemu-user (i686's for i386).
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
# Target programs run through RANGE3_QEMU where found; without it, or with an empty
# CMAKE_CROSSCOMPILING_EMULATOR, they are not run.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(RANGE3_QEMU qemu-${arch} CACHE STRING "The qemu-user program that runs the target's programs")
  find_program(qemu "${RANGE3_QEMU}" NO_CACHE)
  if(qemu)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${qemu}" -L /usr/${triplet})
  endif()
endif()
