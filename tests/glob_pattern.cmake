# SPDX-License-Identifier: MIT
# range3_glob_pattern(<pattern> <path>)
# Sets <pattern> to a glob that matches the path given alone: brackets, * and ?
# in it, which a glob would read as its own, each made a class of itself.
function(range3_glob_pattern pattern path)
  string(REGEX REPLACE "[][*?]" "[\\0]" escaped "${path}")
  set(${pattern} "${escaped}" PARENT_SCOPE)
endfunction()
