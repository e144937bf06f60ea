# SPDX-License-Identifier: MIT
# RANGE3_STATIC. ON links range3 with -static and --gc-sections, which with
# RANGE3_STRICT builds with the developers' warnings as errors; it works, and
# installs with no run path where CMAKE_INSTALL_RPATH names one, or, where the
# static libraries are missing, fails at the link in the linker's words. OFF
# links it dynamically, and installs it with that run path, not the build's.
# AUTO, in any case, stops configure saying what to use instead, as does an
# older tree's cached AUTO.
set(tree "${WORK_DIR}/tree")
set(options ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRANGE3_STRICT=ON
            "-DCMAKE_INSTALL_RPATH=${WORK_DIR}/lib" "-DCMAKE_BUILD_RPATH=${WORK_DIR}/build")
set(values ON OFF)
set(linkages static dynamic)
foreach(static linkage IN ZIP_LISTS values linkages)
  configure(output TREE "${tree}" STATUS 0 OPTIONS ${options} -DRANGE3_STATIC=${static})
  if(static)
    build_static(log TREE "${tree}" PROGRAM "${tree}/range3" LINKED linked)
  else()
    build(log TREE "${tree}" TARGET range3)
    expect_program("${tree}/range3" ${linkage})
    set(linked ON)
  endif()
  commands(compile link "${log}")
  if(NOT compile MATCHES " -Werror " OR NOT compile MATCHES " -Wconversion ")
    message(FATAL_ERROR "range3 was compiled without the developers' warnings as errors:${compile}")
  endif()
  string(FIND "${link}" " -static -Wl,--gc-sections " at)
  if((static AND at EQUAL -1) OR (NOT static AND link MATCHES " -static|--gc-sections"))
    message(FATAL_ERROR "RANGE3_STATIC=${static} linked range3 with the wrong options:${link}")
  endif()
  if(NOT linked)
    continue()
  endif()
  stage(staged TREE "${tree}")
  expect_program("${staged}/usr/local/bin/range3" ${linkage})
  runpath(installed "${staged}/usr/local/bin/range3")
  # A compiler wrapper's directories may follow the one asked for.
  if((static AND NOT installed STREQUAL "") OR (NOT static AND (NOT "${WORK_DIR}/lib" IN_LIST
     installed OR "${WORK_DIR}/build" IN_LIST installed)))
    message(FATAL_ERROR "range3 installed with RANGE3_STATIC=${static} has the run path "
                        "'${installed}'")
  endif()
endforeach()

foreach(value IN ITEMS AUTO auto)
  configure(output TREE "${tree}" STATUS 1
            SAYS "RANGE3_STATIC is ON or OFF, not '${value}': use OFF where the static C and C++
                  libraries are missing"
            OPTIONS ${options} -DRANGE3_STATIC=${value})
endforeach()

# An older tree, whose cache holds AUTO, configured again without the option: the cached AUTO
# stops it too.
configure(output TREE "${tree}" STATUS 0 OPTIONS ${options} -DRANGE3_STATIC=OFF)
file(READ "${tree}/CMakeCache.txt" cache)
string(REPLACE "RANGE3_STATIC:BOOL=OFF" "RANGE3_STATIC:STRING=AUTO" cache "${cache}")
file(WRITE "${tree}/CMakeCache.txt" "${cache}")
configure(output TREE "${tree}" AGAIN STATUS 1 SAYS "RANGE3_STATIC is ON or OFF, not 'AUTO'"
          OPTIONS ${options})
