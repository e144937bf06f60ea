// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <link.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// Times whole runs of two programs in pairs, alternating which of the two goes
// first so that both see the same machine: the wall time from spawn to reaped
// exit, with standard input and output on /dev/null. Each program's line says
// how it is linked: where the static libraries are missing, range3 and the C
// program it is timed against are both dynamic, and so is the comparison.
//
//     range3_startup [PAIRS] PROGRAM BASELINE

namespace {

// The ELF headers of the machine's own programs.
using ElfHeader = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

[[noreturn]] void fail(const std::string& message)
{
    std::cerr << "range3_startup: " << message << '\n';
    std::exit(2);
}

double runOnce(const std::string& program, const posix_spawn_file_actions_t& actions)
{
    std::string path = program;
    std::vector<char*> argv = {path.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    if (spawned != 0) {
        fail(program + ": " + std::strerror(spawned));
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail(program + " did not succeed");
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

// "dynamic" if the program asks for a program interpreter, as a dynamically
// linked one does, and otherwise "static".
std::string linkage(const std::string& program)
{
    std::ifstream file(program, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    ElfHeader header{};
    if (bytes.size() < sizeof header || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) {
        fail(program + ": not an ELF file");
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    for (std::size_t i = 0; i < header.e_phnum; ++i) {
        ProgramHeader segment{};
        const std::size_t at = header.e_phoff + (i * header.e_phentsize);
        if (at + sizeof segment > bytes.size()) {
            fail(program + ": its program headers are cut short");
        }
        std::memcpy(&segment, &bytes.at(at), sizeof segment);
        if (segment.p_type == PT_INTERP) {
            return "dynamic";
        }
    }
    return "static";
}

double median(std::vector<double> values)
{
    const auto middle = std::next(values.begin(), static_cast<std::ptrdiff_t>(values.size() / 2));
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv, std::next(argv, argc));
    if (args.size() != 3 && args.size() != 4) {
        fail("usage: range3_startup [PAIRS] PROGRAM BASELINE");
    }
    int pairs = 5000;
    if (args.size() == 4) {
        const std::string& text = args[1];
        const char* const end = std::next(text.data(), static_cast<std::ptrdiff_t>(text.size()));
        const auto [stop, error] = std::from_chars(text.data(), end, pairs);
        if (error != std::errc() || stop != end || pairs <= 0) {
            fail("PAIRS must be a positive number, not '" + text + "'");
        }
    }
    const std::string& program = args[args.size() - 2];
    const std::string& baseline = args[args.size() - 1];
    const std::string programLinkage = linkage(program);
    const std::string baselineLinkage = linkage(baseline);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    for (int i = 0; i < std::max(1, pairs / 10); ++i) {
        runOnce(program, actions);
        runOnce(baseline, actions);
    }
    std::vector<double> programTimes;
    std::vector<double> baselineTimes;
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const bool programFirst = i % 2 == 0;
        const double first = runOnce(programFirst ? program : baseline, actions);
        const double second = runOnce(programFirst ? baseline : program, actions);
        programTimes.push_back(programFirst ? first : second);
        baselineTimes.push_back(programFirst ? second : first);
        ratios.push_back(programTimes.back() / baselineTimes.back());
    }
    posix_spawn_file_actions_destroy(&actions);

    const double programMedian = median(programTimes);
    const double baselineMedian = median(baselineTimes);
    std::cout << std::fixed << std::setprecision(1) << "pairs                    " << pairs << '\n'
              << "median, us               " << programMedian << "  " << programLinkage << "  "
              << program << '\n'
              << "median, us               " << baselineMedian << "  " << baselineLinkage << "  "
              << baseline << '\n'
              << std::setprecision(3) << "ratio of the medians     "
              << programMedian / baselineMedian << '\n'
              << "median of paired ratios  " << median(ratios) << '\n'
              << std::flush;
    return std::cout ? 0 : 1;
}
