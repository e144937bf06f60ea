# SPDX-License-Identifier: MIT
# Google Benchmark as configure finds it. Where it does not link (built for the
# other std::string, as for another standard library), range3_bench is left
# out, and configure names the file that holds the compiler's output; where it
# is not found, configure says so; where it links, range3_bench is not left out.
# Skipped where Google Benchmark is not installed.
set(tree "${WORK_DIR}/tree")
set(options ${real} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRANGE3_BENCH=ON)
set(left_out "range3_bench is not built, for Google Benchmark:")
configure(output TREE "${tree}" STATUS 0 SAYS "${left_out} not found"
          OPTIONS ${options} -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
configure(output TREE "${tree}" STATUS 0 OPTIONS ${options})
if(output MATCHES "${left_out} not found")
  skip_if("Google Benchmark, Debian's libbenchmark-dev, is not installed")
endif()
if(output MATCHES "${left_out}")
  message(FATAL_ERROR "range3_bench is left out where Google Benchmark links:\n${output}")
endif()

set(log "${tree}/CMakeFiles/range3-benchmark-check.log")
file(REMOVE "${log}")
configure(output TREE "${tree}" STATUS 0
          SAYS "${left_out} found, but does not link; ${log} has the compiler's output"
          OPTIONS ${options} -DCMAKE_CXX_FLAGS=-D_GLIBCXX_USE_CXX11_ABI=0)
file(READ "${log}" logged)
if(NOT logged MATCHES "undefined reference")
  message(FATAL_ERROR "${log} does not hold the linker's errors:\n${logged}")
endif()
