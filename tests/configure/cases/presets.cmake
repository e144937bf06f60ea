# SPDX-License-Identifier: MIT
# The release preset: range3 alone, in Release, static (where the static
# libraries are missing, its link fails in the linker's words), with no
# GoogleTest sought. Configured again with -DRANGE3_STATIC=OFF, as the README
# says to do there, the same tree links range3 dynamically. The bench preset's
# tree is the release preset's, with the benchmarks.
find_program(ninja ninja NO_CACHE)
if(NOT ninja)
  skip_if("the presets use ninja, which is not found")
endif()
set(tree "${WORK_DIR}/tree")
configure(output TREE "${tree}" PRESET release STATUS 0 SAYS "Generating done"
          NOT "GoogleTest" "CMake Error" OPTIONS ${real} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
configure(output TREE "${WORK_DIR}/bench" PRESET bench STATUS 0
          OPTIONS ${real} -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
# The build type, the generator and range3's options, as each preset's tree has them.
foreach(preset IN ITEMS tree bench)
  file(STRINGS "${WORK_DIR}/${preset}/CMakeCache.txt" ${preset}_settings
       REGEX "^(CMAKE_BUILD_TYPE|CMAKE_GENERATOR|BUILD_TESTING|RANGE3_[A-Z_]+):")
  list(FILTER ${preset}_settings EXCLUDE REGEX "^RANGE3_BENCH:")
endforeach()
file(STRINGS "${WORK_DIR}/bench/CMakeCache.txt" bench_option REGEX "^RANGE3_BENCH:")
if(NOT bench_settings STREQUAL tree_settings OR NOT bench_option STREQUAL "RANGE3_BENCH:BOOL=ON")
  message(FATAL_ERROR "the bench preset's tree has ${bench_settings} ${bench_option}, not the "
                      "release preset's ${tree_settings} with RANGE3_BENCH:BOOL=ON")
endif()
file(STRINGS "${tree}/CMakeCache.txt" build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type STREQUAL "CMAKE_BUILD_TYPE:STRING=Release")
  message(FATAL_ERROR "the release preset's tree is not Release: ${build_type}")
endif()
build_static(log TREE "${tree}" PROGRAM "${tree}/range3")
configure(output TREE "${tree}" PRESET release AGAIN STATUS 0
          OPTIONS ${real} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DRANGE3_STATIC=OFF)
build(log TREE "${tree}" TARGET range3)
expect_program("${tree}/range3" dynamic)
