# SPDX-License-Identifier: MIT
# IBM Z, 64-bit and big-endian.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(RANGE3_TRIPLET s390x-linux-gnu)
set(RANGE3_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
