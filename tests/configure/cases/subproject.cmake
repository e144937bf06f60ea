# SPDX-License-Identifier: MIT
# range3 in a parent's tree (the project in ../parent): its tests are off and
# not the parent's, and the parent's BUILD_TESTING is the parent's, whether the
# parent includes CTest first or last; its documents install under
# share/doc/range3; every function, macro and cache entry it defines is
# range3's by name, and it leaves the parent's CMAKE_CXX_EXTENSIONS alone. With
# RANGE3_TESTING, its release, install (into a staging prefix) and function
# tests pass there, with GoogleTest's targets the parent's own; without
# GoogleTest, configure says how to do without them.
range3_glob_pattern(source "${SOURCE_DIR}")
file(GLOB range3_files "${source}/CMakeLists.txt" "${source}/*/CMakeLists.txt"
     "${source}/cmake/*.cmake")
if(NOT "${SOURCE_DIR}/bench/CMakeLists.txt" IN_LIST range3_files)
  message(FATAL_ERROR "range3's CMake files were not found in ${SOURCE_DIR}: ${range3_files}")
endif()
foreach(file IN LISTS range3_files)
  file(STRINGS "${file}" definitions REGEX "^ *(function|macro)\\(")
  foreach(definition IN LISTS definitions)
    if(NOT definition MATCHES "^ *(function|macro)\\(range3_")
      message(FATAL_ERROR "${file} defines a name that is not range3's: ${definition}")
    endif()
  endforeach()
endforeach()

set(tree "${WORK_DIR}/tree")
set(parent SOURCE "${CMAKE_CURRENT_LIST_DIR}/../parent")
set(range3 "-DRANGE3_SOURCE_DIR=${SOURCE_DIR}" ${real} -DCMAKE_BUILD_TYPE=Release)
foreach(first IN ITEMS ON OFF)
  configure(output TREE "${tree}" STATUS 0 ${parent}
            SAYS "The parent's tests: ON" "range3's other cache entries: []"
                 "The parent's CMAKE_CXX_EXTENSIONS: []"
            NOT "GoogleTest"
            OPTIONS ${range3} -DCTEST_FIRST=${first} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
  run_tests(printed TREE "${tree}" OPTIONS -N)
  if(NOT printed MATCHES "Total Tests: 0")
    message(FATAL_ERROR "range3's tests are the parent's:\n${printed}")
  endif()
endforeach()
build(log TREE "${tree}" TARGET range3)
expect_linkage("${tree}/range3/range3" dynamic)
stage(staged TREE "${tree}")
if(NOT EXISTS "${staged}/usr/local/share/doc/range3/README.md" OR EXISTS "${staged}/usr/local/share/doc/parent")
  message(FATAL_ERROR "range3 installed its documents elsewhere than share/doc/range3")
endif()

configure(output TREE "${tree}" STATUS 1 ${parent} SAYS "-DRANGE3_TESTING=OFF"
          NOT "-DBUILD_TESTING=OFF"
          OPTIONS ${range3} -DCTEST_FIRST=ON -DRANGE3_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)

configure(output TREE "${tree}" STATUS 0 ${parent} SAYS "Generating done" "range3's other cache entries: []"
          OPTIONS "-DRANGE3_SOURCE_DIR=${SOURCE_DIR}" ${real} -DCMAKE_BUILD_TYPE= -DCTEST_FIRST=ON
                  -DRANGE3_TESTING=ON -DPARENT_GTEST=ON
                  "-DCMAKE_STAGING_PREFIX=${WORK_DIR}/prefix")
build(log TREE "${tree}" TARGET range3)
build(log TREE "${tree}" TARGET range3_function_tests)
run_tests(printed TREE "${tree}" OPTIONS --no-tests=error
          -R "^range3[.](prints_range|install)$|^(Table/KnownTripleTest|OverflowTrapTest|Oracle)")
expect_text(wrong "${printed}" SAYS "range3.prints_range" "range3.install" "KnownTripleTest"
            "OverflowTrapTest" "100% tests passed")
if(NOT wrong STREQUAL "")
  message(FATAL_ERROR "in the parent's tree, ctest${wrong}:\n${printed}")
endif()
