# SPDX-License-Identifier: MIT
# Runs one configure case, the file CASE_FILE, in trees under WORK_DIR. Run by
# CTest with -D CASE_FILE, SOURCE_DIR, WORK_DIR, GENERATOR, READELF, and CXX,
# CXX_ARG1 and CXX_LAUNCHER, this build's compiler as CMake has it. Every case
# needs readelf and a compiler that links a program here (not, for one, with
# TMPDIR full), and skips without them. What a case may use is in helpers.cmake.
cmake_minimum_required(VERSION 3.25)

# The trees have what their case states, not what the environment says to CMake, CTest, the
# compilers or the build tools; their messages are compared in English.
execute_process(COMMAND "${CMAKE_COMMAND}" -E environment OUTPUT_VARIABLE environment)
string(REGEX MATCHALL "(^|\n)[^=\n]+" names "${environment}")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  if(name MATCHES "^(CMAKE|CTEST)_|_(ROOT|DIR)$|^(CC|CXX|CFLAGS|CXXFLAGS|CPPFLAGS|LDFLAGS)$"
     OR name MATCHES "^(DESTDIR|VERBOSE|MAKEFLAGS|CLICOLOR|CLICOLOR_FORCE)$")
    unset(ENV{${name}})
  endif()
endforeach()
set(ENV{LC_ALL} C)

include("${CMAKE_CURRENT_LIST_DIR}/helpers.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
if(NOT READELF)
  message("Skipped: readelf, which tells how a program is linked, is not found")
  return()
endif()
links(reason)
skip_if("${reason}")
include("${CASE_FILE}")
