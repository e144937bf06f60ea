# SPDX-License-Identifier: MIT
# What the configure cases share. A case, cases/NAME.cmake, is run by run.cmake
# with these helpers, in a fresh work directory, WORK_DIR, under which its trees
# go, and an environment cleared of what CMake reads. It configures each tree
# with configure(), giving every option the tree needs (${real} for this
# build's compiler; -DBUILD_TESTING=OFF unless it needs GoogleTest), then
# builds, runs and reads what it made, failing with message(FATAL_ERROR) where
# it is wrong; it calls skip_if() for what a machine may lack. Its fixtures are
# directories beside cases/, as parent/. Each helper that gives something back
# sets the variable its caller names first, and no other.
# What run.cmake sets: SOURCE_DIR, WORK_DIR, GENERATOR, READELF, and this
# build's compiler as CMake has it: CXX, CXX_ARG1 (the arguments that follow it,
# as in CXX="ccache g++") and CXX_LAUNCHER; and, from these:
#   real      the options that name this build's compiler to a tree
#   asan      AddressSanitizer's option, which no static program links with
#   missing_libraries  what ld says where libc.a and libstdc++.a are missing
#   no_libraries  its first error
include("${SOURCE_DIR}/cmake/first-error.cmake")
set(real "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_COMPILER_ARG1=${CXX_ARG1}"
         "-DCMAKE_CXX_COMPILER_LAUNCHER=${CXX_LAUNCHER}")
set(asan -fsanitize=address)
set(missing_libraries "/usr/bin/ld: cannot find -lstdc++: No such file or directory
/usr/bin/ld: cannot find -lc: No such file or directory")
set(no_libraries "cannot find -lstdc++: No such file or directory")

# configure(<output> TREE <dir> {STATUS <status> | RESULT <variable>} [AGAIN]
#           [SOURCE <dir>] [GENERATOR <generator> | PRESET <name>] [SAYS <text>...] [NOT <text>...] [ENV <name=value>...] [OPTIONS <option>...])
# Configures a fresh tree of range3 (or of the project in SOURCE) with the
# case's generator (or the one given, or the preset's) and the options given, in the environment
# given, or with AGAIN, configures it again with its cache; fails unless it
# ends with the status given (or sets the variable RESULT names to the status)
# and its output holds each text after SAYS and none after NOT. Sets <output> to
# that output, each run of blanks made one, as CMake wraps long messages.
function(configure output)
  cmake_parse_arguments(PARSE_ARGV 1 arg "AGAIN" "TREE;STATUS;RESULT;SOURCE;GENERATOR;PRESET"
                        "SAYS;NOT;ENV;OPTIONS")
  set(fresh --fresh)
  if(arg_AGAIN)
    set(fresh "")
  endif()
  if(NOT DEFINED arg_SOURCE)
    set(arg_SOURCE "${SOURCE_DIR}")
  endif()
  if(NOT DEFINED arg_GENERATOR)
    set(arg_GENERATOR "${GENERATOR}")
  endif()
  set(generator -G "${arg_GENERATOR}")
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

# expect_reason(<log> <output> <first error> [HINT])
# Fails unless the configure output given says in one line why range3 is not
# static: the first error, where the toolchain's output is, and with HINT
# alone, that Fedora's static libraries are missing. Sets <log> to that log.
function(expect_reason log output first_error)
  set(hint NOT)
  if(ARGV3 STREQUAL "HINT")
    set(hint SAYS)
  endif()
  set(wrong "")
  expect_text(wrong "${output}" SAYS "${first_error}" "the toolchain's output is in"
              ${hint} "glibc-static")
  # The log's path may hold blanks; the next message starts with " -- ".
  if(NOT output MATCHES "output is in (([^ ]| [^-])+range3-checks[.]log)")
    string(APPEND wrong " names no log;")
  else()
    file(READ "${CMAKE_MATCH_1}" logged)
    expect_text(wrong "${logged}" SAYS "${first_error}")
  endif()
  if(NOT wrong STREQUAL "")
    message(FATAL_ERROR "the reason given:${wrong} output:\n${output}")
  endif()
  set(${log} "${logged}" PARENT_SCOPE)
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

# build(<log> TREE <dir> TARGET <target> [CONFIG <config, Release where none>] [OPTIONS <option>...])
# Builds the target given; fails where that fails. Sets <log> to its verbose output.
function(build log)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TREE;TARGET;CONFIG" "OPTIONS")
  if(NOT arg_CONFIG)
    set(arg_CONFIG Release) # which a single-config tree ignores
  endif()
  run(said "${CMAKE_COMMAND}" --build "${arg_TREE}" --config "${arg_CONFIG}"
      --target "${arg_TARGET}" --verbose ${arg_OPTIONS})
  set(${log} "${said}" PARENT_SCOPE)
endfunction()

# expect_linkage(<program> <static|dynamic>)
# Fails unless the ELF program given is linked as given: a dynamic program asks
# for a program interpreter, a static one does not.
function(expect_linkage program linkage)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${READELF}" --program-headers "${program}"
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
# Fails unless the program given prints "19\n" alone, exits 0 and is linked as given.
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
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${READELF}" --dynamic "${program}"
                  OUTPUT_VARIABLE dynamic)
  string(REGEX MATCH "\\(RUNPATH\\) +Library runpath: \\[([^]]*)\\]" found "${dynamic}")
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
# Sets <reason> to why this build's compiler cannot link the static check's
# program here with the options given, in its first error; to nothing where it can.
function(links reason)
  compiler_command(compiler)
  execute_process(COMMAND ${compiler} ${ARGN} -o "${WORK_DIR}/probe"
                          "${SOURCE_DIR}/cmake/static-check.cpp"
                  OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
  set(why "")
  if(NOT status EQUAL 0)
    list(JOIN compiler " " compiler)
    range3_first_error(first "${said}" "${CXX}" "${WORK_DIR}")
    set(with "")
    if(NOT "${ARGN}" STREQUAL "")
      list(JOIN ARGN " " with)
      set(with " with ${with}")
    endif()
    set(why "${compiler} cannot link a program${with} here: ${first}")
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

# write_compiler(<compiler> [SAYS <text>] [ADDS <option>...])
# Writes a compiler that runs this build's, adding the options given to each
# link, and where SAYS is given, fails a link with -static saying it, as a
# linker does where the static libraries are missing. Sets <compiler> to its path.
function(write_compiler compiler)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SAYS" "ADDS")
  compiler_command(words)
  shell_words(real ${words})
  shell_words(adds ${arg_ADDS})
  shell_words(says "${arg_SAYS}")
  string(SHA1 name "${arg_SAYS}${adds}")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/compiler.sh.in" "${WORK_DIR}/cxx-${name}"
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(${compiler} "${WORK_DIR}/cxx-${name}" PARENT_SCOPE)
endfunction()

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
