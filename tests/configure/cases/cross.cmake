# SPDX-License-Identifier: MIT
# A cross build, where aarch64-linux-gnu-g++ is installed. As Debian names one,
# with no emulator: configure says so, the static check links alone, the
# function tests build, and ctest does not fail, the release check skipped.
# The toolchain file with its emulator turned off, or qemu-user not found, says
# the same and links range3 statically as ON asks. An emulator that cannot
# start, or that exits with a status, is the reason given.
find_program(cross_cxx aarch64-linux-gnu-g++ NO_CACHE)
if(NOT cross_cxx)
  skip_if("the cross compiler aarch64-linux-gnu-g++ is not found")
endif()
if(NOT EXISTS /usr/lib/aarch64-linux-gnu/cmake/GTest)
  skip_if("GoogleTest for aarch64, Debian's libgtest-dev:arm64, is not installed")
endif()
set(tree "${WORK_DIR}/tree")
set(no_emulator "Cross-compiling with no CMAKE_CROSSCOMPILING_EMULATOR: no program is run")
configure(output TREE "${tree}" STATUS 0 SAYS "${no_emulator}" "Linking range3 statically"
          NOT "CMake Error"
          OPTIONS -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64
                  -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++ -DCMAKE_BUILD_TYPE=Release
                  -DBUILD_TESTING=ON -DRANGE3_STATIC=AUTO)
build(log TREE "${tree}" TARGET range3_function_tests)
build(log TREE "${tree}" TARGET range3)
expect_linkage("${tree}/range3" static)
run_tests(printed TREE "${tree}")
if(NOT printed MATCHES "range3[.]prints_range [.]+[*]+Skipped")
  message(FATAL_ERROR "the release check was not skipped:\n${printed}")
endif()

set(toolchain --toolchain "${SOURCE_DIR}/cmake/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=Release
              -DBUILD_TESTING=OFF)
configure(output TREE "${tree}" STATUS 0 SAYS "${no_emulator}" "Linking range3 statically"
          OPTIONS ${toolchain} -DRANGE3_STATIC=ON -DCMAKE_CROSSCOMPILING_EMULATOR=)
configure(output TREE "${tree}" STATUS 0 SAYS "${no_emulator}" "Linking range3 statically"
          OPTIONS ${toolchain} -DRANGE3_STATIC=ON -DRANGE3_QEMU=range3-no-such-emulator)

configure(output TREE "${tree}" STATUS 0
          OPTIONS ${toolchain} -DRANGE3_STATIC=AUTO "-DCMAKE_CROSSCOMPILING_EMULATOR=${WORK_DIR}/none")
expect_reason(log "${output}" "it linked, but did not run: ")
if(NOT output MATCHES "did not run: [Nn]o such file or directory")
  message(FATAL_ERROR "the emulator that cannot start is not the reason given:\n${output}")
endif()
find_program(false_program false REQUIRED NO_CACHE)
configure(output TREE "${tree}" STATUS 0
          OPTIONS ${toolchain} -DRANGE3_STATIC=AUTO "-DCMAKE_CROSSCOMPILING_EMULATOR=${false_program}")
expect_reason(log "${output}" "it linked, but did not run: exit status 1")
