# SPDX-License-Identifier: MIT
# Configures range3 in trees of its own, under WORK_DIR, to check how configure
# links it. Run by CTest with -D CASE, SOURCE_DIR, WORK_DIR, GENERATOR, CXX
# (the real compiler) and READELF. The cases:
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
#   flags-change  A static tree configured again with a sanitizer, which cannot
#                 link statically, in its configuration's flags: the check runs
#                 again, and range3 is dynamic.
#   per-config    A Ninja Multi-Config tree (Debug, Release, RelWithDebInfo)
#                 with the sanitizer in Debug alone: configure names Debug
#                 alone, Debug's range3 is dynamic and Release's static and
#                 works. (A sanitized range3 is not run: without /proc, its
#                 run-time library can neither start nor read ASAN_OPTIONS.)
#   no-gtest      Without GoogleTest, configure says in one message what is
#                 missing, where it comes from, and how to do without.
# flags-change and per-config need a compiler that links static programs and
# sanitized ones; where it cannot, they say "Skipped:" and why.

set(ENV{RANGE3_REAL_CXX} "${CXX}")
set(stand_in "-DCMAKE_CXX_COMPILER=${CMAKE_CURRENT_LIST_DIR}/no-static-compiler")
set(real "-DCMAKE_CXX_COMPILER=${CXX}")
if(CMAKE_VERSION VERSION_LESS 3.26)
  set(log "${WORK_DIR}/CMakeFiles/CMakeError.log")
else()
  set(log "${WORK_DIR}/CMakeFiles/CMakeConfigureLog.yaml")
endif()
set(no_static "a static C++ program could not be linked")
string(CONCAT why
       "; most often the static C and C++ libraries are missing (on Fedora: glibc-static and "
       "libstdc++-static); the linker's error is in ${log}")
set(asan -fsanitize=address)

# Configures WORK_DIR with the generator and options given; sets status and
# output (standard output and error, each run of blanks made one, as CMake
# wraps long messages).
function(configure generator)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "${generator}" ${ARGN}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out
    RESULT_VARIABLE result)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  set(status "${result}" PARENT_SCOPE)
  set(output "${out}" PARENT_SCOPE)
endfunction()

# Fails unless the last configure ended with the status given, and its output
# holds the text given and not the other.
function(expect what expected_status present absent)
  string(REGEX REPLACE "[ \n]+" " " present "${present}")
  string(FIND "${output}" "${present}" present_at)
  string(FIND "${output}" "${absent}" absent_at)
  if(NOT status STREQUAL expected_status OR present_at EQUAL -1 OR NOT absent_at EQUAL -1)
    message(FATAL_ERROR "${what}: status ${status}, output:\n${output}")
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
# for a program interpreter, a static one does not.
function(expect_linkage program linkage)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${READELF}" --program-headers "${program}"
    OUTPUT_VARIABLE headers
    RESULT_VARIABLE result)
  set(linked static)
  if(headers MATCHES "Requesting program interpreter")
    set(linked dynamic)
  endif()
  if(NOT result EQUAL 0 OR NOT linked STREQUAL linkage)
    message(FATAL_ERROR "${program} should be linked ${linkage} (readelf status ${result}):\n"
                        "${headers}")
  endif()
endfunction()

# Fails unless the program given prints its line and is linked as given.
function(check_linked program linkage)
  set(PROGRAM "${program}")
  include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../cmake/check_program.cmake")
  expect_linkage("${program}" ${linkage})
endfunction()

# Links WORK_DIR-probe, a small C++ program, with the real compiler and the
# options given; sets probe_status and probe_log.
function(link_probe)
  file(WRITE "${WORK_DIR}-probe.cpp" "#include <iostream>\nint main() { std::cout << 19; }\n")
  execute_process(COMMAND "${CXX}" ${ARGN} -o "${WORK_DIR}-probe" "${WORK_DIR}-probe.cpp"
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
  set(probe_status "${result}" PARENT_SCOPE)
  set(probe_log "${out}" PARENT_SCOPE)
endfunction()

# Sets skipped, saying "Skipped:" and why, where the compiler cannot link a
# static program, or a sanitized one, here.
function(require_static_and_sanitized_links)
  foreach(options IN ITEMS -static ${asan})
    link_probe(${options})
    if(NOT probe_status EQUAL 0)
      message("Skipped: ${CXX} cannot link a program with ${options} here:\n${probe_log}")
      set(skipped TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}" "${WORK_DIR}-probe")
if(CASE STREQUAL "defaults")
  configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF)
  expect(default 0 "Generating done" "${no_static}")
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
  expect(AUTO 0 "Linking range3 dynamically: ${no_static}${why}" "CMake Error")
  file(READ "${log}" logged)
  if(NOT logged MATCHES "cannot find -lstdc\\+\\+")
    message(FATAL_ERROR "${log} does not hold the linker's error")
  endif()
  build(range3 "")
  check_linked("${WORK_DIR}/range3" dynamic)
  build(range3_floor "")
  check_linked("${WORK_DIR}/bench/range3_floor" dynamic)
elseif(CASE STREQUAL "settings")
  foreach(value IN ITEMS ON on TRUE YES Y 1)
    configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect(${value} 1 "RANGE3_STATIC is ON, but ${no_static}${why}" "Linking range3 dynamically")
  endforeach()
  foreach(value IN ITEMS OFF off FALSE NO N 0)
    configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect(${value} 0 "Generating done" "${no_static}")
  endforeach()
  foreach(value IN ITEMS maybe IGNORE NOTFOUND 2 "")
    configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect("'${value}'" 1 "RANGE3_STATIC is OFF, AUTO or ON, not '${value}'" "${no_static}")
  endforeach()
elseif(CASE STREQUAL "flags-change")
  require_static_and_sanitized_links()
  if(skipped)
    return()
  endif()
  configure("${GENERATOR}" ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
            -DRANGE3_STATIC=AUTO)
  expect(static 0 "Generating done" "${no_static}")
  build(range3 Release)
  check_linked("${WORK_DIR}/range3" static)
  configure("${GENERATOR}" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 ${asan}"
            "-DCMAKE_EXE_LINKER_FLAGS_RELEASE=${asan}")
  expect(${asan} 0 "Linking range3 dynamically: ${no_static}${why}" "CMake Error")
  build(range3 Release)
  expect_linkage("${WORK_DIR}/range3" dynamic)
elseif(CASE STREQUAL "per-config")
  find_program(NINJA ninja)
  if(NOT NINJA)
    message("Skipped: Ninja Multi-Config needs ninja, which is not found")
    return()
  endif()
  require_static_and_sanitized_links()
  if(skipped)
    return()
  endif()
  configure("Ninja Multi-Config" ${real} -DBUILD_TESTING=OFF -DRANGE3_STATIC=AUTO
            "-DCMAKE_CXX_FLAGS_DEBUG=-g ${asan}" "-DCMAKE_EXE_LINKER_FLAGS_DEBUG=${asan}")
  expect(per-config 0
         "Linking range3 dynamically: ${no_static} in the Debug configuration${why}"
         " in the Rel")
  build(range3 Debug)
  expect_linkage("${WORK_DIR}/Debug/range3" dynamic)
  build(range3 Release)
  check_linked("${WORK_DIR}/Release/range3" static)
elseif(CASE STREQUAL "no-gtest")
  configure("${GENERATOR}" ${real} -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
  string(CONCAT said
         "The tests need GoogleTest, which was not found: install it (Debian and Ubuntu: "
         "libgtest-dev; Fedora: gtest-devel), or configure with -DBUILD_TESTING=OFF to build "
         "range3 alone")
  expect(no-gtest 1 "${said}" "${no_static}")
else()
  message(FATAL_ERROR "no such case: ${CASE}")
endif()
