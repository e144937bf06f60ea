# Builds range3 in trees of its own to check how it is linked. Run by CTest
# with -D CASE, SOURCE_DIR, WORK_DIR, GENERATOR, MULTI_CONFIG, CONFIG, CC and
# CXX (the real compilers), READELF, and the flags of the build that runs it
# (CXX_FLAGS, C_FLAGS, LINKER_FLAGS, CXX_STANDARD), which the trees are built
# with too. The cases:
#   missing-all        No static C or C++ library (no-static-compiler stands in
#                      for such a toolchain): the default, AUTO, says why at
#                      configure time, naming the log that holds the linker's
#                      error, and the developer build, tests and benchmarks on,
#                      configures, and builds the programs that are linked as
#                      range3 is; range3 and the C program it is timed against
#                      are dynamic and work. (The test programs are linked as
#                      any program is, and take long to build.)
#   missing-libstdc++  The same with libc.a but no libstdc++.a: the C program,
#                      which could be static, follows range3.
#   settings           ON and its other spellings stop with the reason; OFF and
#                      its other spellings do not try; other values are refused.
#   flags-change       A tree that links statically is configured again with a
#                      sanitizer, which cannot link statically: the check is
#                      tried again, and the build is dynamic and works.

set(ENV{RANGE3_REAL_CC} "${CC}")
set(ENV{RANGE3_REAL_CXX} "${CXX}")
set(fallback "Linking range3 dynamically: ")
set(reason "a static C++ program could not be linked; the usual cause is that the static C and C++ libraries (libc.a and libstdc++.a) are missing, on Fedora the packages glibc-static and libstdc++-static; the linker's error is in ${WORK_DIR}/CMakeFiles/")
if(MULTI_CONFIG)
  set(config_dir "/${CONFIG}")
  set(config_option "-DCMAKE_CONFIGURATION_TYPES=${CONFIG}")
else()
  set(config_dir "")
  set(config_option "-DCMAKE_BUILD_TYPE=${CONFIG}")
endif()
if(CXX_STANDARD)
  list(APPEND config_option "-DCMAKE_CXX_STANDARD=${CXX_STANDARD}")
endif()

# Configures the tree in WORK_DIR with the options given; sets status and
# output (standard output and error together, with CMake's line wrapping undone).
function(configure)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
            ${config_option} ${ARGN}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE result)
  set(status "${result}" PARENT_SCOPE)
  string(REGEX REPLACE "[ \n]+" " " output "${out}${err}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Fails unless the last configure ended with the status given and its output
# holds the text given (found) and not the other (absent).
function(expect what expected_status found absent)
  string(FIND "${output}" "${found}" at)
  string(FIND "${output}" "${absent}" absent_at)
  if(NOT status STREQUAL expected_status OR at EQUAL -1 OR NOT absent_at EQUAL -1)
    message(FATAL_ERROR "${what}: status ${status}, output:\n${output}")
  endif()
endfunction()

# Configures with the stand-in compilers, which lack the libraries named.
function(configure_without missing)
  set(ENV{RANGE3_MISSING} "${missing}")
  set(bin "${WORK_DIR}-compilers")
  file(MAKE_DIRECTORY "${bin}")
  file(CREATE_LINK "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/no-static-compiler" "${bin}/cc" SYMBOLIC)
  file(CREATE_LINK "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/no-static-compiler" "${bin}/c++" SYMBOLIC)
  configure("-DCMAKE_C_COMPILER=${bin}/cc" "-DCMAKE_CXX_COMPILER=${bin}/c++" ${ARGN})
  set(status "${status}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Builds the targets given, or everything.
function(build)
  if(ARGN)
    set(targets --target ${ARGN})
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}" --config "${CONFIG}" ${targets}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "build failed (status ${status}):\n${output}")
  endif()
endfunction()

# Fails unless range3 prints its line and is linked as given.
function(check_range3 linkage)
  set(PROGRAM "${WORK_DIR}${config_dir}/range3")
  set(LINKAGE ${linkage})
  include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../cmake/check_program.cmake")
endfunction()

# Fails unless the start-up benchmark runs range3 and the C program and says
# that both are linked dynamically.
function(check_startup_benchmark)
  set(bench "${WORK_DIR}/bench${config_dir}")
  execute_process(
    COMMAND "${bench}/range3_startup" 5 "${WORK_DIR}${config_dir}/range3" "${bench}/range3_floor"
    OUTPUT_VARIABLE report
    ERROR_VARIABLE report
    RESULT_VARIABLE status)
  string(REGEX MATCHALL "  dynamic  " dynamic "${report}")
  list(LENGTH dynamic count)
  if(NOT status EQUAL 0 OR NOT count EQUAL 2)
    message(FATAL_ERROR "range3_startup (status ${status}):\n${report}")
  endif()
endfunction()

# The developer build, with the flags of the build that runs the test.
set(developer_build
    -DBUILD_TESTING=ON -DRANGE3_BENCH=ON "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")

file(REMOVE_RECURSE "${WORK_DIR}" "${WORK_DIR}-compilers")
if(CASE MATCHES "^missing-")
  if(CASE STREQUAL "missing-all")
    set(missing "libc.a libstdc++.a")
    set(linker_error "cannot find -lc:")
  else()
    set(missing "libstdc++.a")
    set(linker_error "cannot find -lstdc++:")
  endif()
  configure_without("${missing}" ${developer_build})
  expect(AUTO 0 "${fallback}${reason}" "CMake Error")
  string(REGEX MATCH "the linker's error is in ([^ ]+\\.(log|yaml))" named "${output}")
  set(log "${CMAKE_MATCH_1}")
  file(READ "${log}" logged)
  string(FIND "${logged}" "${linker_error}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${linker_error}' is not in ${log}")
  endif()
  build(range3_startup)
  check_range3(dynamic)
  check_startup_benchmark()
elseif(CASE STREQUAL "settings")
  foreach(value IN ITEMS ON on TRUE 1)
    configure_without("libc.a libstdc++.a" -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect(${value} 1 "RANGE3_STATIC is ON, but ${reason}" "${fallback}")
  endforeach()
  foreach(value IN ITEMS OFF FALSE 0)
    configure_without("libc.a libstdc++.a" -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect(${value} 0 "Generating done" "could not be linked")
  endforeach()
  configure_without("libc.a libstdc++.a" -DBUILD_TESTING=OFF -DRANGE3_STATIC=maybe)
  expect(maybe 1 "RANGE3_STATIC is AUTO, ON or OFF, not 'maybe'" "could not be linked")
elseif(CASE STREQUAL "flags-change")
  configure("-DCMAKE_CXX_COMPILER=${CXX}" -DBUILD_TESTING=OFF)
  if(output MATCHES "${fallback}")
    message("Skipped: this toolchain cannot link statically at all:\n${output}")
    return()
  endif()
  expect(default 0 "Generating done" "could not be linked")
  set(asan -fsanitize=address)
  configure("-DCMAKE_CXX_FLAGS=${asan}" "-DCMAKE_EXE_LINKER_FLAGS=${asan}")
  expect(-fsanitize=address 0 "${fallback}${reason}" "CMake Error")
  build()
  check_range3(dynamic)
else()
  message(FATAL_ERROR "no such case: ${CASE}")
endif()
