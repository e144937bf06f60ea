# Builds range3 in a tree of its own with a compiler that cannot link
# statically (no-static-c++): the default, AUTO, must say why at configure time
# and build a dynamically linked program that prints 19. The same tree is then
# configured again with each other spelling of RANGE3_STATIC: ON and its old
# spellings must stop with the same reason, OFF and its old spellings must not
# try, and any other value is refused. Run by CTest with -D SOURCE_DIR,
# WORK_DIR, GENERATOR, CXX (the real compiler) and READELF.

set(ENV{RANGE3_REAL_CXX} "${CXX}")
set(fallback "Linking range3 dynamically: ")
set(reason "its static C and C++ libraries (libc.a and libstdc++.a) are missing")

# Configures the tree in WORK_DIR with RANGE3_STATIC set to the value given;
# sets status and output (standard output and error together, with CMake's
# line wrapping undone).
function(configure value)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
            -D "CMAKE_CXX_COMPILER=${CMAKE_CURRENT_LIST_DIR}/no-static-c++"
            -D CMAKE_BUILD_TYPE=Release -D BUILD_TESTING=OFF -D "RANGE3_STATIC=${value}"
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE result)
  set(status "${result}" PARENT_SCOPE)
  string(REGEX REPLACE "[ \n]+" " " output "${out}${err}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Fails unless the output holds the text given (found) or does not (absent).
function(expect value expected_status found absent)
  string(FIND "${output}" "${found}" at)
  string(FIND "${output}" "${absent}" absent_at)
  if(NOT status STREQUAL expected_status OR at EQUAL -1 OR NOT absent_at EQUAL -1)
    message(FATAL_ERROR "RANGE3_STATIC=${value}: status ${status}, output:\n${output}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
configure(AUTO)
expect(AUTO 0 "${fallback}the toolchain cannot link a static C++ program: ${reason}" "CMake Error")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}"
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "AUTO build failed (status ${status}):\n${output}")
endif()
set(PROGRAM "${WORK_DIR}/range3")
execute_process(
  COMMAND "${READELF}" --program-headers "${PROGRAM}"
  OUTPUT_VARIABLE headers
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT headers MATCHES "Requesting program interpreter")
  message(FATAL_ERROR "${PROGRAM} is not linked dynamically (readelf status ${status}):\n${headers}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/check_program.cmake")

foreach(value IN ITEMS ON on TRUE 1)
  configure(${value})
  expect(${value} 1 "RANGE3_STATIC is ON, but the toolchain cannot link a static C++ program: ${reason}"
         "${fallback}")
endforeach()
foreach(value IN ITEMS OFF FALSE 0)
  configure(${value})
  expect(${value} 0 "Generating done" "${reason}")
endforeach()
configure(maybe)
expect(maybe 1 "RANGE3_STATIC is AUTO, ON or OFF, not 'maybe'" "${reason}")
