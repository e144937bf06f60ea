# SPDX-License-Identifier: MIT
# The install and its test. Without install rules there is no install test. It
# passes with the prefixes packagers give, an empty one (the files go under the
# root) and /, where GNUInstallDirs puts the program in usr/bin; and it leaves
# the tree's install_manifest.txt, which the uninstall reads, as the user's
# install left it.
set(tree "${WORK_DIR}/tree")
set(tests ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON)
configure(output TREE "${tree}" STATUS 0 OPTIONS ${tests} -DCMAKE_SKIP_INSTALL_RULES=ON)
run_tests(printed TREE "${tree}" OPTIONS -N)
if(printed MATCHES "range3[.]install" OR NOT printed MATCHES "range3[.]prints_range")
  message(FATAL_ERROR "without install rules, the tests are not the release check alone:\n${printed}")
endif()

foreach(prefix IN ITEMS "" / /usr)
  configure(output TREE "${tree}" STATUS 0 OPTIONS ${tests} "-DCMAKE_INSTALL_PREFIX=${prefix}")
  build(log TREE "${tree}" TARGET range3)
  run_tests(printed TREE "${tree}" OPTIONS -R "^range3[.]install$" --no-tests=error)
endforeach()

# The manifest of a real install elsewhere than the test installs, then none, each as it was
# after the install test.
set(manifest "${tree}/install_manifest.txt")
run(said "${CMAKE_COMMAND}" --install "${tree}" --prefix "${WORK_DIR}/elsewhere")
file(READ "${manifest}" installed)
run_tests(printed TREE "${tree}" OPTIONS -R "^range3[.]install$" --no-tests=error)
file(READ "${manifest}" after)
if(NOT after STREQUAL installed)
  message(FATAL_ERROR "the install test left install_manifest.txt\n${after}\nnot\n${installed}")
endif()
file(REMOVE "${manifest}")
run_tests(printed TREE "${tree}" OPTIONS -R "^range3[.]install$" --no-tests=error)
if(EXISTS "${manifest}")
  message(FATAL_ERROR "the install test left an install_manifest.txt where there was none")
endif()
