# SPDX-License-Identifier: MIT
# IBM Z (s390x), 64-bit and big-endian: Debian's g++-s390x-linux-gnu, run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(RANGE3_TRIPLET s390x-linux-gnu)
set(RANGE3_MULTIARCH s390x-linux-gnu)
set(RANGE3_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
