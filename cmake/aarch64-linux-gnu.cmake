# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_PROCESSOR aarch64) # 64-bit ARM, little-endian
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
