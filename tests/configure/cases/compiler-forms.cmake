# SPDX-License-Identifier: MIT
# The cases take the compiler as CMake has it, with the arguments that follow
# it (as CXX="ccache g++" gives) and its launcher: a tree of range3 whose
# compiler is env, given as its argument a compiler that builds range3's own
# sources only through the launcher, runs two cases that build range3 with the
# compiler each way they can. CMake splits the argument at blanks, so it is a
# name that env finds on PATH, not a path, which may hold them.
find_program(env env REQUIRED NO_CACHE)
compiler_command(compiler)
shell_words(real_words ${compiler})
set(bin "${WORK_DIR}/bin")
file(WRITE "${bin}/range3-launcher" "#!/bin/sh\nRANGE3_LAUNCHED=yes exec \"$@\"\n")
file(WRITE "${bin}/range3-needs-launcher" "#!/bin/sh
case \" $* \" in
  *\"/main.cpp \"*) [ \"\${RANGE3_LAUNCHED:-}\" = yes ] || { echo \"$0: no launcher\" >&2; exit 1; } ;;
esac
exec ${real_words} \"$@\"
")
file(CHMOD "${bin}/range3-launcher" "${bin}/range3-needs-launcher"
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{PATH} "${bin}:$ENV{PATH}")
set(tree "${WORK_DIR}/tree")
configure(output TREE "${tree}" STATUS 0
          OPTIONS "-DCMAKE_CXX_COMPILER=${env}" -DCMAKE_CXX_COMPILER_ARG1=range3-needs-launcher
                  "-DCMAKE_CXX_COMPILER_LAUNCHER=${bin}/range3-launcher" -DCMAKE_BUILD_TYPE=Release
                  -DBUILD_TESTING=ON)
run_tests(printed TREE "${tree}" OPTIONS -R "^range3[.]configure[.](defaults|static)$" -j 2)
expect_text(wrong "${printed}" SAYS "100% tests passed, 0 tests failed out of 2"
            NOT "Skipped" "Not Run")
if(NOT wrong STREQUAL "")
  message(FATAL_ERROR "with env and a launcher as the compiler, ctest${wrong}:\n${printed}")
endif()
