# SPDX-License-Identifier: MIT
# Sets the variable named to the line of a compiler's or linker's output that says what went
# wrong first (ahead of the driver's summary, such as collect2's), or else to its last line.
function(range3_first_error variable output)
  string(ASCII 1 mark) # stands for the compiler's path, then for the tree's
  string(REPLACE "${CMAKE_CXX_COMPILER} " "${mark}" output "${output}")
  string(REGEX REPLACE "[^\n]*${mark}[^\n]*" "" output "${output}") # its commands, words and all
  string(REPLACE "${CMAKE_BINARY_DIR}" "${mark}" output "${output}") # a path may hold any word
  string(REGEX MATCH "[^\n]*(rror:|atal:|can.?not |failed|undefined reference)[^\n]*|[^\n]+\n*$"
               line "${output}")
  string(STRIP "${line}" line)
  string(REPLACE "${mark}" "${CMAKE_BINARY_DIR}" line "${line}")
  set(${variable} "${line}" PARENT_SCOPE)
endfunction()
