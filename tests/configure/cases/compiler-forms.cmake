# SPDX-License-Identifier: MIT
# The cases take the compiler as CMake has it, with the arguments that follow
# it (as CXX="ccache g++" gives) and a launcher: a tree of range3 whose
# compiler is env, given this build's compiler as its argument, and env as its
# launcher too, runs two cases that use the compiler each way they can.
find_program(env env REQUIRED NO_CACHE)
compiler_command(compiler)
list(JOIN compiler " " arguments)
set(tree "${WORK_DIR}/tree")
configure(output TREE "${tree}" STATUS 0
          OPTIONS "-DCMAKE_CXX_COMPILER=${env}" "-DCMAKE_CXX_COMPILER_ARG1=${arguments}"
                  "-DCMAKE_CXX_COMPILER_LAUNCHER=${env}" -DCMAKE_BUILD_TYPE=Release
                  -DBUILD_TESTING=ON)
run_tests(printed TREE "${tree}" OPTIONS -R "^range3[.]configure[.](missing|gtest)$" -j 2)
expect_text(wrong "${printed}" SAYS "100% tests passed, 0 tests failed out of 2"
            NOT "Skipped" "Not Run")
if(NOT wrong STREQUAL "")
  message(FATAL_ERROR "with env ${arguments} as the compiler, ctest${wrong}:\n${printed}")
endif()
