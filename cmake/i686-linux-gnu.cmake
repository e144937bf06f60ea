# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_PROCESSOR i686) # 32-bit x86
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
