# SPDX-License-Identifier: MIT
# 64-bit ARM, little-endian.
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
