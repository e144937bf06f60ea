# SPDX-License-Identifier: MIT
# IBM Z, 64-bit and big-endian.
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
