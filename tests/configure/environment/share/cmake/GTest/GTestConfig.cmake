# SPDX-License-Identifier: MIT
# A GoogleTest in the prefix that CMAKE_PREFIX_PATH names in the configure cases' environment,
# which no tree may find.
message(FATAL_ERROR "A tree of the configure cases found GoogleTest through CMAKE_PREFIX_PATH "
                    "from the environment")
