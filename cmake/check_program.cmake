# SPDX-License-Identifier: MIT
# Runs PROGRAM and fails unless it writes exactly "19\n" to standard output,
# nothing to standard error, and exits 0. Run with -D PROGRAM=path -P, or
# included with PROGRAM set; EMULATOR, where set, is the command that runs it.
# Where LINKAGE (static or dynamic) and READELF are set, the program must also
# be linked as configure decided: a dynamic one asks for a program interpreter.

execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}"
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT out STREQUAL "19\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} gave status ${status}, output '${out}', errors '${err}'")
endif()

if(LINKAGE AND READELF)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${READELF}" --program-headers "${PROGRAM}"
    OUTPUT_VARIABLE headers
    RESULT_VARIABLE status)
  if(headers MATCHES "Requesting program interpreter")
    set(linked dynamic)
  else()
    set(linked static)
  endif()
  if(NOT status EQUAL 0 OR NOT linked STREQUAL LINKAGE)
    message(FATAL_ERROR "${PROGRAM} should be linked ${LINKAGE} (readelf status ${status}):\n"
                        "${headers}")
  endif()
endif()
