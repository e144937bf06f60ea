# SPDX-License-Identifier: MIT
# Sets the variable named to the line of a compiler's or linker's output that says what went
# wrong first (ahead of the driver's summary, such as collect2's), or else to its last line.
# The lines that run the compiler given are passed over, as is every word of the tree's path.
function(range3_first_error variable output compiler tree)
  string(ASCII 1 mark) # stands for the compiler's path, then for the tree's
  if(NOT compiler STREQUAL "")
    string(REPLACE "${compiler} " "${mark}" output "${output}")
    string(REGEX REPLACE "[^\n]*${mark}[^\n]*" "" output "${output}") # its words and all
  endif()
  string(REPLACE "${tree}" "${mark}" output "${output}")
  string(REGEX MATCH "[^\n]*(rror:|atal:|can.?not |failed|undefined reference)[^\n]*|[^\n]+\n*$"
               line "${output}")
  string(STRIP "${line}" line)
  string(REPLACE "${mark}" "${tree}" line "${line}")
  set(${variable} "${line}" PARENT_SCOPE)
endfunction()
