# SPDX-License-Identifier: MIT
# What CMAKE_TOOLCHAIN_FILE names in the configure cases' environment, which no tree may read.
message(FATAL_ERROR "A tree of the configure cases read CMAKE_TOOLCHAIN_FILE from the environment")
