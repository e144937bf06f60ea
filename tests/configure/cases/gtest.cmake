# SPDX-License-Identifier: MIT
# GoogleTest as configure finds it. Without one, or with one that does not link
# (built for the other std::string, as for another standard library), configure
# says in one message what is wrong, where the compiler's output is, and how to
# do without; so too where a toolchain's try-compiles build static libraries,
# which link nothing. One as Conan describes it (../conan-gtest), which links
# in Release alone, is checked in the build type's configuration, or in
# CMAKE_TRY_COMPILE_CONFIGURATION where that is given; in Release, the process
# tests build with it, range3 with them.
set(tree "${WORK_DIR}/tree")
set(tests ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON)
configure(output TREE "${tree}" STATUS 1
          SAYS "GoogleTest" "not found" "libgtest-dev" "-DBUILD_TESTING=OFF"
          OPTIONS ${tests} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
set(log "${tree}/CMakeFiles/range3-gtest-check.log")
set(unlinkable ${tests} -DCMAKE_CXX_FLAGS=-D_GLIBCXX_USE_CXX11_ABI=0)
set(found "")
# With static libraries, CMake cannot tell the library architecture, so the GoogleTest found
# first is named.
foreach(target_type IN ITEMS EXECUTABLE STATIC_LIBRARY)
  configure(output TREE "${tree}" STATUS 1
            SAYS "GoogleTest" "does not link" "${log} has the compiler's output" "-DBUILD_TESTING=OFF"
            OPTIONS ${unlinkable} -DCMAKE_TRY_COMPILE_TARGET_TYPE=${target_type} ${found})
  file(READ "${log}" logged)
  if(NOT logged MATCHES "undefined reference")
    message(FATAL_ERROR "${log} does not hold the linker's errors:\n${logged}")
  endif()
  file(STRINGS "${tree}/CMakeCache.txt" found REGEX "^GTest_DIR:")
  string(REGEX REPLACE "^GTest_DIR:[A-Z]+=" "-DGTest_DIR=" found "${found}")
endforeach()
set(conan "-DGTest_DIR=${CMAKE_CURRENT_LIST_DIR}/../conan-gtest")
configure(output TREE "${tree}" STATUS 1 SAYS "does not link"
          OPTIONS ${real} -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON "${conan}")
configure(output TREE "${tree}" STATUS 0 SAYS "Generating done"
          OPTIONS ${real} -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON "${conan}"
                  -DCMAKE_TRY_COMPILE_CONFIGURATION=Release)
configure(output TREE "${tree}" STATUS 0 SAYS "Generating done" OPTIONS ${tests} "${conan}")
build(log TREE "${tree}" TARGET range3_process_tests)
expect_program("${tree}/range3" dynamic)
