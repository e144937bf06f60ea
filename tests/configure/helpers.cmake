# SPDX-License-Identifier: MIT
# What the configure cases share. A case is a file, cases/NAME.cmake, which
# run.cmake includes after this one, as the test range3.configure.NAME. A case
# of ON after a configure with OFF might read:
#
#   # SPDX-License-Identifier: MIT
#   # A tree configured with OFF, then again with ON, links range3 statically.
#   set(tree "${WORK_DIR}/tree")
#   set(options ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
#   configure(output TREE "${tree}" STATUS 0 OPTIONS ${options} -DRANGE3_STATIC=OFF)
#   configure(output TREE "${tree}" AGAIN STATUS 0 OPTIONS ${options} -DRANGE3_STATIC=ON)
#   build_static(log TREE "${tree}" PROGRAM "${tree}/range3")
#
# Its trees go under WORK_DIR, which run.cmake empties as the case starts, and
# stay there after it. Each is configured fresh, unless AGAIN says otherwise,
# with every option it needs: ${real} for this build's compiler, and
# -DBUILD_TESTING=OFF unless the tree needs GoogleTest. A case fails with
# message(FATAL_ERROR) where what it reads is wrong, and skips with skip_if()
# where this machine lacks a tool it cannot do without (clang++, a cross
# compiler). Where the static C or C++ library is missing, as on Fedora by
# default, a case that links statically does not skip: build_static() checks
# that the link fails as a user there sees it, and the case goes on. Its
# fixtures are directories beside cases/, as parent/. Each helper below says
# what it does and sets; expect_text() with message(FATAL_ERROR) checks a log
# that build() gives back.
#
# The test sets an environment that would break any tree it reached; run.cmake
# clears from it what CMake and the build tools read (CMAKE_*, CTEST_*, *_ROOT,
# *_DIR, CC, CXX and their flags, DESTDIR, VERBOSE, MAKEFLAGS, CLICOLOR) and sets
# LC_ALL=C; what the compiler itself reads (CPLUS_INCLUDE_PATH, say) stays, as
# for this build. The test gives run.cmake SOURCE_DIR (range3's source),
# WORK_DIR, GENERATOR (the build's), READELF, and this build's compiler as
# CMake has it: CXX, CXX_ARG1 (the arguments that follow it, as CXX="ccache
# g++" gives) and CXX_LAUNCHER. From those, this file sets `real`, the options
# that name this build's compiler to a tree.
#
# Each helper that gives something back sets the variable its caller names
# first (commands() the first two); configure() with RESULT and build_static()
# with LINKED also set the one named there. None sets any other.
set(real "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_COMPILER_ARG1=${CXX_ARG1}"
         "-DCMAKE_CXX_COMPILER_LAUNCHER=${CXX_LAUNCHER}")

# configure(<output> TREE <dir> {STATUS <status> | RESULT <variable>} [AGAIN]
#           [SOURCE <dir>] [PRESET <name>] [SAYS <text>...] [NOT <text>...]
#           [ENV <name=value>...] [OPTIONS <option>...])
# Configures a fresh tree of range3 (or of the project in SOURCE) with the
# case's generator (or the preset's) and the options given, in the environment
# given; with AGAIN, configures the tree again with its cache. Fails unless it
# ends with the status given (with RESULT, sets that variable to the status)
# and its output holds each text after SAYS and none after NOT. Sets <output>
# to that output, each run of blanks made one, as CMake wraps long messages.
function(configure output)
  cmake_parse_arguments(PARSE_ARGV 1 arg "AGAIN" "TREE;STATUS;RESULT;SOURCE;PRESET"
                        "SAYS;NOT;ENV;OPTIONS")
  set(fresh --fresh)
  if(arg_AGAIN)
    set(fresh "")
  endif()
  if(NOT DEFINED arg_SOURCE)
    set(arg_SOURCE "${SOURCE_DIR}")
  endif()
  set(generator -G "${GENERATOR}")
  if(DEFINED arg_PRESET)
    set(generator --preset "${arg_PRESET}")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env ${arg_ENV} "${CMAKE_COMMAND}" -S "${arg_SOURCE}" ${generator}
            -B "${arg_TREE}" ${fresh} ${arg_OPTIONS}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  set(wrong "")
  if(DEFINED arg_RESULT)
    set(${arg_RESULT} "${status}" PARENT_SCOPE)
  elseif(NOT status STREQUAL arg_STATUS)
    string(APPEND wrong " status ${status}, not ${arg_STATUS};")
  endif()
  expect_text(wrong "${said}" SAYS ${arg_SAYS} NOT ${arg_NOT})
  if(NOT wrong STREQUAL "")
    message(FATAL_ERROR "configuring ${arg_TREE} with ${arg_OPTIONS}:${wrong} output:\n${said}")
  endif()
  set(${output} "${said}" PARENT_SCOPE)
endfunction()

# expect_text(<wrong> <text> [SAYS <text>...] [NOT <text>...])
# Appends to the variable <wrong> what the text given lacks of those after SAYS, and holds
# of those after NOT; a run of blanks in one matches one blank.
function(expect_text wrong_variable text)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SAYS;NOT")
  set(found "${${wrong_variable}}")
  foreach(present IN LISTS arg_SAYS)
    string(REGEX REPLACE "[ \n]+" " " present "${present}")
    string(FIND "${text}" "${present}" at)
    if(at EQUAL -1)
      string(APPEND found " does not say '${present}';")
    endif()
  endforeach()
  foreach(absent IN LISTS arg_NOT)
    string(FIND "${text}" "${absent}" at)
    if(NOT at EQUAL -1)
      string(APPEND found " says '${absent}';")
    endif()
  endforeach()
  set(${wrong_variable} "${found}" PARENT_SCOPE)
endfunction()

# run(<output> <command>...)
# Runs the command given, no word of which can be empty; fails where it fails.
# Sets <output> to what it printed.
function(run output)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (status ${status}):\n${said}")
  endif()
  set(${output} "${said}" PARENT_SCOPE)
endfunction()

# build(<log> TREE <dir> TARGET <target> [OPTIONS <option>...])
# Builds the target given; fails where that fails. Sets <log> to its verbose output.
function(build log)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TREE;TARGET" "OPTIONS")
  run(said "${CMAKE_COMMAND}" --build "${arg_TREE}" --target "${arg_TARGET}" --verbose
      ${arg_OPTIONS})
  set(${log} "${said}" PARENT_SCOPE)
endfunction()

# commands(<compile> <link> <log>)
# Sets <compile> to the command line in the verbose build log given that
# compiled range3's main.cpp, and <link> to the one that linked range3, each
# with a blank at either end; fails where the log holds either not once (Ninja
# shows a command that failed twice, the second time without its progress).
function(commands compile link log)
  string(REGEX MATCHALL "[^\n]* -o [^ \n]*range3[.]dir/main[.]cpp[.]o -c [^\n]*" compiled "${log}")
  string(REGEX MATCHALL "[^\n]*range3[.]dir/main[.]cpp[.]o -o ([^ \n]*/)?range3( [^\n]*)?"
         linked "${log}")
  foreach(list IN ITEMS compiled linked)
    list(TRANSFORM ${list} REPLACE "^\\[[0-9]+/[0-9]+\\] " "")
    list(REMOVE_DUPLICATES ${list})
  endforeach()
  list(LENGTH compiled compiles)
  list(LENGTH linked links)
  if(NOT compiles EQUAL 1 OR NOT links EQUAL 1)
    message(FATAL_ERROR "the build log holds ${compiles} compiles of main.cpp and ${links} links "
                        "of range3, not one each:\n${log}")
  endif()
  set(${compile} " ${compiled} " PARENT_SCOPE)
  set(${link} " ${linked} " PARENT_SCOPE)
endfunction()

# build_static(<log> TREE <dir> PROGRAM <program> [LINKED <variable>] [PROBE <option>...])
# Builds range3 in the tree given, configured with RANGE3_STATIC=ON. Where this
# build's compiler links a static program here (with the options given, as
# links() tries it), fails unless the program given is static and works; where
# it cannot, fails unless range3's link fails too, in the linker's words for
# the library that is missing ("cannot find -lc"). Sets <log> to the build's
# verbose output, and with LINKED, that variable to whether range3 linked.
function(build_static log)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TREE;PROGRAM;LINKED" "PROBE")
  links(refusal -static ${arg_PROBE})
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${arg_TREE}" --target range3 --verbose
                  OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
  if(refusal STREQUAL "")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "range3 did not link statically, where a program does:\n${said}")
    endif()
    expect_program("${arg_PROGRAM}" static)
  else()
    string(REGEX MATCHALL "(cannot|unable to) find (library )?-l[^ :\n]+" missing "${refusal}")
    expect_text(wrong "${said}" SAYS ${missing})
    if(missing STREQUAL "" OR status EQUAL 0 OR NOT wrong STREQUAL "")
      message(FATAL_ERROR "where a static program does not link for a missing library (${refusal}"
                          "), range3's build ended with status ${status} and${wrong}:\n${said}")
    endif()
  endif()
  if(DEFINED arg_LINKED)
    string(COMPARE EQUAL "${refusal}" "" linked)
    set(${arg_LINKED} ${linked} PARENT_SCOPE)
  endif()
  set(${log} "${said}" PARENT_SCOPE)
endfunction()

# expect_linkage(<program> <static|dynamic>)
# Fails unless the ELF program given is linked as given: a dynamic program asks
# for a program interpreter, a static one does not.
function(expect_linkage program linkage)
  execute_process(COMMAND "${READELF}" --program-headers "${program}"
                  OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  set(linked static)
  if(headers MATCHES "Requesting program interpreter")
    set(linked dynamic)
  endif()
  if(NOT status EQUAL 0 OR NOT linked STREQUAL linkage)
    message(FATAL_ERROR "${program} should be linked ${linkage}, not ${linked} (readelf status "
                        "${status}):\n${headers}")
  endif()
endfunction()

# expect_program(<program> <static|dynamic>)
# Fails unless the program given writes "19\n" to standard output and nothing to
# standard error, exits 0, and is linked as given.
function(expect_program program linkage)
  set(PROGRAM "${program}")
  set(RUNS_HERE ON)
  include("${SOURCE_DIR}/tests/check_program.cmake")
  expect_linkage("${program}" ${linkage})
endfunction()

# runpath(<runpath> <program>)
# Sets <runpath> to the list of directories in the run path the ELF program
# given names (a compiler wrapper's among them), or to nothing.
function(runpath variable program)
  execute_process(COMMAND "${READELF}" --dynamic "${program}" OUTPUT_VARIABLE dynamic)
  string(REGEX MATCH "\\(RUNPATH\\) +Library runpath: \\[([^\n]*)\\]" found "${dynamic}")
  string(REPLACE ":" ";" directories "${CMAKE_MATCH_1}")
  set(${variable} "${directories}" PARENT_SCOPE)
endfunction()

# compiler_command(<command>)
# Sets <command> to the words that run this build's compiler.
function(compiler_command command)
  separate_arguments(arguments NATIVE_COMMAND "${CXX_ARG1}")
  set(${command} ${CXX_LAUNCHER} "${CXX}" ${arguments} PARENT_SCOPE)
endfunction()

# links(<reason> [<option>...])
# Sets <reason> to why this build's compiler cannot link a program that writes
# with the C++ streams here with the options given, the compiler's output; to
# nothing where it can. Either way the program is WORK_DIR/probe.
function(links reason)
  compiler_command(compiler)
  file(WRITE "${WORK_DIR}/probe.cpp" "#include <iostream>\nint main() { std::cout << 19 << '\\n'; }\n")
  execute_process(COMMAND ${compiler} ${ARGN} -o "${WORK_DIR}/probe" "${WORK_DIR}/probe.cpp"
                  OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
  set(why "")
  if(NOT status EQUAL 0)
    list(JOIN compiler " " compiler)
    list(JOIN ARGN " " with)
    string(STRIP "${said}" said)
    set(why "${compiler} cannot link a program here with '${with}' (status ${status}):\n${said}")
  endif()
  set(${reason} "${why}" PARENT_SCOPE)
endfunction()

# skip_if(<reason>)
# Ends the case, saying "Skipped:" and why, where the reason given is not empty.
macro(skip_if reason)
  if(NOT "${reason}" STREQUAL "")
    message("Skipped: ${reason}")
    return()
  endif()
endmacro()

# shell_words(<quoted> [<word>...])
# Sets <quoted> to the words given, each quoted for the shell, with a blank between.
function(shell_words quoted)
  set(words "")
  foreach(word IN LISTS ARGN)
    string(REPLACE "'" "'\\''" word "${word}")
    list(APPEND words "'${word}'")
  endforeach()
  list(JOIN words " " words)
  set(${quoted} "${words}" PARENT_SCOPE)
endfunction()

# range3_glob_pattern(<pattern> <path>), as the tests' own globs use it.
include("${CMAKE_CURRENT_LIST_DIR}/../glob_pattern.cmake")

# stage(<staged> TREE <dir>)
# Installs the single-config tree given into <dir>-staging, as a package is
# built; fails where that fails. Sets <staged> to that directory.
function(stage staged)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TREE" "")
  file(REMOVE_RECURSE "${arg_TREE}-staging")
  run(said "${CMAKE_COMMAND}" -E env "DESTDIR=${arg_TREE}-staging" "${CMAKE_COMMAND}" --install
      "${arg_TREE}")
  set(${staged} "${arg_TREE}-staging" PARENT_SCOPE)
endfunction()

# run_tests(<printed> TREE <dir> [OPTIONS <option>...])
# Runs ctest in the single-config tree given with the options given; fails
# unless it passes. Sets <printed> to what it printed.
function(run_tests printed)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TREE" "OPTIONS")
  run(said "${CMAKE_CTEST_COMMAND}" --test-dir "${arg_TREE}" --output-on-failure ${arg_OPTIONS})
  set(${printed} "${said}" PARENT_SCOPE)
endfunction()
