# Installs the build into an empty prefix, then runs the installed program and
# checks its manual page. Run by CTest with -D BUILD_DIR, PREFIX, BINDIR, MANDIR,
# EMULATOR (the command that runs the program, if any) and, where man is
# found, MAN.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  OUTPUT_QUIET
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(program "${PREFIX}/${BINDIR}/range3")
set(page "${PREFIX}/${MANDIR}/man1/range3.1")
foreach(file IN ITEMS "${program}" "${page}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

set(PROGRAM "${program}")
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/check_program.cmake")

if(MAN)
  execute_process(
    COMMAND "${MAN}" --warnings -l "${page}"
    OUTPUT_QUIET
    ERROR_VARIABLE warnings
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man --warnings -l ${page} (status ${status}):\n${warnings}")
  endif()
endif()
