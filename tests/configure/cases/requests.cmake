# SPDX-License-Identifier: MIT
# What the flags or the toolchain ask for. A PIE asked for in the compiler's or
# the linker's flags (-pie, -static-pie, or GCC's -fhardened where the compiler
# takes it) is linked as the toolchain links it, which configure says naming
# the request; ON stops there. A dynamic PIE keeps its rpath, and works. Position-
# independent code alone, where CMake links no PIE, is linked statically. A wrapper
# that adds an rpath to every link, as Spack's does, leaves a static range3
# working, installed too. A cross toolchain's try-compile type of
# STATIC_LIBRARY still checks a link. gold, where installed, is told as it
# fails or links.
links(reason -static)
skip_if("${reason}")
set(tree "${WORK_DIR}/tree")
set(release ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
set(compile_flags "" -static-pie "")
set(link_flags -static-pie "" -pie)
links(reason -fhardened -c)
if(reason STREQUAL "")
  list(APPEND compile_flags -fhardened)
  list(APPEND link_flags "")
endif()
foreach(compile link IN ZIP_LISTS compile_flags link_flags)
  set(flags "-DCMAKE_CXX_FLAGS=${compile}" "-DCMAKE_EXE_LINKER_FLAGS=${link}")
  configure(output TREE "${tree}" STATUS 1
            SAYS "RANGE3_STATIC is ON, but a PIE is asked for (${compile}${link})"
            OPTIONS ${release} ${flags} -DRANGE3_STATIC=ON)
  configure(output TREE "${tree}" STATUS 0
            SAYS "Linking range3 as the toolchain links it: a PIE is asked for (${compile}${link})"
            NOT "dynamically" "statically"
            OPTIONS ${release} ${flags} -DRANGE3_STATIC=AUTO "-DCMAKE_BUILD_RPATH=${WORK_DIR}/lib")
endforeach()
# The last, -pie or -fhardened: a dynamic PIE, with its rpath and no option of range3's.
build(log TREE "${tree}" TARGET range3)
expect_program("${tree}/range3" dynamic)
runpath(pie_runpath "${tree}/range3")
if(log MATCHES "--gc-sections| -static" OR NOT "${WORK_DIR}/lib" IN_LIST pie_runpath)
  message(FATAL_ERROR "the PIE has the run path '${pie_runpath}', or an option of range3's:\n${log}")
endif()

configure(output TREE "${tree}" STATUS 0 SAYS "Linking range3 statically"
          OPTIONS ${release} -DRANGE3_STATIC=AUTO -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

# Spack's wrapper adds an rpath to each link, which a static program ignores.
write_compiler(spack ADDS "-Wl,-rpath,${WORK_DIR}/spack/lib")
configure(output TREE "${tree}" STATUS 0 SAYS "Linking range3 statically"
          OPTIONS "-DCMAKE_CXX_COMPILER=${spack}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
                  -DRANGE3_STATIC=AUTO "-DCMAKE_INSTALL_RPATH=${WORK_DIR}/lib")
build(log TREE "${tree}" TARGET range3)
expect_program("${tree}/range3" static)
stage(staged TREE "${tree}")
expect_program("${staged}/usr/local/bin/range3" static)

# gold, where installed, fails where libstdc++.a's notes refer to sections that --gc-sections
# discards; configure says so in gold's words.
links(reason -fuse-ld=gold)
if(reason STREQUAL "")
  links(gold_error -fuse-ld=gold -static -Wl,--gc-sections)
  string(REGEX REPLACE "^.* here: " "" gold_error "${gold_error}")
  set(said "Linking range3 statically")
  if(gold_error)
    set(said "Linking range3 dynamically: a static program with -static -Wl,--gc-sections did not
              link and run: ${gold_error}")
  endif()
  configure(output TREE "${tree}" STATUS 0 SAYS "${said}"
            OPTIONS ${release} -DRANGE3_STATIC=AUTO -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold)
endif()

# What some cross toolchain files set: try-compiles that build libraries, and with no emulator,
# a static check that can only link, not run.
set(cross -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_SYSTEM_NAME=Linux
          -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY)
configure(output TREE "${tree}" STATUS 0 SAYS "Linking range3 statically"
          OPTIONS ${real} ${cross} -DRANGE3_STATIC=ON)
build(log TREE "${tree}" TARGET range3)
expect_program("${tree}/range3" static)
# An archiver that takes any options (true) would archive a library where no program links.
find_program(true_program true REQUIRED NO_CACHE)
write_compiler(stand_in SAYS "${missing_libraries}")
configure(output TREE "${tree}" STATUS 0
          OPTIONS "-DCMAKE_CXX_COMPILER=${stand_in}" ${cross} -DRANGE3_STATIC=AUTO
                  "-DCMAKE_AR=${true_program}" "-DCMAKE_RANLIB=${true_program}")
expect_reason(log "${output}" "${no_libraries}" HINT)
