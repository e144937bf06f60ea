# SPDX-License-Identifier: MIT
# Configures range3 in trees of its own, under WORK_DIR, to check how configure
# links it and what it says. Run by CTest with -D CASE, SOURCE_DIR, WORK_DIR,
# GENERATOR, CXX (the tree's compiler) and READELF. The cases:
#   defaults      A plain configure, with a compiler that cannot link
#                 statically: the tests are on; with them off, no check, no
#                 message, the release check alone, and range3 dynamic, of the
#                 ELF type of the compiler's own programs, linked with no
#                 option of range3's but the language standard, which
#                 CMAKE_CXX_EXTENSIONS changes; its documents install in
#                 CMAKE_INSTALL_DOCDIR.
#   presets       The release preset: range3 alone, AUTO, no GoogleTest
#                 needed. Skipped without ninja, which the presets use.
#   missing       The same compiler, with libc.a alone missing, and no Google
#                 Benchmark: a developer configure with AUTO, the tests and
#                 benchmarks on: configure says the linker's first error, that
#                 the static libraries are missing and the log that holds the
#                 rest, and that range3_bench is not built, and range3 and the
#                 program its start-up is timed against are dynamic and work.
#   settings      ON and its other spellings stop with the reason; OFF and its
#                 other spellings do not try; other values are refused. AUTO
#                 in a tree whose path holds words of errors gives the
#                 linker's, and no hint where the libraries could not be opened;
#                 the hint where lld or mold says they are missing.
#                 The first error found in a table of toolchains' outputs.
#   flags-change  A static tree, linked with --gc-sections, configured again
#                 with a sanitizer in its configuration's linker flags, then as
#                 a Debug tree with one in Debug's compile flags, which cannot
#                 link statically: the check runs again, with them, says the
#                 compiler's own error (or that the program linked and did not
#                 run), and range3 is dynamic.
#   per-config    A Ninja Multi-Config tree with every configuration CMake
#                 knows and one of its own, the sanitizer in Debug's compile
#                 flags alone, and a build rpath: configure names Debug alone,
#                 Debug's range3 is dynamic, with the rpath, and every other
#                 configuration's static and works.
#                 (A sanitized range3 is not run: without /proc, LeakSanitizer
#                 fails at its exit.)
#   requests      What the toolchain or the flags ask for: a cross toolchain's
#                 try-compile type of STATIC_LIBRARY still checks a link;
#                 -static-pie in the compiler's or the linker's flags is kept,
#                 and -pie or GCC's -fhardened (where the compiler takes it)
#                 becomes -static-pie, which a build and an install rpath
#                 leave working, installed too, as they leave the program its
#                 start-up is timed against; a sanitized
#                 static PIE links but crashes, which configure says; gold,
#                 where it is installed, is told as it fails or links.
#   cross         Where aarch64-linux-gnu-g++ is installed, a cross build as
#                 Debian names one, with no emulator: configure says so, the
#                 static check links alone, the function tests build, and ctest
#                 does not fail, the release check skipped; the toolchain file
#                 with its emulator turned off, or qemu-user not found, says the
#                 same and links range3 statically as ON asks;
#                 an emulator that cannot start is named as the reason.
#   subproject    range3 in a parent's tree: its tests are off and the parent's
#                 BUILD_TESTING is the parent's, whether the parent includes
#                 CTest first or last; the parent's link options reach the
#                 check; its documents install under share/doc/range3; it
#                 defines no cache entry, nor replaces a function, but its own;
#                 nor sets the parent's CMAKE_CXX_EXTENSIONS; a PIE asked for as
#                 CMake asks links a static PIE; with RANGE3_TESTING, its
#                 release, install (into a staging prefix) and function tests
#                 pass there, with GoogleTest's targets the parent's own.
#   no-gtest      Without GoogleTest, or with one that does not link (built for
#                 another ABI), configure says in one message what is wrong
#                 and how to do without.
#   libcxx        clang++ with libc++: configure stops, saying so, where
#                 GoogleTest does not link, leaves out the benchmark where
#                 Google Benchmark does not, and range3 alone is dynamic with
#                 OFF, static with ON, and works. Skipped without clang++, or
#                 where it cannot link a static program with libc++.
# Every case needs a compiler that links a program here (not, for one, with
# TMPDIR full); flags-change, per-config and requests one that links static
# programs, static PIEs and sanitized ones, and subproject sanitized ones and
# static PIEs; presets and per-config need ninja, and cross the cross compiler
# and libgtest-dev:arm64; where one is missing, the case says "Skipped:" and
# why, a compiler's failure in its own words.

# Each tree has the flags its case gives, not those of the environment.
foreach(variable IN ITEMS CXXFLAGS LDFLAGS CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES)
  unset(ENV{${variable}})
endforeach()
include("${SOURCE_DIR}/cmake/first-error.cmake")
# A tree built with the stand-in itself keeps the real compiler it hands on to, which
# RANGE3_REAL_CXX names when its tests run, as when it was built.
set(stand_in_program "${CMAKE_CURRENT_LIST_DIR}/no-static-compiler")
file(REAL_PATH "${stand_in_program}" stand_in_path)
file(REAL_PATH "${CXX}" cxx_path)
if(NOT cxx_path STREQUAL stand_in_path)
  set(ENV{RANGE3_REAL_CXX} "${CXX}")
endif()
set(stand_in "-DCMAKE_CXX_COMPILER=${stand_in_program}")
set(real "-DCMAKE_CXX_COMPILER=${CXX}")
set(asan -fsanitize=address)

# Configures WORK_DIR from the source tree (range3's, or a parent's) with the
# generator and options given; sets status and output (standard output and
# error, each run of blanks made one, as CMake wraps long messages).
set(source_tree "${SOURCE_DIR}")
function(configure generator)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${source_tree}" -B "${WORK_DIR}" -G "${generator}" ${ARGN}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out
    RESULT_VARIABLE result)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  set(status "${result}" PARENT_SCOPE)
  set(output "${out}" PARENT_SCOPE)
endfunction()

# Fails unless the last configure ended with the status given, and its output
# holds each text given after SAYS and none of those after NOT.
function(expect what expected_status)
  cmake_parse_arguments(PARSE_ARGV 2 text "" "" "SAYS;NOT")
  set(wrong "")
  foreach(present IN LISTS text_SAYS)
    string(REGEX REPLACE "[ \n]+" " " present "${present}")
    string(FIND "${output}" "${present}" at)
    if(at EQUAL -1)
      string(APPEND wrong " does not say '${present}';")
    endif()
  endforeach()
  foreach(absent IN LISTS text_NOT)
    string(FIND "${output}" "${absent}" at)
    if(NOT at EQUAL -1)
      string(APPEND wrong " says '${absent}';")
    endif()
  endforeach()
  if(NOT status STREQUAL expected_status)
    string(PREPEND wrong " status ${status}, not ${expected_status};")
  endif()
  if(NOT wrong STREQUAL "")
    message(FATAL_ERROR "${what}:${wrong} output:\n${output}")
  endif()
endfunction()

# Builds the target given in the configuration given, with any build options
# that follow; sets build_log.
function(build target config)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}" --config "${config}" --target "${target}"
            --verbose ${ARGN}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "building ${target} failed (status ${result}):\n${out}")
  endif()
  set(build_log "${out}" PARENT_SCOPE)
endfunction()

# Fails unless the ELF file given is linked as given: a dynamic program asks
# for a program interpreter, a static one does not, and a static PIE is, like
# a shared library, of ELF type DYN.
function(expect_elf_linkage program linkage)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${READELF}" --file-header --program-headers
            "${program}"
    OUTPUT_VARIABLE headers
    RESULT_VARIABLE result)
  set(linked static)
  if(headers MATCHES "Requesting program interpreter")
    set(linked dynamic)
  elseif(headers MATCHES "Type: +DYN")
    set(linked static-pie)
  endif()
  if(NOT result EQUAL 0 OR NOT linked STREQUAL linkage)
    message(FATAL_ERROR "${program} should be linked ${linkage}, not ${linked} (readelf status "
                        "${result}):\n${headers}")
  endif()
endfunction()

# Fails unless the program given prints its line and is linked as given.
function(expect_working_program program linkage)
  set(PROGRAM "${program}")
  set(RUNS_HERE ON)
  include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_program.cmake")
  expect_elf_linkage("${program}" ${linkage})
endfunction()

# Links WORK_DIR-probe from the program the static check links, with the
# compiler CXX names and the options given; sets probe_status, and
# probe_error to the toolchain's first error.
function(link_probe)
  execute_process(COMMAND "${CXX}" ${ARGN} -o "${WORK_DIR}-probe"
                          "${SOURCE_DIR}/cmake/static-check.cpp"
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
  range3_first_error(first "${out}")
  set(probe_status "${result}" PARENT_SCOPE)
  set(probe_error "${first}" PARENT_SCOPE)
endfunction()

# Sets skipped, saying "Skipped:" and why in the toolchain's words, where the
# compiler cannot link a program here, or cannot with each of the options given.
function(skip_unless_links)
  foreach(options IN ITEMS "" ${ARGN})
    link_probe(${options})
    if(NOT probe_status EQUAL 0)
      set(with "")
      if(NOT options STREQUAL "")
        set(with " with ${options}")
      endif()
      message("Skipped: ${CXX} cannot link a program${with} here: ${probe_error}")
      set(skipped TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Fails unless the first error range3_first_error finds in the output given,
# where /usr/bin/c++ is the compiler and /tmp/failed the tree, is the line given.
function(expect_first_error output expected)
  set(CMAKE_CXX_COMPILER /usr/bin/c++)
  set(CMAKE_BINARY_DIR /tmp/failed)
  range3_first_error(first "${output}")
  if(NOT first STREQUAL expected)
    message(FATAL_ERROR "the first error of\n${output}\nis '${first}', not '${expected}'")
  endif()
endfunction()

# Fails unless the last build linked range3 with --gc-sections.
function(expect_gc_sections)
  if(NOT build_log MATCHES "--gc-sections")
    message(FATAL_ERROR "range3 was linked without --gc-sections:\n${build_log}")
  endif()
endfunction()

# Fails unless the last configure said, in one line, that range3 links
# dynamically and why: the first error, where the toolchain's output is, and
# the hint on static libraries where they are missing, and only there; sets
# logged to what that log holds.
function(expect_dynamic what expected_status first_error)
  set(hint NOT)
  if(first_error MATCHES "cannot find -l(c|stdc[+][+])(: No such file or directory)?$")
    set(hint SAYS)
  endif()
  expect("${what}" ${expected_status} SAYS "${first_error}" "the toolchain's output is in"
         ${hint} "glibc-static")
  # The log's path may hold blanks; the next message starts with " -- ".
  if(NOT output MATCHES "output is in (([^ ]| [^-])+range3-checks[.]log)")
    message(FATAL_ERROR "${what}: no log named:\n${output}")
  endif()
  file(READ "${CMAKE_MATCH_1}" logged)
  string(FIND "${logged}" "${first_error}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: ${CMAKE_MATCH_1} does not hold '${first_error}':\n${logged}")
  endif()
  set(logged "${logged}" PARENT_SCOPE)
endfunction()

# Installs WORK_DIR into WORK_DIR-staging; sets installed to what it said.
function(stage)
  file(REMOVE_RECURSE "${WORK_DIR}-staging")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${WORK_DIR}-staging"
                          "${CMAKE_COMMAND}" --install "${WORK_DIR}" --config Release
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (status ${result}):\n${out}")
  endif()
  set(installed "${out}" PARENT_SCOPE)
endfunction()

# Runs ctest in WORK_DIR with the options that follow; fails unless it passes
# and what it printed matches the regular expression given.
function(run_tests expected)
  execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${WORK_DIR}" -C Release
                          --output-on-failure ${ARGN}
                  OUTPUT_VARIABLE tested ERROR_VARIABLE tested RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT tested MATCHES "${expected}")
    message(FATAL_ERROR "ctest ${ARGN} in ${WORK_DIR} (status ${result}) did not print "
                        "'${expected}':\n${tested}")
  endif()
endfunction()

# What the stand-in's linker says first.
set(no_libraries "cannot find -lstdc++: No such file or directory")

foreach(suffix IN ITEMS "" -probe -parent -staging -prefix -cache.cmake)
  file(REMOVE_RECURSE "${WORK_DIR}${suffix}")
endforeach()
file(MAKE_DIRECTORY "${WORK_DIR}") # where the probe goes, beside it
set(needed "") # options the case's programs link with, beyond none
if(CASE MATCHES "^(flags-change|per-config|requests)$")
  set(needed -static -static-pie ${asan})
elseif(CASE STREQUAL "subproject")
  set(needed ${asan} -static-pie)
endif()
skip_unless_links(${needed})
find_program(NINJA ninja)
if(CASE MATCHES "^(presets|per-config)$" AND NOT NINJA)
  message("Skipped: the presets and Ninja Multi-Config need ninja, which is not found")
  set(skipped TRUE)
endif()
if(skipped)
  return()
endif()
if(CASE STREQUAL "defaults")
  # The tests are on by default: without GoogleTest, configure stops for it.
  configure("${GENERATOR}" ${stand_in} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
  expect(default 1 SAYS "The tests need GoogleTest")
  configure("${GENERATOR}" -DBUILD_TESTING=OFF
            -DCMAKE_INSTALL_DOCDIR=share/doc/packaged-range3)
  expect(default 0 SAYS "Generating done" NOT "range3 dynamically" "range3 statically")
  build(range3 "")
  expect_working_program("${WORK_DIR}/range3" dynamic)
  # The release check alone, which needs nothing but CTest.
  run_tests("range3[.]prints_range [.]+ +Passed")
  if(build_log MATCHES " -static|--gc-sections| -W[^l]"
     OR NOT build_log MATCHES "-std=c[+][+][0-9]+ ")
    message(FATAL_ERROR "range3 was linked with an option of its own:\n${build_log}")
  endif()
  stage()
  if(NOT EXISTS "${WORK_DIR}-staging/usr/local/share/doc/packaged-range3/README.md")
    message(FATAL_ERROR "range3's documents are not in CMAKE_INSTALL_DOCDIR:\n${installed}")
  endif()
  # The compiler's own link: position-independent where that is its default.
  link_probe()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${READELF}" --file-header
                          "${WORK_DIR}/range3" "${WORK_DIR}-probe" OUTPUT_VARIABLE headers)
  string(REGEX MATCHALL "Type: +[A-Z]+" types "${headers}")
  list(LENGTH types count)
  list(REMOVE_DUPLICATES types)
  list(LENGTH types distinct)
  if(NOT probe_status EQUAL 0 OR NOT count EQUAL 2 OR NOT distinct EQUAL 1)
    message(FATAL_ERROR "range3 and the compiler's own program differ:\n${headers}")
  endif()
  # A user's choice of GNU's dialect holds.
  configure("${GENERATOR}" -DCMAKE_CXX_EXTENSIONS=ON)
  build(range3 "" --clean-first) # an unchanged command would not be run again
  if(build_log MATCHES "-std=c[+][+][0-9]+ ")
    message(FATAL_ERROR "CMAKE_CXX_EXTENSIONS=ON was not kept:\n${build_log}")
  endif()
elseif(CASE STREQUAL "presets")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" --preset release -B "${WORK_DIR}" ${stand_in}
            -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  expect_dynamic(release 0 "${no_libraries}")
  expect(release 0 SAYS "Generating done" NOT "GoogleTest" "CMake Error")
  file(STRINGS "${WORK_DIR}/CMakeCache.txt" build_type REGEX "^CMAKE_BUILD_TYPE:")
  if(NOT build_type STREQUAL "CMAKE_BUILD_TYPE:STRING=Release")
    message(FATAL_ERROR "the release preset's tree is not Release: ${build_type}")
  endif()
elseif(CASE STREQUAL "missing")
  set(ENV{RANGE3_STAND_IN_SAYS} "/usr/bin/ld: cannot find -lc: No such file or directory")
  configure("${GENERATOR}" ${stand_in} -DRANGE3_STATIC=AUTO -DBUILD_TESTING=ON -DRANGE3_BENCH=ON
            -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
  expect_dynamic(AUTO 0 "cannot find -lc: No such file or directory")
  expect(AUTO 0 SAYS "range3 dynamically"
         "range3_bench is not built, for Google Benchmark: not found" NOT "CMake Error")
  build(range3 "")
  expect_working_program("${WORK_DIR}/range3" dynamic)
  build(range3_startup_baseline "")
  expect_working_program("${WORK_DIR}/bench/range3_startup_baseline" dynamic)
elseif(CASE STREQUAL "settings")
  # The first error: ahead of the driver's summary, the last line where none
  # says it is one, and never the compiler's command or a word of the tree's
  # path, as Ninja, or Make (CMake 4's after the output), prints them.
  set(summary "collect2: error: ld returned 1 exit status\n")
  expect_first_error("x.cpp:1:1: error: one\nx.cpp:2:1: error: two\n${summary}"
                     "x.cpp:1:1: error: one")
  expect_first_error("/usr/bin/ld: warning: w\n/usr/bin/ld: out of file descriptors\n\n"
                     "/usr/bin/ld: out of file descriptors")
  string(CONCAT ninja "Change Dir: /tmp/failed/s\n\nRun Build Command(s):/usr/bin/ninja p\n"
         "FAILED: p\n: && /usr/bin/c++ -L/opt/failed -static x.o -o p && :\n"
         "/usr/bin/ld: cannot find -lc\n${summary}ninja: build stopped: subcommand failed.\n")
  expect_first_error("${ninja}" "/usr/bin/ld: cannot find -lc")
  set(asan_error "c++: error: cannot specify -static with -fsanitize=address")
  string(CONCAT make "Change Dir: '/tmp/failed/s'\ngmake[1]: Entering directory '/tmp/failed/s'\n"
         "/usr/bin/c++ -o x.o -c /tmp/failed/s/x.cpp\n${asan_error}\n"
         "/usr/bin/c++ -L/opt/failed -static -fsanitize=address x.o -o p\n"
         "gmake[1]: *** [build.make:102: p] Error 1\ngmake[1]: Leaving directory '/tmp/failed/s'\n")
  expect_first_error("${make}" "${asan_error}")
  foreach(line IN ITEMS "/tmp/failed/s/x.cpp:9:1: fatal error: error closing /tmp/x.s"
                        "/usr/bin/c++: fatal error: no input files"
                        "mold: fatal: library not found: c"
                        "/usr/bin/ld: x.o: relocation can not be used; recompile"
                        "/usr/bin/ld: failed to set dynamic section sizes: bad value")
    expect_first_error("/usr/bin/ld: warning: w\n${line}\n${summary}" "${line}")
  endforeach()
  foreach(value IN ITEMS ON on TRUE YES Y 1)
    configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect_dynamic(${value} 1 "${no_libraries}")
    expect(${value} 1 SAYS "RANGE3_STATIC is ON" NOT "dynamically")
  endforeach()
  foreach(value IN ITEMS OFF off FALSE NO N 0)
    configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect(${value} 0 SAYS "Generating done" NOT "range3 dynamically" "range3 statically")
  endforeach()
  foreach(value IN ITEMS maybe IGNORE NOTFOUND 2 "")
    configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF "-DRANGE3_STATIC=${value}")
    expect("'${value}'" 1 SAYS "RANGE3_STATIC is OFF, AUTO or ON, not '${value}'"
           NOT "did not link")
  endforeach()
  # The linker's words, not those of the tree's path, which CMake prints ahead of them; the
  # hint on static libraries only where they are missing, not where they cannot be opened.
  set(ENV{RANGE3_STAND_IN_SAYS} "/usr/bin/ld: cannot find -lstdc++: Too many open files")
  set(WORK_DIR "${WORK_DIR}/cannot failed error:")
  configure("${GENERATOR}" ${stand_in} -DBUILD_TESTING=OFF -DRANGE3_STATIC=AUTO)
  expect_dynamic(AUTO 0 "cannot find -lstdc++: Too many open files")
  # Other linkers' words for a missing library get the hint too.
  foreach(said IN ITEMS "ld.lld: error: unable to find library -lc"
                        "mold: fatal: library not found: stdc++")
    set(ENV{RANGE3_STAND_IN_SAYS} "${said}")
    configure("${GENERATOR}")
    expect("${said}" 0 SAYS "${said} (on Fedora, install glibc-static")
  endforeach()
elseif(CASE STREQUAL "flags-change")
  configure("${GENERATOR}" ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
            -DRANGE3_STATIC=AUTO -DRANGE3_STRICT=ON)
  expect(static 0 SAYS "Linking range3 statically, with -static -Wl,--gc-sections")
  build(range3 Release)
  expect_working_program("${WORK_DIR}/range3" static)
  expect_gc_sections()
  if(NOT build_log MATCHES " -Werror " OR NOT build_log MATCHES " -Wconversion ")
    message(FATAL_ERROR "RANGE3_STRICT=ON did not make the warnings errors:\n${build_log}")
  endif()
  # A library that the link of every program takes, and that has no static archive.
  configure("${GENERATOR}" -DCMAKE_CXX_STANDARD_LIBRARIES=-lgcc_s)
  expect_dynamic(standard-libraries 0 "cannot find -lgcc_s")
  # What the compiler says of a static link with a sanitizer.
  link_probe(-static ${asan})
  set(sanitized_error "${probe_error}")
  if(probe_status EQUAL 0)
    set(sanitized_error "it linked, but did not run")
  endif()
  configure("${GENERATOR}" -DCMAKE_CXX_STANDARD_LIBRARIES=
            "-DCMAKE_EXE_LINKER_FLAGS_RELEASE=${asan}")
  expect_dynamic(${asan} 0 "${sanitized_error}")
  build(range3 Release)
  expect_elf_linkage("${WORK_DIR}/range3" dynamic)
  # The configuration checked is the tree's own.
  configure("${GENERATOR}" -DCMAKE_EXE_LINKER_FLAGS_RELEASE= -DCMAKE_BUILD_TYPE=Debug
            "-DCMAKE_CXX_FLAGS_DEBUG=-g ${asan}")
  expect_dynamic(Debug-${asan} 0 "${sanitized_error}")
  build(range3 Debug)
  expect_elf_linkage("${WORK_DIR}/range3" dynamic)
  # The log holds this configure's failure, not those before it.
  string(REGEX MATCHALL "(^|\n)failure: " failures "${logged}")
  list(LENGTH failures count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "range3-checks.log holds ${count} failures, not 1:\n${logged}")
  endif()
elseif(CASE STREQUAL "per-config")
  # configure() cannot pass on an argument that holds a list; a cache script can.
  set(configs Debug Release RelWithDebInfo MinSizeRel Coverage)
  file(WRITE "${WORK_DIR}-cache.cmake"
       "set(CMAKE_CONFIGURATION_TYPES \"${configs}\" CACHE STRING \"\")\n")
  configure("Ninja Multi-Config" ${real} -DBUILD_TESTING=OFF -DRANGE3_STATIC=AUTO
            -C "${WORK_DIR}-cache.cmake" "-DCMAKE_CXX_FLAGS_DEBUG=-g ${asan}"
            "-DCMAKE_BUILD_RPATH=${WORK_DIR}-lib")
  expect(per-config 0 SAYS "range3 dynamically: a static program with -static
         -Wl,--gc-sections did not link and run in the Debug configuration"
         "range3 statically in the Coverage configuration, with -static -Wl,--gc-sections"
         NOT "did not link and run in the Rel" "did not link and run in the Min"
         "did not link and run in the Cov")
  build(range3 Debug)
  expect_elf_linkage("${WORK_DIR}/Debug/range3" dynamic)
  # The dynamic configuration keeps the rpath that the static ones drop.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${READELF}" --dynamic
                          "${WORK_DIR}/Debug/range3" OUTPUT_VARIABLE dynamic)
  string(FIND "${dynamic}" "runpath: [${WORK_DIR}-lib" at) # CMake may pad it
  if(at EQUAL -1)
    message(FATAL_ERROR "Debug's range3 has not the rpath asked for:\n${dynamic}")
  endif()
  list(REMOVE_ITEM configs Debug)
  foreach(config IN LISTS configs)
    build(range3 ${config})
    expect_working_program("${WORK_DIR}/${config}/range3" static)
    expect_gc_sections()
  endforeach()
elseif(CASE STREQUAL "requests")
  # Each compiler's and linker's flags that ask for a static PIE or a PIE, with
  # a build and an install rpath, which a static PIE given one crashes on.
  set(requests "|-static-pie" "-static-pie|" "|-pie")
  link_probe(-fhardened -c)
  if(probe_status EQUAL 0)
    list(APPEND requests "-fhardened|")
  endif()
  foreach(request IN LISTS requests)
    string(REGEX MATCH "^(.*)[|](.*)$" flags "${request}")
    configure("${GENERATOR}" ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
              -DRANGE3_STATIC=AUTO "-DCMAKE_INSTALL_RPATH=${WORK_DIR}-lib"
              "-DCMAKE_BUILD_RPATH=${WORK_DIR}-lib" "-DCMAKE_CXX_FLAGS=${CMAKE_MATCH_1}"
              "-DCMAKE_EXE_LINKER_FLAGS=${CMAKE_MATCH_2}")
    expect(${request} 0 SAYS "Linking range3 statically, with -static-pie -Wl,--gc-sections"
           NOT "dynamically")
    if(NOT request MATCHES "static-pie") # one asked for is linked as these are
      build(range3 Release)
      expect_working_program("${WORK_DIR}/range3" static-pie)
      expect_gc_sections()
    endif()
  endforeach()
  stage()
  expect_working_program("${WORK_DIR}-staging/usr/local/bin/range3" static-pie)
  # The program range3's start-up is timed against is linked as range3 is; the
  # function benchmark is not needed.
  configure("${GENERATOR}" -DRANGE3_BENCH=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
  build(range3_startup_baseline Release)
  expect_working_program("${WORK_DIR}/bench/range3_startup_baseline" static-pie)
  # A sanitized static PIE links, but crashes: the check runs what it links.
  configure("${GENERATOR}" -DCMAKE_CXX_FLAGS= -DCMAKE_EXE_LINKER_FLAGS=-pie
            "-DCMAKE_CXX_FLAGS_RELEASE=-O2 ${asan}")
  expect_dynamic(-pie-${asan} 0 "it linked, but did not run")
  build(range3 Release)
  expect_elf_linkage("${WORK_DIR}/range3" dynamic)
  # gold, where installed, fails where libstdc++.a's notes refer to sections
  # that --gc-sections discards; configure says so in gold's words.
  link_probe(-fuse-ld=gold)
  if(probe_status EQUAL 0)
    link_probe(-fuse-ld=gold -static -Wl,--gc-sections)
    configure("${GENERATOR}" -UCMAKE_CXX_FLAGS_RELEASE -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold)
    if(probe_status EQUAL 0)
      expect(gold 0 SAYS "Linking range3 statically")
    else()
      expect_dynamic(gold 0 "${probe_error}")
    endif()
  endif()
  # What some cross toolchain files set: try-compiles that build libraries, and with no
  # emulator, a static check that can only link, not run. A tree is cross or not for good.
  set(cross -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_SYSTEM_NAME=Linux
            -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY)
  file(REMOVE_RECURSE "${WORK_DIR}")
  configure("${GENERATOR}" ${real} ${cross} -DRANGE3_STATIC=ON)
  expect(STATIC_LIBRARY 0 SAYS "Linking range3 statically")
  build(range3 Release)
  expect_working_program("${WORK_DIR}/range3" static)
  # An archiver that takes any options (true) would archive a library where no program links.
  find_program(true_program true REQUIRED)
  file(REMOVE_RECURSE "${WORK_DIR}")
  configure("${GENERATOR}" ${stand_in} ${cross} -DRANGE3_STATIC=AUTO
            "-DCMAKE_AR=${true_program}" "-DCMAKE_RANLIB=${true_program}")
  expect_dynamic(STATIC_LIBRARY-stand-in 0 "${no_libraries}")
elseif(CASE STREQUAL "cross")
  find_program(cross_cxx aarch64-linux-gnu-g++)
  if(NOT cross_cxx)
    message("Skipped: the cross compiler aarch64-linux-gnu-g++ is not found")
    return()
  endif()
  if(NOT EXISTS /usr/lib/aarch64-linux-gnu/cmake/GTest)
    message("Skipped: GoogleTest for aarch64, Debian's libgtest-dev:arm64, is not installed")
    return()
  endif()
  set(no_emulator "Cross-compiling with no CMAKE_CROSSCOMPILING_EMULATOR: no program is run")
  # As Debian cross-builds: the system and compiler named, the tests on.
  configure("${GENERATOR}" -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64
            -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++ -DRANGE3_STATIC=AUTO)
  expect(debian-cross 0 SAYS "${no_emulator}" "Linking range3 statically" NOT "CMake Error")
  build(range3_function_tests "")
  build(range3 "")
  expect_elf_linkage("${WORK_DIR}/range3" static)
  run_tests("range3[.]prints_range [.]+[*]+Skipped")
  # The toolchain file, its emulator turned off, then not found, links range3
  # statically as asked.
  file(REMOVE_RECURSE "${WORK_DIR}")
  configure("${GENERATOR}" --toolchain "${SOURCE_DIR}/cmake/aarch64-linux-gnu.cmake"
            -DCMAKE_BUILD_TYPE=Release -DRANGE3_STATIC=ON -DBUILD_TESTING=OFF
            -DCMAKE_CROSSCOMPILING_EMULATOR=)
  expect(emulator-off 0 SAYS "${no_emulator}" "Linking range3 statically")
  configure("${GENERATOR}" -UCMAKE_CROSSCOMPILING_EMULATOR -DRANGE3_QEMU=range3-no-such-emulator)
  expect(no-qemu 0 SAYS "${no_emulator}" "Linking range3 statically")
  # An emulator that cannot be started is the reason given.
  configure("${GENERATOR}" -DRANGE3_STATIC=AUTO "-DCMAKE_CROSSCOMPILING_EMULATOR=${WORK_DIR}-none")
  expect_dynamic(no-such-emulator 0 "it linked, but did not run: ")
  if(NOT output MATCHES "did not run: [Nn]o such file or directory")
    message(FATAL_ERROR "the emulator that cannot start is not the reason given:\n${output}")
  endif()
elseif(CASE STREQUAL "subproject")
  # A parent that has documents, link options and functions of its own, and
  # includes CTest before range3 or after it, whose GoogleTest cannot be found;
  # then one that asks for range3's tests, and builds GoogleTest where it can.
  file(WRITE "${WORK_DIR}-parent/CMakeLists.txt" "
    cmake_minimum_required(VERSION 3.25)
    project(parent LANGUAGES CXX)
    include(GNUInstallDirs)
    add_link_options(\${PARENT_LINK_OPTIONS})
    if(PARENT_PIE)
      include(CheckPIESupported)
      check_pie_supported()
    endif()
    # GoogleTest's targets as the parent's own: static libraries it builds, as
    # add_subdirectory of /usr/src/googletest makes them, which no try-compile
    # can link; here empty, on the libraries installed, to save building them.
    if(PARENT_GTEST)
      find_library(parent_gtest gtest REQUIRED)
      find_library(parent_gtest_main gtest_main REQUIRED)
      find_package(Threads REQUIRED)
      file(WRITE \${CMAKE_BINARY_DIR}/empty.cpp \"\")
      add_library(gtest STATIC \${CMAKE_BINARY_DIR}/empty.cpp)
      target_link_libraries(gtest PUBLIC \${parent_gtest} Threads::Threads)
      add_library(gtest_main STATIC \${CMAKE_BINARY_DIR}/empty.cpp)
      target_link_libraries(gtest_main PUBLIC \${parent_gtest_main} gtest)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
    if(CTEST_FIRST)
      include(CTest)
    endif()
    foreach(name IN ITEMS check_links check_static_link link_statically first_error add_gtest)
      cmake_language(EVAL CODE \"function(\${name})
        message(STATUS [[The parent's \${name}]])
      endfunction()\")
    endforeach()
    get_cmake_property(before CACHE_VARIABLES)
    add_subdirectory([[${SOURCE_DIR}]] range3)
    get_cmake_property(after CACHE_VARIABLES)
    list(REMOVE_ITEM after \${before})
    list(FILTER after EXCLUDE REGEX \"^(RANGE3_|range3_|CMAKE_|GTest_)\")
    message(STATUS \"range3's other cache entries: [\${after}]\")
    message(STATUS \"The parent's CMAKE_CXX_EXTENSIONS: [\${CMAKE_CXX_EXTENSIONS}]\")
    foreach(name IN ITEMS check_links check_static_link link_statically first_error add_gtest)
      cmake_language(CALL \${name})
    endforeach()
    if(NOT CTEST_FIRST)
      include(CTest)
    endif()
    message(STATUS \"The parent's tests: \${BUILD_TESTING}\")\n")
  set(source_tree "${WORK_DIR}-parent")
  # The parent's link options reach the check: a sanitizer, then a static PIE.
  foreach(first IN ITEMS ON OFF)
    file(REMOVE_RECURSE "${WORK_DIR}")
    configure("${GENERATOR}" ${real} -DCMAKE_BUILD_TYPE=Release -DCTEST_FIRST=${first}
              -DRANGE3_STATIC=AUTO -DPARENT_LINK_OPTIONS=${asan}
              -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
    expect("CTest first ${first}" 0 SAYS "The parent's tests: ON" "range3 dynamically"
           "range3's other cache entries: []" "The parent's check_links"
           "The parent's check_static_link" "The parent's link_statically"
           "The parent's first_error" "The parent's add_gtest"
           "The parent's CMAKE_CXX_EXTENSIONS: []" NOT "GoogleTest")
  endforeach()
  build(range3 Release)
  expect_elf_linkage("${WORK_DIR}/range3/range3" dynamic)
  stage()
  if(NOT installed MATCHES "share/doc/range3/README.md" OR installed MATCHES "doc/parent")
    message(FATAL_ERROR "range3 installed its documents elsewhere:\n${installed}")
  endif()
  # A static PIE, asked for by the parent's link options, or as CMake asks for a PIE.
  foreach(request IN ITEMS "-DPARENT_LINK_OPTIONS=-static-pie;-DPARENT_PIE=OFF"
                           "-DPARENT_LINK_OPTIONS=;-DPARENT_PIE=ON")
    configure("${GENERATOR}" ${request} -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
    expect("${request}" 0 SAYS "Linking range3 statically, with -static-pie -Wl,--gc-sections"
           NOT "dynamically")
    build(range3 Release)
    expect_working_program("${WORK_DIR}/range3/range3" static-pie)
    expect_gc_sections()
  endforeach()
  # Its tests asked for, in a parent's tree that has GoogleTest's targets.
  file(REMOVE_RECURSE "${WORK_DIR}")
  configure("${GENERATOR}" ${real} -DCMAKE_BUILD_TYPE= -DCTEST_FIRST=ON -DRANGE3_TESTING=ON
            -DPARENT_GTEST=ON "-DCMAKE_STAGING_PREFIX=${WORK_DIR}-prefix")
  expect(RANGE3_TESTING 0 SAYS "Generating done" "range3's other cache entries: []")
  build(range3 "")
  build(range3_function_tests "")
  # The release check, the install's and the 16 function tests.
  run_tests("100% tests passed, 0 tests failed out of 18"
            -R "^range3[.](prints_range|install)$|^(Table/KnownTripleTest|OverflowTrapTest|Oracle)")
elseif(CASE STREQUAL "no-gtest")
  configure("${GENERATOR}" ${real} -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
  expect(no-gtest 1 SAYS "GoogleTest" "not found" "libgtest-dev" "-DBUILD_TESTING=OFF")
  # GoogleTest built for the other std::string, as for another standard library.
  configure("${GENERATOR}" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=OFF
            -DCMAKE_CXX_FLAGS=-D_GLIBCXX_USE_CXX11_ABI=0)
  expect(unlinkable-gtest 1 SAYS "GoogleTest" "does not link" "undefined reference"
         "range3-checks.log" "-DBUILD_TESTING=OFF")
elseif(CASE STREQUAL "libcxx")
  find_program(CLANGXX clang++)
  if(NOT CLANGXX)
    message("Skipped: clang++ is not found")
    return()
  endif()
  set(CXX "${CLANGXX}")
  link_probe(-stdlib=libc++ -static)
  if(NOT probe_status EQUAL 0)
    message("Skipped: clang++ cannot link a static program with libc++ here: ${probe_error}")
    return()
  endif()
  set(libcxx "-DCMAKE_CXX_COMPILER=${CLANGXX}" -DCMAKE_CXX_FLAGS=-stdlib=libc++
             -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++)
  configure("${GENERATOR}" ${libcxx} -DBUILD_TESTING=ON)
  if(status STREQUAL "0") # a GoogleTest built for libc++
    build(range3_function_tests "")
  else()
    expect(libcxx-gtest 1 SAYS "GoogleTest" "does not link" "range3-checks.log"
           "-DBUILD_TESTING=OFF")
  endif()
  # The benchmarks once: Google Benchmark is checked at each configure.
  set(statics OFF ON)
  set(benches ON OFF)
  foreach(static bench IN ZIP_LISTS statics benches)
    configure("${GENERATOR}" ${libcxx} -DBUILD_TESTING=OFF -DRANGE3_STATIC=${static}
              -DRANGE3_BENCH=${bench})
    expect(libcxx-${static} 0 SAYS "Generating done")
    if(bench AND NOT output MATCHES "range3_bench is not built") # one built for libc++
      build(range3_bench "")
    endif()
    build(range3 "")
    if(static)
      expect_working_program("${WORK_DIR}/range3" static)
    else()
      expect_working_program("${WORK_DIR}/range3" dynamic)
    endif()
  endforeach()
else()
  message(FATAL_ERROR "no such case: ${CASE}")
endif()
