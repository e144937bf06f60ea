# Installs the build into an empty staging root of its own, with DESTDIR, as a
# package is built: everything must land under it, at the directories that
# configure set, and nothing elsewhere. Then runs the installed program and
# checks its manual page. Run by CTest with -D BUILD_DIR, CONFIG, STAGING_DIR,
# BINDIR and MANDIR (the full install directories), EMULATOR (the command that
# runs the program, if any), LINKAGE and READELF, and, where man is found, MAN.

# cmake --install writes the list of what it installed into the build tree,
# where it belongs to whoever installed the build: it is put back as it was.
set(manifest "${BUILD_DIR}/install_manifest.txt")
if(EXISTS "${manifest}")
  file(READ "${manifest}" manifest_before)
endif()

file(REMOVE_RECURSE "${STAGING_DIR}")
set(ENV{DESTDIR} "${STAGING_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --config "${CONFIG}"
  OUTPUT_VARIABLE installed
  ERROR_VARIABLE installed
  RESULT_VARIABLE status)
unset(ENV{DESTDIR})
if(DEFINED manifest_before)
  file(WRITE "${manifest}" "${manifest_before}")
else()
  file(REMOVE "${manifest}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (status ${status}):\n${installed}")
endif()

string(REGEX MATCHALL "-- Installing: [^\n]*" lines "${installed}")
if(lines STREQUAL "")
  message(FATAL_ERROR "cmake --install said nothing of what it installed:\n${installed}")
endif()
foreach(line IN LISTS lines)
  string(REPLACE "-- Installing: " "" path "${line}")
  string(FIND "${path}" "${STAGING_DIR}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "installed outside ${STAGING_DIR}: ${path}")
  endif()
endforeach()

set(program "${STAGING_DIR}${BINDIR}/range3")
set(page "${STAGING_DIR}${MANDIR}/man1/range3.1")
foreach(file IN ITEMS "${program}" "${page}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}\n${installed}")
  endif()
endforeach()

set(PROGRAM "${program}")
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/check_program.cmake")

# man-db's man has --warnings, which reports every problem groff finds in the
# page; another man (mandoc's, say) is only asked to render it. Its messages are
# compared, so it runs in the C locale: the caller's may not be installed.
if(MAN)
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
