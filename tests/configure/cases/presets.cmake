# SPDX-License-Identifier: MIT
# The release preset: range3 alone, in Release, static, with no GoogleTest
# sought. Configured again with -DRANGE3_STATIC=OFF, as where the static
# libraries are missing, the same tree links range3 dynamically.
find_program(ninja ninja NO_CACHE)
if(NOT ninja)
  skip_if("the presets use ninja, which is not found")
endif()
links(reason -static)
skip_if("${reason}")
set(tree "${WORK_DIR}/tree")
configure(output TREE "${tree}" PRESET release STATUS 0 SAYS "Generating done"
          NOT "GoogleTest" "CMake Error" OPTIONS ${real} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
file(STRINGS "${tree}/CMakeCache.txt" build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type STREQUAL "CMAKE_BUILD_TYPE:STRING=Release")
  message(FATAL_ERROR "the release preset's tree is not Release: ${build_type}")
endif()
build(log TREE "${tree}" TARGET range3)
expect_program("${tree}/range3" static)
configure(output TREE "${tree}" PRESET release AGAIN STATUS 0
          OPTIONS ${real} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DRANGE3_STATIC=OFF)
build(log TREE "${tree}" TARGET range3)
expect_program("${tree}/range3" dynamic)
