# SPDX-License-Identifier: MIT
# What the toolchain files share. Each sets the processor, the GNU triplet of
# Debian's cross compiler (its C and C++ libraries and loader are in
# /usr/TRIPLET), the multiarch directory (where libgtest-dev:ARCH is, in
# /usr/lib) and the name of qemu-user's emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Without binfmt_misc, every test that runs a target program names the emulator: qemu-user,
# where RANGE3_QEMU is found. Without it, or with -DCMAKE_CROSSCOMPILING_EMULATOR= (empty),
# the programs are built, not run.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(RANGE3_QEMU ${qemu} CACHE STRING "The qemu-user program that runs the target's programs")
  find_program(qemu_path "${RANGE3_QEMU}" NO_CACHE)
  if(qemu_path)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${qemu_path}" -L /usr/${triplet})
  endif()
endif()
