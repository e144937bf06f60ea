# SPDX-License-Identifier: MIT
# What the toolchain files share. Each is named for the GNU triplet of Debian's
# cross compiler (its C and C++ libraries and loader are in /usr/TRIPLET), whose
# first word names the processor and, i686's i386 apart, the multiarch
# directory (libgtest-dev:ARCH is in /usr/lib/ARCH-linux-gnu) and qemu-user.
get_filename_component(triplet "${CMAKE_PARENT_LIST_FILE}" NAME_WE)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${triplet}")
string(REPLACE i686 i386 arch "${CMAKE_SYSTEM_PROCESSOR}")
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_LIBRARY_ARCHITECTURE ${arch}-linux-gnu)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Without binfmt_misc, every test that runs a target program names the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${arch} -L /usr/${triplet})
