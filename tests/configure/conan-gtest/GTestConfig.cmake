# SPDX-License-Identifier: MIT
# GoogleTest as Conan's CMakeDeps (before 2.18) describes it, on the libraries installed:
# imported targets whose every property holds only in the configuration it was made for.
find_library(conan_gtest gtest REQUIRED NO_CACHE)
find_library(conan_gtest_main gtest_main REQUIRED NO_CACHE)
find_package(Threads REQUIRED)
add_library(GTest::gtest INTERFACE IMPORTED)
set_property(TARGET GTest::gtest PROPERTY INTERFACE_LINK_LIBRARIES
             "$<$<CONFIG:Release>:${conan_gtest}>" "$<$<CONFIG:Release>:Threads::Threads>")
add_library(GTest::gtest_main INTERFACE IMPORTED)
set_property(TARGET GTest::gtest_main PROPERTY INTERFACE_LINK_LIBRARIES
             "$<$<CONFIG:Release>:${conan_gtest_main}>" "$<$<CONFIG:Release>:GTest::gtest>")
