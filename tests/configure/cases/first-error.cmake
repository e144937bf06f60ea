# SPDX-License-Identifier: MIT
# The line range3 quotes from a failed check, on a table of toolchains' outputs:
# the first error, ahead of the driver's summary; the last line where none says
# it is one; never a line that runs the compiler, nor a word of the tree's path,
# as Ninja, or Make (CMake 4's after the output), prints them. With no compiler
# named, as where a test's script calls it, every line is still read. And what
# a case says where the compiler cannot link a program here.

# Fails unless the first error in the output given, where the compiler given
# runs in /tmp/failed, is the line given.
function(expect_first_error output compiler expected)
  range3_first_error(first "${output}" "${compiler}" /tmp/failed)
  if(NOT first STREQUAL expected)
    message(FATAL_ERROR "the first error of\n${output}\nis '${first}', not '${expected}'")
  endif()
endfunction()

set(summary "collect2: error: ld returned 1 exit status\n")
expect_first_error("x.cpp:1:1: error: one\nx.cpp:2:1: error: two\n${summary}" /usr/bin/c++
                   "x.cpp:1:1: error: one")
expect_first_error("/usr/bin/ld: warning: w\n/usr/bin/ld: out of file descriptors\n\n" /usr/bin/c++
                   "/usr/bin/ld: out of file descriptors")
string(CONCAT ninja "Change Dir: /tmp/failed/s\n\nRun Build Command(s):/usr/bin/ninja p\n"
       "FAILED: p\n: && /usr/bin/c++ -L/opt/failed -static x.o -o p && :\n"
       "/usr/bin/ld: cannot find -lc\n${summary}ninja: build stopped: subcommand failed.\n")
expect_first_error("${ninja}" /usr/bin/c++ "/usr/bin/ld: cannot find -lc")
set(asan_error "c++: error: cannot specify -static with -fsanitize=address")
string(CONCAT make "Change Dir: '/tmp/failed/s'\ngmake[1]: Entering directory '/tmp/failed/s'\n"
       "/usr/bin/c++ -o x.o -c /tmp/failed/s/x.cpp\n${asan_error}\n"
       "/usr/bin/c++ -L/opt/failed -static -fsanitize=address x.o -o p\n"
       "gmake[1]: *** [build.make:102: p] Error 1\ngmake[1]: Leaving directory '/tmp/failed/s'\n")
expect_first_error("${make}" /usr/bin/c++ "${asan_error}")
foreach(line IN ITEMS "/tmp/failed/s/x.cpp:9:1: fatal error: error closing /tmp/x.s"
                      "/usr/bin/c++: fatal error: no input files"
                      "mold: fatal: library not found: c"
                      "/usr/bin/ld: x.o: relocation can not be used; recompile"
                      "/usr/bin/ld: failed to set dynamic section sizes: bad value")
  expect_first_error("/usr/bin/ld: warning: w\n${line}\n${summary}" /usr/bin/c++ "${line}")
endforeach()
expect_first_error("/usr/bin/ld: cannot find -lc: No space left on device\n${summary}" ""
                   "/usr/bin/ld: cannot find -lc: No space left on device")

# A skip names the compiler and gives its first error, as where TMPDIR is full.
write_compiler(refusing SAYS "/usr/bin/ld: cannot find -lc: No space left on device")
set(CXX "${refusing}")
set(CXX_ARG1 "")
set(CXX_LAUNCHER "")
links(reason -static)
set(expected "${refusing} cannot link a program with -static here: /usr/bin/ld: cannot find -lc: No space left on device")
if(NOT reason STREQUAL expected)
  message(FATAL_ERROR "a skip says '${reason}', not '${expected}'")
endif()
