# SPDX-License-Identifier: MIT
# Sets the variable named to the line of a compiler's or linker's output that says what went
# wrong first (ahead of the driver's summary, such as collect2's), or else to its last line.
function(range3_first_error variable output)
  string(REGEX MATCH "[^ \n][^\n]*(rror:|atal:|can.?not |failed|undefined reference)[^\n]*"
               line "${output}")
  if(line STREQUAL "")
    string(REGEX REPLACE ".*\n([^\n]+)\n*$" "\\1" line "\n${output}")
  endif()
  set(${variable} "${line}" PARENT_SCOPE)
endfunction()
