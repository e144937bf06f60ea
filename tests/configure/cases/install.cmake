# SPDX-License-Identifier: MIT
# The install and its test. Without install rules there is no install test;
# with an empty CMAKE_INSTALL_PREFIX it passes, as the files go under the root.
set(tree "${WORK_DIR}/tree")
set(tests ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON)
configure(output TREE "${tree}" STATUS 0 OPTIONS ${tests} -DCMAKE_SKIP_INSTALL_RULES=ON)
run_tests(printed TREE "${tree}" OPTIONS -N)
if(printed MATCHES "range3[.]install" OR NOT printed MATCHES "range3[.]prints_range")
  message(FATAL_ERROR "without install rules, the tests are not the release check alone:\n${printed}")
endif()

configure(output TREE "${tree}" STATUS 0 OPTIONS ${tests} -DCMAKE_INSTALL_PREFIX=)
build(log TREE "${tree}" TARGET range3)
run_tests(printed TREE "${tree}" OPTIONS -R "^range3[.]install$" --no-tests=error)
