# SPDX-License-Identifier: MIT
# A cross build, where aarch64-linux-gnu-g++ is installed. As Debian names one,
# with no emulator and ON: configure says that nothing runs, range3 links
# statically and the function tests build, and ctest does not fail, the release
# check skipped. The toolchain file with its emulator turned off, or qemu-user
# not found, says the same.
find_program(cross_cxx aarch64-linux-gnu-g++ NO_CACHE)
if(NOT cross_cxx)
  skip_if("the cross compiler aarch64-linux-gnu-g++ is not found")
endif()
if(NOT EXISTS /usr/lib/aarch64-linux-gnu/cmake/GTest)
  skip_if("GoogleTest for aarch64, Debian's libgtest-dev:arm64, is not installed")
endif()
set(tree "${WORK_DIR}/tree")
set(no_emulator "Cross-compiling with no CMAKE_CROSSCOMPILING_EMULATOR: no program is run")
configure(output TREE "${tree}" STATUS 0 SAYS "${no_emulator}" NOT "CMake Error"
          OPTIONS -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64
                  -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++ -DCMAKE_BUILD_TYPE=Release
                  -DBUILD_TESTING=ON -DRANGE3_STATIC=ON)
build(log TREE "${tree}" TARGET range3_function_tests)
build(log TREE "${tree}" TARGET range3)
expect_linkage("${tree}/range3" static)
run_tests(printed TREE "${tree}")
if(NOT printed MATCHES "range3[.]prints_range [.]+[*]+Skipped")
  message(FATAL_ERROR "the release check was not skipped:\n${printed}")
endif()

set(toolchain --toolchain "${SOURCE_DIR}/cmake/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=Release
              -DBUILD_TESTING=OFF -DRANGE3_STATIC=ON)
configure(output TREE "${tree}" STATUS 0 SAYS "${no_emulator}"
          OPTIONS ${toolchain} -DCMAKE_CROSSCOMPILING_EMULATOR=)
configure(output TREE "${tree}" STATUS 0 SAYS "${no_emulator}"
          OPTIONS ${toolchain} -DRANGE3_QEMU=range3-no-such-emulator)
