# SPDX-License-Identifier: MIT
# The install and its test. Without install rules there is no install test;
# with an empty CMAKE_INSTALL_PREFIX it passes, as the files go under the root.
# A dynamic range3 installs with the install run path asked for, not the
# build's; a static one, which CMake cannot give one, installs with none.
links(reason -static)
skip_if("${reason}")
set(tree "${WORK_DIR}/tree")
set(tests ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DRANGE3_STATIC=OFF)
configure(output TREE "${tree}" STATUS 0 OPTIONS ${tests} -DCMAKE_SKIP_INSTALL_RULES=ON)
run_tests(printed TREE "${tree}" OPTIONS -N)
if(printed MATCHES "range3[.]install" OR NOT printed MATCHES "range3[.]prints_range")
  message(FATAL_ERROR "without install rules, the tests are not the release check alone:\n${printed}")
endif()

configure(output TREE "${tree}" STATUS 0 OPTIONS ${tests} -DCMAKE_INSTALL_PREFIX=)
build(log TREE "${tree}" TARGET range3)
run_tests(printed TREE "${tree}" OPTIONS -R "^range3[.]install$" --no-tests=error)

foreach(static IN ITEMS OFF ON)
  configure(output TREE "${tree}" STATUS 0
            OPTIONS ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRANGE3_STATIC=${static}
                    "-DCMAKE_INSTALL_RPATH=${WORK_DIR}/lib" "-DCMAKE_BUILD_RPATH=${WORK_DIR}/build")
  build(log TREE "${tree}" TARGET range3)
  stage(staged TREE "${tree}")
  runpath(installed "${staged}/usr/local/bin/range3")
  set(right FALSE)
  if(static AND installed STREQUAL "")
    set(right TRUE)
  elseif(NOT static AND "${WORK_DIR}/lib" IN_LIST installed AND NOT "${WORK_DIR}/build" IN_LIST installed)
    set(right TRUE) # a compiler wrapper's directories may follow
  endif()
  if(NOT right)
    message(FATAL_ERROR "range3 installed with RANGE3_STATIC=${static} has the run path "
                        "'${installed}'")
  endif()
endforeach()
