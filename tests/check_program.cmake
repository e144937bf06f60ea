# SPDX-License-Identifier: MIT
# Fails unless PROGRAM writes exactly "19\n" to standard output, nothing to
# standard error, and exits 0. Run with -D PROGRAM=path -D RUNS_HERE=ON -P, or
# included with both set; EMULATOR, where set, is the command that runs it.
# With RUNS_HERE OFF (a cross build with no emulator), says so and runs
# nothing.
cmake_minimum_required(VERSION 3.25)
if(NOT RUNS_HERE MATCHES "^(ON|OFF)$")
  message(FATAL_ERROR "RUNS_HERE, whether ${PROGRAM} runs here, is '${RUNS_HERE}', not ON or OFF")
elseif(NOT RUNS_HERE)
  message("Not run here, as no emulator runs it: ${PROGRAM}")
  return()
endif()
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}"
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT out STREQUAL "19\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} gave status ${status}, output '${out}', errors '${err}'")
endif()
