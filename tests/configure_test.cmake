# SPDX-License-Identifier: MIT
# Configures range3 in trees of its own, to check what configure decides. Run
# by CTest with -D CASE, SOURCE_DIR, WORK_DIR, GENERATOR, MULTI_CONFIG, CONFIG,
# CC and CXX (the real compilers), READELF, and the flags of the build that
# runs it (CXX_FLAGS, C_FLAGS, LINKER_FLAGS, CXX_STANDARD), which the developer
# builds below take too. The cases:
#   defaults           A plain configure, as a packager runs it, makes no static
#                      check (it would fail here: the static libraries are
#                      missing) and links range3 dynamically, position-
#                      independent where the compiler's own links are.
#   missing-all        No static C or C++ library (no-static-compiler stands in
#                      for such a toolchain): AUTO says why at configure time,
#                      naming the log that holds the linker's error, and the
#                      developer build, tests and benchmarks on, configures and
#                      builds the programs that are linked as range3 is; range3
#                      and the C program it is timed against are dynamic and
#                      work. (The test programs are linked as any program is,
#                      and take long to build.)
#   missing-libstdc++  The same with libc.a but no libstdc++.a: the C program,
#                      which could be static, follows range3.
#   missing-c          Only the C compiler cannot link statically: range3
#                      follows the C program, so that the two are timed alike.
#   settings           ON and its other spellings stop with the reason; OFF and
#                      its other spellings do not try; other values are refused.
#   flags-change       A tree that links statically is configured again with a
#                      sanitizer in its configuration's flags, which cannot link
#                      statically: the check runs again, and the build is
#                      dynamic and works.
#   per-config         A multi-config tree (Ninja Multi-Config) whose Debug
#                      configuration has a sanitizer: Debug links dynamically,
#                      saying so for Debug alone, and Release statically.
#   no-gtest           Without GoogleTest, configure says in one message what
#                      is missing, where it comes from, and how to do without.

set(ENV{RANGE3_REAL_CC} "${CC}")
set(ENV{RANGE3_REAL_CXX} "${CXX}")
if(MULTI_CONFIG)
  set(config_dir "/${CONFIG}")
  set(config_option "-DCMAKE_CONFIGURATION_TYPES=${CONFIG}")
  set(where "in the ${CONFIG} configuration, ")
else()
  set(config_dir "")
  set(config_option "-DCMAKE_BUILD_TYPE=${CONFIG}")
  set(where "")
endif()
if(CXX_STANDARD)
  list(APPEND config_option "-DCMAKE_CXX_STANDARD=${CXX_STANDARD}")
endif()
if(CMAKE_VERSION VERSION_LESS 3.26)
  set(log "${WORK_DIR}/CMakeFiles/CMakeError.log")
else()
  set(log "${WORK_DIR}/CMakeFiles/CMakeConfigureLog.yaml")
endif()
set(fallback "Linking range3 dynamically: ${where}")
set(checked "could not be linked")
# The reason given where a static program of the language given cannot be linked.
function(reason language)
  set(reason
      "a static ${language} program could not be linked; the usual cause is that the static C and C++ libraries (libc.a and libstdc++.a) are missing, on Fedora the packages glibc-static and libstdc++-static; the linker's error is in ${log}"
      PARENT_SCOPE)
endfunction()
reason(C++)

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
# holds the text given (found) and not the other (absent). Both are compared
# as the output is, with runs of blanks made one.
function(expect what expected_status found absent)
  string(REGEX REPLACE "[ \n]+" " " found "${found}")
  string(FIND "${output}" "${found}" at)
  string(FIND "${output}" "${absent}" absent_at)
  if(NOT status STREQUAL expected_status OR at EQUAL -1 OR NOT absent_at EQUAL -1)
    message(FATAL_ERROR "${what}: status ${status}, output:\n${output}")
  endif()
endfunction()

# Sets stand_ins to the options that configure with the stand-in for each
# compiler named (cc, c++), which lacks the libraries named.
function(stand_ins missing)
  set(ENV{RANGE3_MISSING} "${missing}")
  set(bin "${WORK_DIR}-compilers")
  file(MAKE_DIRECTORY "${bin}")
  set(options "")
  foreach(compiler IN LISTS ARGN)
    file(CREATE_LINK "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/no-static-compiler" "${bin}/${compiler}"
         SYMBOLIC)
    if(compiler STREQUAL "cc")
      list(APPEND options "-DCMAKE_C_COMPILER=${bin}/cc")
    else()
      list(APPEND options "-DCMAKE_CXX_COMPILER=${bin}/c++")
    endif()
  endforeach()
  set(stand_ins "${options}" PARENT_SCOPE)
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

# Sets type to the ELF type readelf gives for the file given (EXEC, DYN).
function(elf_type file)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${READELF}" --file-header "${file}"
    OUTPUT_VARIABLE header
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT header MATCHES "Type: +([A-Z]+)")
    message(FATAL_ERROR "readelf --file-header ${file} (status ${status}):\n${header}")
  endif()
  set(type "${CMAKE_MATCH_1}" PARENT_SCOPE)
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
    -DRANGE3_STATIC=AUTO -DBUILD_TESTING=ON -DRANGE3_BENCH=ON "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")

file(REMOVE_RECURSE "${WORK_DIR}" "${WORK_DIR}-compilers")
if(CASE STREQUAL "defaults")
  stand_ins("libc.a libstdc++.a" c++)
  configure(${stand_ins} -DBUILD_TESTING=OFF)
  expect(default 0 "Generating done" "${checked}")
  build(range3)
  check_range3(dynamic)
  # The compiler's own link of a program, with no option of range3's.
  file(WRITE "${WORK_DIR}/probe.cpp" "int main() {}\n")
  execute_process(COMMAND "${CXX}" -o "${WORK_DIR}/probe" "${WORK_DIR}/probe.cpp"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CXX} could not link a program (status ${status})")
  endif()
  elf_type("${WORK_DIR}/probe")
  set(compiler_type "${type}")
  elf_type("${WORK_DIR}${config_dir}/range3")
  if(NOT type STREQUAL compiler_type)
    message(FATAL_ERROR "range3 is of ELF type ${type}, the compiler's own programs ${compiler_type}")
  endif()
elseif(CASE MATCHES "^missing-")
  if(CASE STREQUAL "missing-all")
    stand_ins("libc.a libstdc++.a" cc c++)
    set(linker_error "cannot find -lc:")
  elseif(CASE STREQUAL "missing-libstdc++")
    stand_ins("libstdc++.a" cc c++)
    set(linker_error "cannot find -lstdc++:")
  else()
    stand_ins("libc.a" cc)
    list(APPEND stand_ins "-DCMAKE_CXX_COMPILER=${CXX}")
    set(linker_error "cannot find -lc:")
    reason(C)
  endif()
  configure(${stand_ins} ${developer_build})
  expect(AUTO 0 "${fallback}${reason}" "CMake Error")
  file(READ "${log}" logged)
  string(FIND "${logged}" "${linker_error}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${linker_error}' is not in ${log}")
  endif()
  if(CASE STREQUAL "missing-c")
    build(range3)
    check_range3(dynamic)
  else()
    build(range3_startup)
    check_range3(dynamic)
    check_startup_benchmark()
  endif()
elseif(CASE STREQUAL "settings")
  stand_ins("libc.a libstdc++.a" c++)
  foreach(value IN ITEMS ON on TRUE YES Y 1)
    configure(${stand_ins} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect(${value} 1 "RANGE3_STATIC is ON, but ${where}${reason}" "${fallback}")
  endforeach()
  foreach(value IN ITEMS OFF off FALSE NO N 0)
    configure(${stand_ins} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect(${value} 0 "Generating done" "${checked}")
  endforeach()
  foreach(value IN ITEMS maybe IGNORE NOTFOUND 2 "")
    configure(${stand_ins} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect("'${value}'" 1 "RANGE3_STATIC is OFF, AUTO or ON, not '${value}'" "${checked}")
  endforeach()
elseif(CASE STREQUAL "flags-change")
  configure("-DCMAKE_CXX_COMPILER=${CXX}" -DBUILD_TESTING=OFF -DRANGE3_STATIC=AUTO)
  if(output MATCHES "${checked}")
    message("Skipped: this toolchain cannot link statically at all:\n${output}")
    return()
  endif()
  expect(static 0 "Generating done" "${checked}")
  build(range3)
  check_range3(static)
  # The configuration's own flags, where it has a name, as a multi-config tree has them.
  if(CONFIG STREQUAL "")
    set(flags_of "")
  else()
    string(TOUPPER "_${CONFIG}" flags_of)
  endif()
  set(asan -fsanitize=address)
  configure("-DCMAKE_CXX_FLAGS${flags_of}=${asan}" "-DCMAKE_EXE_LINKER_FLAGS${flags_of}=${asan}")
  expect(${asan} 0 "${fallback}${reason}" "CMake Error")
  build()
  check_range3(dynamic)
elseif(CASE STREQUAL "per-config")
  find_program(NINJA ninja)
  if(NOT NINJA)
    message("Skipped: Ninja Multi-Config needs ninja, which is not found")
    return()
  endif()
  set(asan -fsanitize=address)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "Ninja Multi-Config"
            "-DCMAKE_CONFIGURATION_TYPES=Debug;Release" "-DCMAKE_CXX_COMPILER=${CXX}"
            -DBUILD_TESTING=OFF -DRANGE3_STATIC=AUTO "-DCMAKE_CXX_FLAGS_DEBUG=-g ${asan}"
            "-DCMAKE_EXE_LINKER_FLAGS_DEBUG=${asan}"
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE status)
  string(REGEX REPLACE "[ \n]+" " " output "${out}${err}")
  if(output MATCHES "in the Release configuration")
    message("Skipped: this toolchain cannot link statically at all:\n${output}")
    return()
  endif()
  expect(per-config 0 "Linking range3 dynamically: in the Debug configuration, ${reason}"
         "CMake Error")
  foreach(config linkage IN ZIP_LISTS "Debug;Release" "dynamic;static")
    set(CONFIG ${config})
    set(config_dir "/${config}")
    build(range3)
    check_range3(${linkage})
  endforeach()
elseif(CASE STREQUAL "no-gtest")
  configure("-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_C_COMPILER=${CC}" -DBUILD_TESTING=ON
            -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
  expect(no-gtest 1 "The tests need GoogleTest, which was not found: install it (Debian and Ubuntu: libgtest-dev; Fedora: gtest-devel), or configure with -DBUILD_TESTING=OFF to build range3 alone" "${checked}")
else()
  message(FATAL_ERROR "no such case: ${CASE}")
endif()
