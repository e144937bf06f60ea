# SPDX-License-Identifier: MIT
# 32-bit x86.
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
