#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Times whole runs of two programs in pairs, alternating which goes first, so
// that both see the same machine: the wall time from spawn to reaped exit.
//
//     range3_startup [PAIRS] PROGRAM BASELINE

namespace {

double runOnce(const char* program, const posix_spawn_file_actions_t& actions)
{
    std::string path = program;
    std::vector<char*> argv = {path.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(program);
        std::exit(2);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "range3_startup: %s did not succeed\n", program);
        std::exit(2);
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: range3_startup [PAIRS] PROGRAM BASELINE\n");
        return 2;
    }
    const int pairs = argc == 4 ? std::atoi(argv[1]) : 5000;
    const char* program = argv[argc - 2];
    const char* baseline = argv[argc - 1];
    if (pairs <= 0) {
        std::fprintf(stderr, "range3_startup: PAIRS must be a positive number\n");
        return 2;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    const int warmup = std::max(1, pairs / 10);
    for (int i = 0; i < warmup; ++i) {
        runOnce(program, actions);
        runOnce(baseline, actions);
    }
    std::vector<double> programTimes;
    std::vector<double> baselineTimes;
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        double p = 0;
        double b = 0;
        if (i % 2 == 0) {
            p = runOnce(program, actions);
            b = runOnce(baseline, actions);
        } else {
            b = runOnce(baseline, actions);
            p = runOnce(program, actions);
        }
        programTimes.push_back(p);
        baselineTimes.push_back(b);
        ratios.push_back(p / b);
    }
    posix_spawn_file_actions_destroy(&actions);

    std::printf("pairs                     %d\n", pairs);
    std::printf("%-25s %.1f us median\n", program, median(programTimes));
    std::printf("%-25s %.1f us median\n", baseline, median(baselineTimes));
    std::printf("ratio of the medians      %.3f\n", median(programTimes) / median(baselineTimes));
    std::printf("median of paired ratios   %.3f\n", median(ratios));
    return 0;
}
