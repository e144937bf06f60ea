# SPDX-License-Identifier: MIT
# GoogleTest as configure finds it. Without one, or with one that does not link
# (built for the other std::string, as for another standard library), configure
# says in one message what is wrong and how to do without. One as Conan
# describes it (../conan-gtest), which links in Release alone, is checked in
# the configuration the tests build in.
set(tree "${WORK_DIR}/tree")
set(tests ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON)
configure(output TREE "${tree}" STATUS 1
          SAYS "GoogleTest" "not found" "libgtest-dev" "-DBUILD_TESTING=OFF"
          OPTIONS ${tests} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
configure(output TREE "${tree}" STATUS 1
          SAYS "GoogleTest" "does not link" "undefined reference" "range3-checks.log"
               "-DBUILD_TESTING=OFF"
          OPTIONS ${tests} -DCMAKE_CXX_FLAGS=-D_GLIBCXX_USE_CXX11_ABI=0)
configure(output TREE "${tree}" STATUS 0 SAYS "Generating done"
          OPTIONS ${tests} "-DGTest_DIR=${CMAKE_CURRENT_LIST_DIR}/../conan-gtest")
