# SPDX-License-Identifier: MIT
# A plain configure, as distributions run it: the tests are on, so it stops
# without GoogleTest; with them off, ctest runs the release check alone, and
# range3 is dynamic, of the ELF type of the compiler's own programs, built
# with the environment's CXXFLAGS and LDFLAGS and no option of range3's but
# the language standard (C++17 does), which CMAKE_CXX_EXTENSIONS changes; its
# documents install in CMAKE_INSTALL_DOCDIR.
set(tree "${WORK_DIR}/tree")
configure(output TREE "${tree}" STATUS 1 SAYS "The tests need GoogleTest"
          OPTIONS ${real} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)

set(environment CXXFLAGS=-DFROM_THE_ENVIRONMENT LDFLAGS=-Wl,-O1)
configure(output TREE "${tree}" STATUS 0 SAYS "Generating done" ENV ${environment}
          OPTIONS ${real} -DBUILD_TESTING=OFF -DCMAKE_CXX_STANDARD=17
                  -DCMAKE_INSTALL_DOCDIR=share/doc/packaged-range3)
build(log TREE "${tree}" TARGET range3)
expect_program("${tree}/range3" dynamic)
commands(compile link "${log}")
expect_text(wrong "${compile}" SAYS " -std=c++17 " " -DFROM_THE_ENVIRONMENT ")
expect_text(wrong "${link}" SAYS " -Wl,-O1 ")
if(compile MATCHES " -W" OR link MATCHES " -static|--gc-sections| -W[^l]" OR NOT wrong STREQUAL "")
  message(FATAL_ERROR "range3 was not built as C++17 with the environment's flags and no "
                      "option of range3's:${wrong}\n${compile}\n${link}")
endif()
run_tests(printed TREE "${tree}")
if(NOT printed MATCHES "range3[.]prints_range [.]+ +Passed.*out of 1\n")
  message(FATAL_ERROR "ctest ran not the release check alone:\n${printed}")
endif()
stage(staged TREE "${tree}")
if(NOT EXISTS "${staged}/usr/local/share/doc/packaged-range3/README.md")
  message(FATAL_ERROR "range3's documents are not in CMAKE_INSTALL_DOCDIR")
endif()

# The compiler's own link: position-independent where that is its default.
execute_process(COMMAND "${READELF}" --file-header "${tree}/range3" "${WORK_DIR}/probe"
                OUTPUT_VARIABLE headers)
string(REGEX MATCHALL "Type: +[A-Z]+" types "${headers}")
list(LENGTH types count)
list(REMOVE_DUPLICATES types)
list(LENGTH types distinct)
if(NOT count EQUAL 2 OR NOT distinct EQUAL 1)
  message(FATAL_ERROR "range3 and the compiler's own program differ:\n${headers}")
endif()

# A user's choice of GNU's dialect holds.
configure(output TREE "${tree}" STATUS 0
          OPTIONS ${real} -DBUILD_TESTING=OFF -DCMAKE_CXX_EXTENSIONS=ON)
build(log TREE "${tree}" TARGET range3 OPTIONS --clean-first)
commands(compile link "${log}")
if(compile MATCHES "-std=c[+][+][0-9]+ ")
  message(FATAL_ERROR "CMAKE_CXX_EXTENSIONS=ON was not kept:\n${log}")
endif()
