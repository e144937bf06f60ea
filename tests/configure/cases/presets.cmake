# SPDX-License-Identifier: MIT
# The release preset: range3 alone, in Release, AUTO, which says why range3 is
# dynamic where the static libraries are missing, and needs no GoogleTest.
find_program(ninja ninja NO_CACHE)
if(NOT ninja)
  skip_if("the presets use ninja, which is not found")
endif()
write_compiler(stand_in SAYS "${missing_libraries}")
configure(output TREE "${WORK_DIR}/tree" PRESET release STATUS 0 SAYS "Generating done"
          NOT "GoogleTest" "CMake Error"
          OPTIONS "-DCMAKE_CXX_COMPILER=${stand_in}" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
expect_reason(log "${output}" "${no_libraries}" HINT)
file(STRINGS "${WORK_DIR}/tree/CMakeCache.txt" build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type STREQUAL "CMAKE_BUILD_TYPE:STRING=Release")
  message(FATAL_ERROR "the release preset's tree is not Release: ${build_type}")
endif()
