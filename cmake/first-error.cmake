# SPDX-License-Identifier: MIT
# Sets the variable named to the line of a compiler's or linker's output that says what went
# wrong first (ahead of the driver's summary, such as collect2's), or else to its last line.
# Lines up to the compiler's last command, whose paths and flags may hold any word, are passed over.
function(range3_first_error variable output)
  string(ASCII 1 compiler) # marks where the compiler's path was
  string(REPLACE "${CMAKE_CXX_COMPILER}" "${compiler}" output "\n${output}")
  string(REGEX REPLACE ".*${compiler}[^\n]*" "" output "${output}")
  string(REGEX MATCH "[^\n]*(rror:|atal:|can.?not |failed|undefined reference)[^\n]*|[^\n]+\n*$"
               line "${output}")
  string(STRIP "${line}" line)
  set(${variable} "${line}" PARENT_SCOPE)
endfunction()
