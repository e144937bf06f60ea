# SPDX-License-Identifier: MIT
# A developer's configure with AUTO, the tests and the benchmarks on, where
# libc.a alone is missing and Google Benchmark too: configure says the linker's
# first error, the hint and the log that holds the rest, and that range3_bench
# is not built; range3 and the program its start-up is timed against are
# dynamic and work.
write_compiler(stand_in SAYS "/usr/bin/ld: cannot find -lc: No such file or directory")
set(tree "${WORK_DIR}/tree")
configure(output TREE "${tree}" STATUS 0 SAYS "range3 dynamically"
          "range3_bench is not built, for Google Benchmark: not found" NOT "CMake Error"
          OPTIONS "-DCMAKE_CXX_COMPILER=${stand_in}" -DCMAKE_BUILD_TYPE=Release
                  -DRANGE3_STATIC=AUTO -DBUILD_TESTING=ON -DRANGE3_BENCH=ON
                  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
expect_reason(log "${output}" "cannot find -lc: No such file or directory" HINT)
build(log TREE "${tree}" TARGET range3)
expect_program("${tree}/range3" dynamic)
build(log TREE "${tree}" TARGET range3_startup_baseline)
expect_program("${tree}/bench/range3_startup_baseline" dynamic)
