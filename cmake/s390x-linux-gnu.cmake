# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_PROCESSOR s390x) # IBM Z, 64-bit and big-endian
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
