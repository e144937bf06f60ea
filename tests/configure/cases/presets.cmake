# SPDX-License-Identifier: MIT
# The release preset: range3 alone, in Release, static (where the static
# libraries are missing, its link fails in the linker's words), with no
# GoogleTest sought. Configured again with -DRANGE3_STATIC=OFF, as the README
# says to do there, the same tree links range3 dynamically. The bench preset
# sets what the release preset sets, and the benchmarks.
find_program(ninja ninja NO_CACHE)
if(NOT ninja)
  skip_if("the presets use ninja, which is not found")
endif()
set(tree "${WORK_DIR}/tree")
configure(release TREE "${tree}" PRESET release STATUS 0 SAYS "Generating done"
          NOT "GoogleTest" "CMake Error" OPTIONS ${real} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
file(STRINGS "${tree}/CMakeCache.txt" build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type STREQUAL "CMAKE_BUILD_TYPE:STRING=Release")
  message(FATAL_ERROR "the release preset's tree is not Release: ${build_type}")
endif()
build_static(log TREE "${tree}" PROGRAM "${tree}/range3")
configure(output TREE "${tree}" PRESET release AGAIN STATUS 0
          OPTIONS ${real} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DRANGE3_STATIC=OFF)
build(log TREE "${tree}" TARGET range3)
expect_program("${tree}/range3" dynamic)

# What each preset sets, as configure lists it, each run of blanks one.
configure(bench TREE "${WORK_DIR}/bench" PRESET bench STATUS 0
          OPTIONS ${real} -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
foreach(preset IN ITEMS release bench)
  if(NOT ${preset} MATCHES "Preset CMake variables: (([A-Za-z0-9_]+(:[A-Z]+)?=\"[^\"]*\" )+)")
    message(FATAL_ERROR "configure with the ${preset} preset did not list its variables:\n"
                        "${${preset}}")
  endif()
  set(${preset} "${CMAKE_MATCH_1}")
endforeach()
string(REPLACE "RANGE3_BENCH=\"ON\" " "" bench_without "${bench}")
if(NOT bench_without STREQUAL release OR bench_without STREQUAL bench)
  message(FATAL_ERROR "the bench preset sets ${bench}, not the release preset's ${release} and "
                      "RANGE3_BENCH=\"ON\"")
endif()
