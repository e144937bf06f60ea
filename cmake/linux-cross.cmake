# SPDX-License-Identifier: MIT
# What the cross toolchain files share. Each names the target as a GNU triplet
# (RANGE3_TRIPLET), Debian's multiarch name for it (RANGE3_MULTIARCH) and its
# qemu-user emulator (RANGE3_QEMU). The compilers are Debian's TRIPLET-gcc and
# TRIPLET-g++, with the target's C and C++ libraries in /usr/TRIPLET, where the
# emulator also finds the target's dynamic loader; other libraries for the
# target, such as GoogleTest (libgtest-dev:ARCH), are Debian's multiarch
# packages, in /usr/lib/MULTIARCH.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${RANGE3_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${RANGE3_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${RANGE3_MULTIARCH})

set(CMAKE_FIND_ROOT_PATH /usr/${RANGE3_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The build machine cannot run the target's programs itself: every test that runs
# one, and the discovery of the GoogleTest cases, goes through the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR ${RANGE3_QEMU} -L /usr/${RANGE3_TRIPLET})
