# SPDX-License-Identifier: MIT
# The check links with the flags of the tree's own configuration: static with
# --gc-sections, and RANGE3_STRICT's warnings as errors; dynamic, saying the
# compiler's own error (or that the program linked and did not run), with a
# library that has no static archive in CMAKE_CXX_STANDARD_LIBRARIES, or a
# sanitizer in Release's linker flags or Debug's compile flags. A tree
# configured again with other flags is checked again, and its log holds that
# configure's failure alone.
links(reason -static)
skip_if("${reason}")
set(tree "${WORK_DIR}/tree")
set(static ${real} -DBUILD_TESTING=OFF -DRANGE3_STATIC=AUTO)
configure(output TREE "${tree}" STATUS 0 SAYS "Linking range3 statically, with -static -Wl,--gc-sections"
          OPTIONS ${static} -DCMAKE_BUILD_TYPE=Release -DRANGE3_STRICT=ON)
build(log TREE "${tree}" TARGET range3)
expect_program("${tree}/range3" static)
if(NOT log MATCHES "--gc-sections" OR NOT log MATCHES " -Werror " OR NOT log MATCHES " -Wconversion ")
  message(FATAL_ERROR "range3 was not linked with --gc-sections and built with warnings as errors:\n${log}")
endif()

configure(output TREE "${tree}" STATUS 0
          OPTIONS ${static} -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_STANDARD_LIBRARIES=-lgcc_s)
expect_reason(log "${output}" "cannot find -lgcc_s")

# What the compiler says of a static link with a sanitizer.
links(sanitized_error -static ${asan})
string(REGEX REPLACE "^.* here: " "" sanitized_error "${sanitized_error}")
if(sanitized_error STREQUAL "")
  set(sanitized_error "it linked, but did not run")
endif()
set(sanitized "-DCMAKE_EXE_LINKER_FLAGS_RELEASE=${asan}")
configure(output TREE "${tree}" STATUS 0 OPTIONS ${static} ${sanitized} -DCMAKE_BUILD_TYPE=Release)
expect_reason(log "${output}" "${sanitized_error}")
build(log TREE "${tree}" TARGET range3)
expect_linkage("${tree}/range3" dynamic)
configure(output TREE "${tree}" STATUS 0
          OPTIONS ${static} -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g ${asan}")
expect_reason(log "${output}" "${sanitized_error}")
build(log TREE "${tree}" TARGET range3)
expect_linkage("${tree}/range3" dynamic)

# The one tree configured again without --fresh, each time with every option stated: the check
# runs again with the flags of then, and the log holds that configure's failures alone.
set(again ${static} "-DCMAKE_CXX_FLAGS_DEBUG=-g" -DCMAKE_BUILD_TYPE=Release)
set(linker_flags -DCMAKE_EXE_LINKER_FLAGS_RELEASE= "${sanitized}")
set(linked "range3 statically" "range3 dynamically")
foreach(flags expected IN ZIP_LISTS linker_flags linked)
  configure(output TREE "${tree}" AGAIN STATUS 0 SAYS "${expected}" OPTIONS ${again} "${flags}")
endforeach()
expect_reason(log "${output}" "${sanitized_error}")
string(REGEX MATCHALL "(^|\n)failure: " failures "${log}")
list(LENGTH failures count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "range3-checks.log holds ${count} failures, not 1:\n${log}")
endif()
