# SPDX-License-Identifier: MIT
# clang++ with libc++: configure stops, saying so, where GoogleTest does not
# link, leaves out the benchmark where Google Benchmark does not link, and
# range3 alone is dynamic with OFF, static with ON (or, without the static
# libraries, fails at the link in the linker's words), and works. Skipped
# without clang++, or where it cannot link a program with libc++.
find_program(clangxx clang++ NO_CACHE)
if(NOT clangxx)
  skip_if("clang++ is not found")
endif()
set(CXX "${clangxx}")
set(CXX_ARG1 "")
set(CXX_LAUNCHER "")
links(reason -stdlib=libc++)
skip_if("${reason}")
set(tree "${WORK_DIR}/tree")
set(libcxx "-DCMAKE_CXX_COMPILER=${clangxx}" -DCMAKE_CXX_FLAGS=-stdlib=libc++
           -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ -DCMAKE_BUILD_TYPE=Release)
configure(output TREE "${tree}" STATUS 0 OPTIONS ${libcxx} -DBUILD_TESTING=OFF -DRANGE3_STATIC=OFF
          -DRANGE3_BENCH=OFF)
build(log TREE "${tree}" TARGET range3)
expect_program("${tree}/range3" dynamic)
# Google Benchmark is checked once, in the static tree.
configure(output TREE "${tree}" STATUS 0 OPTIONS ${libcxx} -DBUILD_TESTING=OFF -DRANGE3_STATIC=ON
          -DRANGE3_BENCH=ON)
if(NOT output MATCHES "range3_bench is not built") # one built for libc++
  build(log TREE "${tree}" TARGET range3_bench)
endif()
build_static(log TREE "${tree}" PROGRAM "${tree}/range3" PROBE -stdlib=libc++)

configure(output TREE "${tree}" RESULT status
          OPTIONS ${libcxx} -DBUILD_TESTING=ON -DRANGE3_STATIC=OFF -DRANGE3_BENCH=OFF)
if(status EQUAL 0) # a GoogleTest built for libc++
  build(log TREE "${tree}" TARGET range3_function_tests)
else()
  expect_text(wrong "${output}" SAYS "GoogleTest" "does not link" "range3-gtest-check.log"
              "-DBUILD_TESTING=OFF")
  if(NOT status EQUAL 1 OR NOT wrong STREQUAL "")
    message(FATAL_ERROR "with libc++, a GoogleTest that does not link${wrong}:\n${output}")
  endif()
endif()
