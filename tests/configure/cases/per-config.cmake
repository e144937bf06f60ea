# SPDX-License-Identifier: MIT
# A Ninja Multi-Config tree with every configuration CMake knows and one of its
# own, a sanitizer in Debug's compile flags alone, and a build rpath: configure
# names Debug alone, whose range3 is dynamic, with the rpath; every other
# configuration's is static, with --gc-sections, and works. (A sanitized
# range3 is not run: without /proc, LeakSanitizer fails at its exit.) With OFF,
# no configuration is checked.
find_program(ninja ninja NO_CACHE)
if(NOT ninja)
  skip_if("Ninja Multi-Config needs ninja, which is not found")
endif()
links(reason -static)
skip_if("${reason}")
links(reason ${asan})
skip_if("${reason}")
set(tree "${WORK_DIR}/tree")
# An option cannot hold a list through configure(); a cache script can.
set(configs Debug Release RelWithDebInfo MinSizeRel Coverage)
file(WRITE "${WORK_DIR}/cache.cmake" "set(CMAKE_CONFIGURATION_TYPES \"${configs}\" CACHE STRING \"\")\n")
configure(output TREE "${tree}" STATUS 0 GENERATOR "Ninja Multi-Config"
          SAYS "range3 dynamically: a static program with -static -Wl,--gc-sections did not
                link and run in the Debug configuration"
               "range3 statically in the Coverage configuration, with -static -Wl,--gc-sections"
          NOT "did not link and run in the Rel" "did not link and run in the Min"
              "did not link and run in the Cov"
          OPTIONS ${real} -DBUILD_TESTING=OFF -DRANGE3_STATIC=AUTO -C "${WORK_DIR}/cache.cmake"
                  "-DCMAKE_CXX_FLAGS_DEBUG=-g ${asan}" "-DCMAKE_BUILD_RPATH=${WORK_DIR}/lib")
build(log TREE "${tree}" TARGET range3 CONFIG Debug)
expect_linkage("${tree}/Debug/range3" dynamic)
runpath(debug_runpath "${tree}/Debug/range3")
if(NOT "${WORK_DIR}/lib" IN_LIST debug_runpath)
  message(FATAL_ERROR "Debug's range3 has the run path '${debug_runpath}', not the one asked for")
endif()
configure(output TREE "${WORK_DIR}/off" STATUS 0 GENERATOR "Ninja Multi-Config"
          SAYS "Generating done" NOT "Linking range3"
          OPTIONS ${real} -DBUILD_TESTING=OFF -DRANGE3_STATIC=OFF -C "${WORK_DIR}/cache.cmake")
list(REMOVE_ITEM configs Debug)
foreach(config IN LISTS configs)
  build(log TREE "${tree}" TARGET range3 CONFIG ${config})
  expect_program("${tree}/${config}/range3" static)
  if(NOT log MATCHES "--gc-sections")
    message(FATAL_ERROR "${config}'s range3 was linked without --gc-sections:\n${log}")
  endif()
endforeach()
