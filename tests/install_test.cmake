# SPDX-License-Identifier: MIT
# Installs the build with DESTDIR into an empty staging root of its own, as a
# package is built: the program, its manual page and its documents must land
# at the directories configure set, and nothing else. Then runs the installed
# program, checks its manual page, and that each link between the installed
# documents leads to one of them. Run by CTest with -D BUILD_DIR, CONFIG,
# STAGING_DIR, BINDIR, MANDIR and DOCDIR (the full install directories),
# TOP_LEVEL (whether range3 is the top-level project), EMULATOR (the command
# that runs the program, if any), RUNS_HERE (whether it can run) and MAN (if
# found).
cmake_minimum_required(VERSION 3.25)

# In a top-level tree, cmake --install writes the list of what it installed
# into the build tree, where it belongs to whoever installed the build: it is
# read, whatever CMAKE_INSTALL_MESSAGE let the install say, and put back.
set(manifest "${BUILD_DIR}/install_manifest.txt")
if(EXISTS "${manifest}")
  file(READ "${manifest}" manifest_before)
endif()

file(REMOVE_RECURSE "${STAGING_DIR}")
set(ENV{DESTDIR} "${STAGING_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --config "${CONFIG}"
  OUTPUT_VARIABLE said
  ERROR_VARIABLE said
  RESULT_VARIABLE status)
unset(ENV{DESTDIR})
set(installed "")
if(EXISTS "${manifest}")
  file(STRINGS "${manifest}" installed)
endif()
if(DEFINED manifest_before)
  file(WRITE "${manifest}" "${manifest_before}")
else()
  file(REMOVE "${manifest}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (status ${status}):\n${said}")
endif()

# The manifest, where there is one, lists each file where it is installed to,
# without DESTDIR: these and nothing else, each under the staging root and
# nothing more there.
set(documents LICENSE README.md CONTRIBUTING.md bench/README.md)
list(TRANSFORM documents PREPEND "${DOCDIR}/" OUTPUT_VARIABLE expected)
list(APPEND expected "${BINDIR}/range3" "${MANDIR}/man1/range3.1")
include("${CMAKE_CURRENT_LIST_DIR}/glob_pattern.cmake")
range3_glob_pattern(staging_pattern "${STAGING_DIR}")
file(GLOB_RECURSE files LIST_DIRECTORIES false "${staging_pattern}/*")
string(LENGTH "${STAGING_DIR}" root)
set(staged "")
foreach(file IN LISTS files)
  string(SUBSTRING "${file}" ${root} -1 file)
  list(APPEND staged "${file}")
endforeach()
foreach(list IN ITEMS expected installed staged)
  list(SORT ${list})
endforeach()
# Only a top-level tree's install writes the list; that of a parent's subdirectory does not.
if((TOP_LEVEL AND NOT installed STREQUAL expected) OR NOT staged STREQUAL expected)
  list(JOIN expected "\n  " expected)
  list(JOIN installed "\n  " installed)
  list(JOIN staged "\n  " staged)
  message(FATAL_ERROR "expected to install\n  ${expected}\nbut ${manifest} listed\n  "
                      "${installed}\nand ${STAGING_DIR} holds\n  ${staged}\n${said}")
endif()
# Each of Markdown's links to a file, whose target follows "](" (a list holds no bracket).
foreach(document IN LISTS documents)
  set(path "${STAGING_DIR}${DOCDIR}/${document}")
  cmake_path(GET path PARENT_PATH at)
  file(STRINGS "${path}" lines REGEX "[]][(]")
  string(REGEX MATCHALL "[]][(][^)#;]+" targets "${lines}")
  string(REPLACE "](" "" targets "${targets}")
  foreach(target IN LISTS targets)
    if(NOT target MATCHES "^[a-z]+:" AND NOT EXISTS "${at}/${target}")
      message(FATAL_ERROR "the installed ${document} links to ${target}, which is not installed")
    endif()
  endforeach()
endforeach()
set(PROGRAM "${STAGING_DIR}${BINDIR}/range3")
set(page "${STAGING_DIR}${MANDIR}/man1/range3.1")
include("${CMAKE_CURRENT_LIST_DIR}/check_program.cmake")

# man-db's man has --warnings, which reports every problem groff finds in the
# page; another man (mandoc's, say) is only asked to render it. Its messages are
# compared, so it runs in the C locale: the caller's may not be installed.
if(NOT MAN)
  message("man was not found: the manual page is installed but not checked")
else()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${MAN}" --help
    OUTPUT_VARIABLE help
    ERROR_VARIABLE help)
  if(help MATCHES "--warnings")
    set(command "${MAN}" --warnings -l "${page}")
  else()
    set(command "${MAN}" -l "${page}")
    message("${MAN} has no --warnings: the manual page renders, but is not checked for warnings")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C MANPAGER=cat PAGER=cat ${command}
    OUTPUT_VARIABLE rendered
    ERROR_VARIABLE warnings
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT rendered MATCHES "range3")
    message(FATAL_ERROR "${command} (status ${status}):\n${warnings}")
  endif()
endif()
