# Builds range3 in a tree of its own with a compiler that cannot link
# statically (no-static-c++): the default, AUTO, must say why at configure time
# and build a dynamically linked program that prints 19; ON must stop at
# configure time with the same reason. Run by CTest with -D SOURCE_DIR,
# WORK_DIR, GENERATOR, CXX (the real compiler) and READELF.

set(ENV{RANGE3_REAL_CXX} "${CXX}")
set(reason "its static C and C++ libraries (libc.a and libstdc++.a) are missing")

# Configures a tree in WORK_DIR/NAME, with the extra cache settings given;
# sets status and output (standard output and error together, with CMake's
# line wrapping undone).
function(configure name)
  file(REMOVE_RECURSE "${WORK_DIR}/${name}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}/${name}" -G "${GENERATOR}"
            -D "CMAKE_CXX_COMPILER=${CMAKE_CURRENT_LIST_DIR}/no-static-c++"
            -D CMAKE_BUILD_TYPE=Release -D BUILD_TESTING=OFF ${ARGN}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE result)
  set(status "${result}" PARENT_SCOPE)
  string(REGEX REPLACE "[ \n]+" " " output "${out}${err}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

configure(auto)
string(FIND "${output}" "Linking range3 dynamically: " said)
string(FIND "${output}" "${reason}" named)
if(NOT status EQUAL 0 OR said EQUAL -1 OR named EQUAL -1)
  message(FATAL_ERROR "AUTO configure (status ${status}) did not fall back, saying why:\n${output}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}/auto"
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "AUTO build failed (status ${status}):\n${output}")
endif()
set(PROGRAM "${WORK_DIR}/auto/range3")
execute_process(
  COMMAND "${READELF}" --program-headers "${PROGRAM}"
  OUTPUT_VARIABLE headers
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT headers MATCHES "Requesting program interpreter")
  message(FATAL_ERROR "${PROGRAM} is not linked dynamically (readelf status ${status}):\n${headers}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/check_program.cmake")

configure(on -D RANGE3_STATIC=ON)
string(FIND "${output}" "RANGE3_STATIC is ON, but " said)
string(FIND "${output}" "${reason}" named)
if(status EQUAL 0 OR said EQUAL -1 OR named EQUAL -1)
  message(FATAL_ERROR "ON configure (status ${status}) did not stop, saying why:\n${output}")
endif()
