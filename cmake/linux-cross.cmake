# SPDX-License-Identifier: MIT
# What the toolchain files share. Each sets CMAKE_SYSTEM_PROCESSOR, the GNU
# triplet of Debian's cross compilers (RANGE3_TRIPLET: the target's C and C++
# libraries and loader are in /usr/TRIPLET), its multiarch name (libgtest-dev:ARCH
# is in /usr/lib/CMAKE_LIBRARY_ARCHITECTURE) and its qemu-user emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${RANGE3_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${RANGE3_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Without binfmt_misc, every test that runs a target program names the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR ${RANGE3_QEMU} -L /usr/${RANGE3_TRIPLET})
