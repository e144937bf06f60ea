# SPDX-License-Identifier: MIT
# 64-bit ARM, little-endian: Debian's g++-aarch64-linux-gnu, run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(RANGE3_TRIPLET aarch64-linux-gnu)
set(RANGE3_MULTIARCH aarch64-linux-gnu)
set(RANGE3_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
