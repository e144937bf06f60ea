# SPDX-License-Identifier: MIT
# RANGE3_STATIC, with a compiler that cannot link statically: ON and its other
# spellings stop with the reason, OFF and its others do not try, AUTO links
# dynamically saying why, other values are refused. The reason is the linker's
# line, in English whatever the locale, with the Fedora hint where it says libc
# or libstdc++ is missing (in ld's, lld's or mold's words), not where they
# could not be opened. The check leaves nothing in the cache.
write_compiler(stand_in SAYS "${missing_libraries}")
set(tree "${WORK_DIR}/tree")
set(plain "-DCMAKE_CXX_COMPILER=${stand_in}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)

foreach(value IN ITEMS ON on Yes TRUE y 1)
  configure(output TREE "${tree}" STATUS 1 SAYS "RANGE3_STATIC is ON" NOT "dynamically"
            OPTIONS ${plain} "-DRANGE3_STATIC=${value}")
  expect_reason(log "${output}" "${no_libraries}" HINT)
endforeach()
foreach(value IN ITEMS OFF off No FALSE n 0)
  configure(output TREE "${tree}" STATUS 0 SAYS "Generating done"
            NOT "range3 dynamically" "range3 statically" OPTIONS ${plain} "-DRANGE3_STATIC=${value}")
endforeach()
foreach(value IN ITEMS maybe IGNORE NOTFOUND 2 "")
  configure(output TREE "${tree}" STATUS 1 SAYS "RANGE3_STATIC is OFF, AUTO or ON, not '${value}'"
            NOT "did not link" OPTIONS ${plain} "-DRANGE3_STATIC=${value}")
endforeach()

# The cache of a tree that checks holds the entries of one that does not.
foreach(value IN ITEMS OFF auto)
  configure(output TREE "${tree}" STATUS 0 OPTIONS ${plain} -DRANGE3_STATIC=${value})
  file(STRINGS "${tree}/CMakeCache.txt" entries_${value} REGEX "^[^#/]")
  list(TRANSFORM entries_${value} REPLACE "[:=].*" "")
endforeach()
expect_reason(log "${output}" "${no_libraries}" HINT)
if(NOT entries_auto STREQUAL entries_OFF)
  list(REMOVE_ITEM entries_auto ${entries_OFF})
  message(FATAL_ERROR "the check left in the cache: ${entries_auto}")
endif()

# In German, the linker's errno is German, unless the check asks for English.
configure(output TREE "${tree}" STATUS 0 ENV LC_ALL= LANG=de_DE.UTF-8
          OPTIONS ${plain} -DRANGE3_STATIC=AUTO)
expect_reason(log "${output}" "${no_libraries}" HINT)

# The linker's words, not those of the tree's path or of a flag, which the link's command and
# CMake print ahead of them; the hint
# only where the libraries are missing, not where they cannot be opened; other linkers' words.
set(hints "" HINT HINT)
set(words "/usr/bin/ld: cannot find -lstdc++: Too many open files"
    "ld.lld: error: unable to find library -lc" "mold: fatal: library not found: stdc++")
foreach(said hint IN ZIP_LISTS words hints)
  write_compiler(stand_in SAYS "${said}")
  configure(output TREE "${WORK_DIR}/cannot failed error:" STATUS 0
            OPTIONS "-DCMAKE_CXX_COMPILER=${stand_in}" -DCMAKE_BUILD_TYPE=Release
                    -DBUILD_TESTING=OFF -DRANGE3_STATIC=AUTO -DCMAKE_EXE_LINKER_FLAGS=-L/opt/failed)
  expect_reason(log "${output}" "${said}" ${hint})
endforeach()
