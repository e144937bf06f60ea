# SPDX-License-Identifier: MIT
# Configures range3 in trees of its own, under WORK_DIR, to check how configure
# links it. Run by CTest with -D CASE, SOURCE_DIR, WORK_DIR, GENERATOR, CXX
# (the tree's compiler) and READELF. The cases:
#   defaults      A plain configure, with a compiler that cannot link
#                 statically: no check, no message, and range3 dynamic, of the
#                 ELF type of the compiler's own programs, linked with no
#                 option of range3's.
#   missing       The same compiler, a developer configure with AUTO, the tests
#                 and benchmarks on: configure says why, naming the log that
#                 holds the linker's error, and range3 and the program its
#                 start-up is timed against are dynamic and work.
#   settings      ON and its other spellings stop with the reason; OFF and its
#                 other spellings do not try; other values are refused.
#   flags-change  A static tree, linked with --gc-sections, configured again
#                 with a sanitizer in its configuration's linker flags, which
#                 cannot link statically: the check runs again, with them, and
#                 range3 is dynamic.
#   per-config    A Ninja Multi-Config tree with every configuration CMake
#                 knows and one of its own, the sanitizer in Debug's compile
#                 flags alone: configure names Debug alone, Debug's range3 is
#                 dynamic and every other configuration's static and works.
#                 (A sanitized range3 is not run: without /proc, LeakSanitizer
#                 fails at its exit.)
#   requests      What the toolchain or the flags ask for: a cross toolchain's
#                 try-compile type of STATIC_LIBRARY still checks a link, where
#                 it cannot be run; -static-pie is kept, and -pie becomes
#                 -static-pie, but not with a sanitizer.
#   subproject    range3 in a parent's tree: its tests are off and the parent's
#                 BUILD_TESTING is the parent's, whether the parent includes
#                 CTest first or last; the parent's link options reach the
#                 check; its documents install under share/doc/range3; with
#                 RANGE3_TESTING, its program and install tests pass there.
#   no-gtest      Without GoogleTest, or with one that does not link (built for
#                 another ABI), configure says in one message what is wrong
#                 and how to do without.
#   libcxx        clang++ with libc++: configure stops, saying so, where
#                 GoogleTest does not link, and range3 alone is dynamic with
#                 OFF, static with ON, and works. Skipped where clang++ cannot
#                 link a static program with libc++.
# flags-change, per-config and requests need a compiler that links static
# programs, static PIEs and sanitized ones, and subproject sanitized ones;
# where it cannot, they say "Skipped:" and why.

# Each tree has the flags its case gives, not those of the environment.
foreach(variable IN ITEMS CXXFLAGS LDFLAGS CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES)
  unset(ENV{${variable}})
endforeach()
# A tree built with the stand-in itself keeps the real compiler it hands on to, which
# RANGE3_REAL_CXX names when its tests run, as when it was built.
set(stand_in_program "${CMAKE_CURRENT_LIST_DIR}/no-static-compiler")
file(REAL_PATH "${stand_in_program}" stand_in_path)
file(REAL_PATH "${CXX}" cxx_path)
if(NOT cxx_path STREQUAL stand_in_path)
  set(ENV{RANGE3_REAL_CXX} "${CXX}")
endif()
set(stand_in "-DCMAKE_CXX_COMPILER=${stand_in_program}")
set(real "-DCMAKE_CXX_COMPILER=${CXX}")
if(CMAKE_VERSION VERSION_LESS 3.26)
  set(log "${WORK_DIR}/CMakeFiles/CMakeError.log")
else()
  set(log "${WORK_DIR}/CMakeFiles/CMakeConfigureLog.yaml")
endif()
set(asan -fsanitize=address)

# Configures WORK_DIR from the source tree (range3's, or a parent's) with the
# generator and options given; sets status and output (standard output and
# error, each run of blanks made one, as CMake wraps long messages).
set(source_tree "${SOURCE_DIR}")
function(configure generator)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${source_tree}" -B "${WORK_DIR}" -G "${generator}" ${ARGN}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out
    RESULT_VARIABLE result)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  set(status "${result}" PARENT_SCOPE)
  set(output "${out}" PARENT_SCOPE)
endfunction()

# Fails unless the last configure ended with the status given, and its output
# holds each text given after SAYS and none of those after NOT.
function(expect what expected_status)
  cmake_parse_arguments(PARSE_ARGV 2 text "" "" "SAYS;NOT")
  set(wrong "")
  foreach(present IN LISTS text_SAYS)
    string(REGEX REPLACE "[ \n]+" " " present "${present}")
    string(FIND "${output}" "${present}" at)
    if(at EQUAL -1)
      string(APPEND wrong " does not say '${present}';")
    endif()
  endforeach()
  foreach(absent IN LISTS text_NOT)
    string(FIND "${output}" "${absent}" at)
    if(NOT at EQUAL -1)
      string(APPEND wrong " says '${absent}';")
    endif()
  endforeach()
  if(NOT status STREQUAL expected_status OR NOT wrong STREQUAL "")
    message(FATAL_ERROR "${what}: status ${status} (not ${expected_status});${wrong} output:\n"
                        "${output}")
  endif()
endfunction()

# Builds the target given in the configuration given; sets build_log.
function(build target config)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}" --config "${config}" --target "${target}"
            --verbose
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "building ${target} failed (status ${result}):\n${out}")
  endif()
  set(build_log "${out}" PARENT_SCOPE)
endfunction()

# Fails unless the program given is linked as given: a dynamic program asks
# for a program interpreter, a static one does not, and a static PIE is, like
# a shared library, of ELF type DYN.
function(expect_linkage program linkage)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${READELF}" --file-header --program-headers
            "${program}"
    OUTPUT_VARIABLE headers
    RESULT_VARIABLE result)
  set(linked static)
  if(headers MATCHES "Requesting program interpreter")
    set(linked dynamic)
  elseif(headers MATCHES "Type: +DYN")
    set(linked static-pie)
  endif()
  if(NOT result EQUAL 0 OR NOT linked STREQUAL linkage)
    message(FATAL_ERROR "${program} should be linked ${linkage}, not ${linked} (readelf status "
                        "${result}):\n${headers}")
  endif()
endfunction()

# Fails unless the program given prints its line and is linked as given.
function(check_linked program linkage)
  set(PROGRAM "${program}")
  include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_program.cmake")
  expect_linkage("${program}" ${linkage})
endfunction()

# Links WORK_DIR-probe, a small program of the C and C++ run-times, with the
# compiler CXX names and the options given; sets probe_status and probe_log.
function(link_probe)
  file(WRITE "${WORK_DIR}-probe.cpp" [[#include <cstdio>
#include <exception>
int main() { std::set_terminate(std::get_terminate()); return std::puts("19") < 0; }
]])
  execute_process(COMMAND "${CXX}" ${ARGN} -o "${WORK_DIR}-probe" "${WORK_DIR}-probe.cpp"
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
  set(probe_status "${result}" PARENT_SCOPE)
  set(probe_log "${out}" PARENT_SCOPE)
endfunction()

# Sets skipped, saying "Skipped:" and why, where the compiler cannot link a
# program with each of the options given, here.
function(require_links)
  foreach(options IN LISTS ARGN)
    link_probe(${options})
    if(NOT probe_status EQUAL 0)
      message("Skipped: ${CXX} cannot link a program with ${options} here:\n${probe_log}")
      set(skipped TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Fails unless the last build linked range3 with --gc-sections.
function(expect_gc_sections)
  if(NOT build_log MATCHES "--gc-sections")
    message(FATAL_ERROR "range3 was linked without --gc-sections:\n${build_log}")
  endif()
endfunction()

# What a user reads where the static link fails: what failed, the likely
# reason, and where the linker's error is.
set(no_static "static C++ program could not be linked" "glibc-static" "${log}")

foreach(suffix IN ITEMS "" -probe -parent -staging -cache.cmake)
  file(REMOVE_RECURSE "${WORK_DIR}${suffix}")
endforeach()
if(CASE MATCHES "^(flags-change|per-config|requests)$")
  require_links(-static -static-pie ${asan})
elseif(CASE STREQUAL "subproject")
  require_links(${asan})
endif()
if(skipped)
  return()
endif()
if(CASE STREQUAL "defaults")
  configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF)
  expect(default 0 SAYS "Generating done" NOT "could not be linked")
  build(range3 "")
  check_linked("${WORK_DIR}/range3" dynamic)
  if(build_log MATCHES " -static |--gc-sections")
    message(FATAL_ERROR "range3 was linked with an option of its own:\n${build_log}")
  endif()
  # The compiler's own link: position-independent where that is its default.
  link_probe()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${READELF}" --file-header
                          "${WORK_DIR}/range3" "${WORK_DIR}-probe" OUTPUT_VARIABLE headers)
  string(REGEX MATCHALL "Type: +[A-Z]+" types "${headers}")
  list(LENGTH types count)
  list(REMOVE_DUPLICATES types)
  list(LENGTH types distinct)
  if(NOT probe_status EQUAL 0 OR NOT count EQUAL 2 OR NOT distinct EQUAL 1)
    message(FATAL_ERROR "range3 and the compiler's own program differ:\n${headers}")
  endif()
elseif(CASE STREQUAL "missing")
  configure("${GENERATOR}" ${stand_in} -DRANGE3_STATIC=AUTO -DBUILD_TESTING=ON -DRANGE3_BENCH=ON)
  expect(AUTO 0 SAYS "range3 dynamically" ${no_static} NOT "CMake Error")
  file(READ "${log}" logged)
  if(NOT logged MATCHES "cannot find -lstdc\\+\\+")
    message(FATAL_ERROR "${log} does not hold the linker's error")
  endif()
  build(range3 "")
  check_linked("${WORK_DIR}/range3" dynamic)
  build(range3_startup_baseline "")
  check_linked("${WORK_DIR}/bench/range3_startup_baseline" dynamic)
elseif(CASE STREQUAL "settings")
  foreach(value IN ITEMS ON on TRUE YES Y 1)
    configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect(${value} 1 SAYS "RANGE3_STATIC is ON" ${no_static} NOT "dynamically")
  endforeach()
  foreach(value IN ITEMS OFF off FALSE NO N 0)
    configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect(${value} 0 SAYS "Generating done" NOT "could not be linked")
  endforeach()
  foreach(value IN ITEMS maybe IGNORE NOTFOUND 2 "")
    configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect("'${value}'" 1 SAYS "RANGE3_STATIC is OFF, AUTO or ON, not '${value}'"
           NOT "could not be linked")
  endforeach()
elseif(CASE STREQUAL "flags-change")
  configure("${GENERATOR}" ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
            -DRANGE3_STATIC=AUTO)
  expect(static 0 SAYS "Generating done" NOT "could not be linked")
  build(range3 Release)
  check_linked("${WORK_DIR}/range3" static)
  expect_gc_sections()
  configure("${GENERATOR}" "-DCMAKE_EXE_LINKER_FLAGS_RELEASE=${asan}")
  expect(${asan} 0 SAYS "range3 dynamically" ${no_static} NOT "CMake Error")
  build(range3 Release)
  expect_linkage("${WORK_DIR}/range3" dynamic)
elseif(CASE STREQUAL "per-config")
  find_program(NINJA ninja)
  if(NOT NINJA)
    message("Skipped: Ninja Multi-Config needs ninja, which is not found")
    return()
  endif()
  # configure() cannot pass on an argument that holds a list; a cache script can.
  set(configs Debug Release RelWithDebInfo MinSizeRel Coverage)
  file(WRITE "${WORK_DIR}-cache.cmake"
       "set(CMAKE_CONFIGURATION_TYPES \"${configs}\" CACHE STRING \"\")\n")
  configure("Ninja Multi-Config" ${real} -DBUILD_TESTING=OFF -DRANGE3_STATIC=AUTO
            -C "${WORK_DIR}-cache.cmake" "-DCMAKE_CXX_FLAGS_DEBUG=-g ${asan}")
  expect(per-config 0 SAYS "range3 dynamically" "in the Debug configuration" ${no_static}
         NOT "in the Rel" "in the Min" "in the Cov")
  build(range3 Debug)
  expect_linkage("${WORK_DIR}/Debug/range3" dynamic)
  list(REMOVE_ITEM configs Debug)
  foreach(config IN LISTS configs)
    build(range3 ${config})
    check_linked("${WORK_DIR}/${config}/range3" static)
    expect_gc_sections()
  endforeach()
elseif(CASE STREQUAL "requests")
  foreach(flag IN ITEMS -static-pie -pie)
    configure("${GENERATOR}" ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
              -DRANGE3_STATIC=AUTO "-DCMAKE_EXE_LINKER_FLAGS=${flag}")
    expect(${flag} 0 SAYS "Generating done" NOT "dynamically")
    build(range3 Release)
    check_linked("${WORK_DIR}/range3" static-pie)
    expect_gc_sections()
  endforeach()
  # A sanitized static PIE links, but crashes: the check runs what it links.
  configure("${GENERATOR}" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 ${asan}")
  expect(-pie-${asan} 0 SAYS "range3 dynamically" ${no_static})
  build(range3 Release)
  expect_linkage("${WORK_DIR}/range3" dynamic)
  # What some cross toolchain files set: try-compiles that build libraries, and with no
  # emulator, a static check that can only link, not run. A tree is cross or not for good.
  set(cross -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_SYSTEM_NAME=Linux
            -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY)
  file(REMOVE_RECURSE "${WORK_DIR}")
  configure("${GENERATOR}" ${real} ${cross} -DRANGE3_STATIC=ON)
  expect(STATIC_LIBRARY 0 SAYS "Generating done")
  build(range3 Release)
  check_linked("${WORK_DIR}/range3" static)
  # An archiver that takes any options (true) would archive a library where no program links.
  find_program(true_program true REQUIRED)
  file(REMOVE_RECURSE "${WORK_DIR}")
  configure("${GENERATOR}" ${stand_in} ${cross} -DRANGE3_STATIC=AUTO
            "-DCMAKE_AR=${true_program}" "-DCMAKE_RANLIB=${true_program}")
  expect(STATIC_LIBRARY-stand-in 0 SAYS "range3 dynamically" ${no_static})
elseif(CASE STREQUAL "subproject")
  # A parent that has documents and link options of its own and includes CTest
  # before range3 or after it, and whose GoogleTest cannot be found; then one
  # that finds it and asks for range3's tests.
  file(WRITE "${WORK_DIR}-parent/CMakeLists.txt" "
    cmake_minimum_required(VERSION 3.25)
    project(parent LANGUAGES CXX)
    include(GNUInstallDirs)
    add_link_options(\${PARENT_LINK_OPTIONS})
    if(CTEST_FIRST)
      include(CTest)
    endif()
    add_subdirectory([[${SOURCE_DIR}]] range3)
    if(NOT CTEST_FIRST)
      include(CTest)
    endif()
    message(STATUS \"The parent's tests: \${BUILD_TESTING}\")\n")
  set(source_tree "${WORK_DIR}-parent")
  foreach(first IN ITEMS ON OFF)
    file(REMOVE_RECURSE "${WORK_DIR}")
    configure("${GENERATOR}" ${real} -DCMAKE_BUILD_TYPE=Release -DCTEST_FIRST=${first}
              -DRANGE3_STATIC=AUTO -DPARENT_LINK_OPTIONS=${asan}
              -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
    expect("CTest first ${first}" 0 SAYS "The parent's tests: ON" "range3 dynamically"
           NOT "GoogleTest")
  endforeach()
  build(range3 Release)
  expect_linkage("${WORK_DIR}/range3/range3" dynamic)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${WORK_DIR}-staging"
                          "${CMAKE_COMMAND}" --install "${WORK_DIR}"
                  OUTPUT_VARIABLE installed ERROR_VARIABLE installed)
  if(NOT installed MATCHES "share/doc/range3/README.md" OR installed MATCHES "doc/parent")
    message(FATAL_ERROR "range3 installed its documents elsewhere:\n${installed}")
  endif()
  # Its tests asked for, in a parent's tree: the program's and the install's pass there.
  file(REMOVE_RECURSE "${WORK_DIR}")
  configure("${GENERATOR}" ${real} -DCMAKE_BUILD_TYPE=Release -DCTEST_FIRST=ON
            -DRANGE3_TESTING=ON)
  expect(RANGE3_TESTING 0 SAYS "Generating done")
  build(range3 Release)
  execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${WORK_DIR}" -C Release
                          --output-on-failure -R "^range3[.](prints_range|install)$"
                  OUTPUT_VARIABLE tested ERROR_VARIABLE tested RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT tested MATCHES "tests passed, 0 tests failed out of 2")
    message(FATAL_ERROR "range3's tests in a parent's tree (status ${status}):\n${tested}")
  endif()
elseif(CASE STREQUAL "no-gtest")
  configure("${GENERATOR}" ${real} -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
  expect(no-gtest 1 SAYS "GoogleTest" "not found" "libgtest-dev" "-DBUILD_TESTING=OFF")
  # GoogleTest built for the other std::string, as for another standard library.
  configure("${GENERATOR}" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=OFF
            -DCMAKE_CXX_FLAGS=-D_GLIBCXX_USE_CXX11_ABI=0)
  expect(unlinkable-gtest 1 SAYS "GoogleTest" "does not link" "${log}" "-DBUILD_TESTING=OFF")
elseif(CASE STREQUAL "libcxx")
  find_program(CLANGXX clang++)
  set(CXX "${CLANGXX}")
  link_probe(-stdlib=libc++ -static)
  if(NOT CLANGXX OR NOT probe_status EQUAL 0)
    message("Skipped: clang++ cannot link a static program with libc++ here:\n${probe_log}")
    return()
  endif()
  set(libcxx "-DCMAKE_CXX_COMPILER=${CLANGXX}" -DCMAKE_CXX_FLAGS=-stdlib=libc++
             -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++)
  configure("${GENERATOR}" ${libcxx} -DBUILD_TESTING=ON)
  if(status STREQUAL "0") # a GoogleTest built for libc++
    build(range3_function_tests "")
  else()
    expect(libcxx-gtest 1 SAYS "GoogleTest" "does not link" "${log}" "-DBUILD_TESTING=OFF")
  endif()
  foreach(static IN ITEMS OFF ON)
    configure("${GENERATOR}" ${libcxx} -DBUILD_TESTING=OFF -DRANGE3_STATIC=${static})
    expect(libcxx-${static} 0 SAYS "Generating done")
    build(range3 "")
    if(static)
      check_linked("${WORK_DIR}/range3" static)
    else()
      check_linked("${WORK_DIR}/range3" dynamic)
    endif()
  endforeach()
else()
  message(FATAL_ERROR "no such case: ${CASE}")
endif()
