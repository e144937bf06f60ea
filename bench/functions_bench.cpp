// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The functions as main.cpp defines them, with its main renamed by the build;
// the main below is the benchmark's own.
#include "../main.cpp" // NOLINT(bugprone-suspicious-include)
#undef main

namespace {

// The standard library's way to the same three results.
int idiomSmallest(int a, int b, int c)
{
    return std::min({a, b, c});
}

int idiomBiggest(int a, int b, int c)
{
    return std::max({a, b, c});
}

int idiomRange(int a, int b, int c)
{
    const auto [least, greatest] = std::minmax({a, b, c});
    return static_cast<int>(static_cast<unsigned>(greatest) - static_cast<unsigned>(least));
}

using Function = int (*)(int, int, int);
using Triple = std::array<int, 3>;

enum class Shape { Random, Sorted, Tied };

// Too many triples for the branch predictor to learn their order, few enough
// (768 KiB) for the second-level cache.
std::vector<Triple> makeTriples(Shape shape)
{
    constexpr std::size_t count = 1 << 16;
    std::mt19937 engine(20261220);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    std::uniform_int_distribution<std::size_t> position(0, 2);
    std::vector<Triple> triples(count);
    for (Triple& t : triples) {
        t = {any(engine), any(engine), any(engine)};
        if (shape == Shape::Sorted) {
            std::sort(t.begin(), t.end());
        } else if (shape == Shape::Tied) {
            // Two equal members and a third, the odd one in a random position.
            const std::size_t odd = position(engine);
            const int tied = t.at((odd + 1) % 3);
            t = {tied, tied, tied};
            t.at(odd) = any(engine);
        }
    }
    return triples;
}

// Calls the function through a pointer, so that it is never inlined into the loop.
void callOnEach(benchmark::State& state, Function function, Shape shape)
{
    const std::vector<Triple> triples = makeTriples(shape);
    for (auto _ : state) {
        for (const Triple& t : triples) {
            benchmark::DoNotOptimize(function(t[0], t[1], t[2]));
        }
    }
    // One iteration is a pass over every triple; this column is the time of one call.
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(triples.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

} // namespace

int main(int argc, char** argv)
{
    const std::array<std::pair<const char*, Function>, 6> functions = {{
        {"getSmallest", getSmallest},
        {"std::min", idiomSmallest},
        {"getBiggest", getBiggest},
        {"std::max", idiomBiggest},
        {"getRange", getRange},
        {"std::minmax", idiomRange},
    }};
    const std::array<std::pair<const char*, Shape>, 3> shapes = {
        {{"random", Shape::Random}, {"sorted", Shape::Sorted}, {"tied", Shape::Tied}}};
    for (const auto& [shapeName, shape] : shapes) {
        for (const auto& [functionName, function] : functions) {
            const std::string name = std::string(functionName) + "/" + shapeName;
            // NOLINTNEXTLINE(readability-redundant-string-cstr): before 1.8, a const char* only
            benchmark::RegisterBenchmark(name.c_str(), callOnEach, function, shape);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
