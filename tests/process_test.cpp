#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

const char* const program = RANGE3_PROGRAM;

enum class Input { Empty, Closed, HoldingData };
enum class Output { Captured, Closed, FullDevice, ReaderGone };

// How the program is started: its arguments and environment, and what its
// standard streams are connected to.
struct Setup {
    std::vector<std::string> args;
    std::optional<std::vector<std::string>> environment; // none: the test's own
    Input input = Input::Empty;
    Output output = Output::Captured;
    bool stderrClosed = false;
    bool sigpipeIgnored = false;
};

struct Outcome {
    int waitStatus = 0;
    std::string out;
    std::string err;
};

void check(int result, const char* what)
{
    if (result != 0) {
        throw std::system_error(result, std::generic_category(), what);
    }
}

void checkErrno(int result, const char* what)
{
    if (result == -1) {
        throw std::system_error(errno, std::generic_category(), what);
    }
}

// A file descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd()
    {
        if (fd_ != -1) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

Fd memoryFile(const char* name)
{
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    checkErrno(fd, "memfd_create");
    return Fd(fd);
}

std::pair<Fd, Fd> makePipe()
{
    std::array<int, 2> ends{};
    checkErrno(::pipe2(ends.data(), O_CLOEXEC), "pipe2");
    return {Fd(ends[0]), Fd(ends[1])};
}

std::string contents(const Fd& file)
{
    std::string text;
    std::array<char, 4096> buffer{};
    checkErrno(static_cast<int>(::lseek(file.get(), 0, SEEK_SET)), "lseek");
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer.data(), buffer.size());
        checkErrno(static_cast<int>(n), "read");
        if (n == 0) {
            return text;
        }
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

// A null-terminated array of C strings over the strings given, as execve wants.
std::vector<char*> cStrings(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    std::transform(strings.begin(), strings.end(), std::back_inserter(pointers),
                   [](std::string& s) { return s.data(); });
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the program as a shell would, with the setup given, and waits for it.
Outcome run(Setup setup)
{
    // An ignored SIGPIPE is inherited across exec; a default one is restored
    // in the child below unless the setup asks to keep it ignored.
    ::signal(SIGPIPE, SIG_IGN);

    posix_spawn_file_actions_t actions;
    check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    posix_spawnattr_t attributes;
    check(posix_spawnattr_init(&attributes), "posix_spawnattr_init");
    sigset_t defaults;
    sigemptyset(&defaults);
    if (!setup.sigpipeIgnored) {
        sigaddset(&defaults, SIGPIPE);
    }
    check(posix_spawnattr_setsigdefault(&attributes, &defaults), "posix_spawnattr_setsigdefault");
    check(posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF), "posix_spawnattr_setflags");

    Fd childInput;
    switch (setup.input) {
    case Input::Empty:
        check(posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0),
              "addopen");
        break;
    case Input::Closed:
        check(posix_spawn_file_actions_addclose(&actions, STDIN_FILENO), "addclose");
        break;
    case Input::HoldingData: {
        auto [readEnd, writeEnd] = makePipe();
        const std::string data = "3 8 15\n";
        checkErrno(static_cast<int>(::write(writeEnd.get(), data.data(), data.size())), "write");
        check(posix_spawn_file_actions_adddup2(&actions, readEnd.get(), STDIN_FILENO), "adddup2");
        childInput = std::move(readEnd);
        break;
    }
    }

    const Fd out = memoryFile("stdout");
    Fd childOutput;
    switch (setup.output) {
    case Output::Captured:
        check(posix_spawn_file_actions_adddup2(&actions, out.get(), STDOUT_FILENO), "adddup2");
        break;
    case Output::Closed:
        check(posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO), "addclose");
        break;
    case Output::FullDevice:
        check(posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0),
              "addopen");
        break;
    case Output::ReaderGone:
        // The read end is closed as soon as the pipe is made.
        childOutput = std::move(makePipe().second);
        check(posix_spawn_file_actions_adddup2(&actions, childOutput.get(), STDOUT_FILENO),
              "adddup2");
        break;
    }

    const Fd err = memoryFile("stderr");
    if (setup.stderrClosed) {
        check(posix_spawn_file_actions_addclose(&actions, STDERR_FILENO), "addclose");
    } else {
        check(posix_spawn_file_actions_adddup2(&actions, err.get(), STDERR_FILENO), "adddup2");
    }

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), setup.args.begin(), setup.args.end());
    std::vector<char*> argv = cStrings(argStrings);
    std::vector<char*> envp;
    if (setup.environment) {
        envp = cStrings(*setup.environment);
    }

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, &attributes, argv.data(),
                                    setup.environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    check(spawned, program);

    childInput = Fd();
    childOutput = Fd();
    Outcome outcome;
    while (::waitpid(pid, &outcome.waitStatus, 0) == -1) {
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "waitpid");
        }
    }
    outcome.out = contents(out);
    outcome.err = contents(err);
    return outcome;
}

Setup withArgs(std::vector<std::string> args)
{
    Setup setup;
    setup.args = std::move(args);
    return setup;
}

Setup withEnvironment(std::vector<std::string> environment)
{
    Setup setup;
    setup.environment = std::move(environment);
    return setup;
}

Setup withInput(Input input)
{
    Setup setup;
    setup.input = input;
    return setup;
}

Setup withOutput(Output output, bool stderrClosed = false, bool sigpipeIgnored = false)
{
    Setup setup;
    setup.output = output;
    setup.stderrClosed = stderrClosed;
    setup.sigpipeIgnored = sigpipeIgnored;
    return setup;
}

struct Unchanged {
    const char* name;
    Setup setup;
};

void PrintTo(const Unchanged& run, std::ostream* os)
{
    *os << run.name;
}

class UnchangedOutputTest : public testing::TestWithParam<Unchanged> {};

// Nothing the program could be given changes what it writes or how it ends.
TEST_P(UnchangedOutputTest, WritesExactlyTheRangeLineAndSucceeds)
{
    const Outcome outcome = run(GetParam().setup);
    ASSERT_TRUE(WIFEXITED(outcome.waitStatus)) << "wait status " << outcome.waitStatus;
    EXPECT_EQ(WEXITSTATUS(outcome.waitStatus), 0);
    EXPECT_EQ(outcome.out, "19\n");
    EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnchangedOutputTest,
    testing::Values(
        Unchanged{"NoArguments", withArgs({})},
        Unchanged{"OptionArguments", withArgs({"--help", "--version", "-h", "-", "--"})},
        Unchanged{"NumberArguments", withArgs({"1", "2", "-2147483648", "99999999999"})},
        Unchanged{"EmptyAndBlankArguments", withArgs({"", " ", "a b", "\n"})},
        Unchanged{"LongArgument", withArgs({std::string(100000, 'x')})},
        Unchanged{"InvalidUtf8Argument", withArgs({"\xff\xfe", "\xc3"})},
        Unchanged{"StdinClosed", withInput(Input::Closed)},
        Unchanged{"StdinHoldingData", withInput(Input::HoldingData)},
        Unchanged{"EmptyEnvironment", withEnvironment({})},
        Unchanged{"ForeignLocale", withEnvironment({"LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8",
                                                    "LC_NUMERIC=hi_IN.UTF-8"})},
        Unchanged{"ClassicLocale", withEnvironment({"LANG=C", "LC_ALL=POSIX"})}),
    [](const testing::TestParamInfo<Unchanged>& test) { return std::string(test.param.name); });

struct FailedWrite {
    const char* name;
    Setup setup;
    int exitStatus; // or, when 0, killed by termSignal
    int termSignal;
    const char* diagnostic;
};

void PrintTo(const FailedWrite& run, std::ostream* os)
{
    *os << run.name;
}

class FailedWriteTest : public testing::TestWithParam<FailedWrite> {};

// Output that cannot be written is never reported as success.
TEST_P(FailedWriteTest, FailsWithOneDiagnosticLine)
{
    const FailedWrite& expected = GetParam();
    const Outcome outcome = run(expected.setup);
    if (expected.termSignal != 0) {
        ASSERT_TRUE(WIFSIGNALED(outcome.waitStatus)) << "wait status " << outcome.waitStatus;
        EXPECT_EQ(WTERMSIG(outcome.waitStatus), expected.termSignal);
    } else {
        ASSERT_TRUE(WIFEXITED(outcome.waitStatus)) << "wait status " << outcome.waitStatus;
        EXPECT_EQ(WEXITSTATUS(outcome.waitStatus), expected.exitStatus);
    }
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, expected.diagnostic);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedWriteTest,
    testing::Values(
        FailedWrite{"StdoutClosed", withOutput(Output::Closed), 1, 0,
                    "range3: write error: Bad file descriptor\n"},
        FailedWrite{"StdoutOnFullDevice", withOutput(Output::FullDevice), 1, 0,
                    "range3: write error: No space left on device\n"},
        FailedWrite{"StdoutAndStderrClosed", withOutput(Output::Closed, true), 1, 0, ""},
        FailedWrite{"ReaderGone", withOutput(Output::ReaderGone), 0, SIGPIPE, ""},
        FailedWrite{"ReaderGoneWithSigpipeIgnored", withOutput(Output::ReaderGone, false, true), 1,
                    0, "range3: write error: Broken pipe\n"}),
    [](const testing::TestParamInfo<FailedWrite>& test) { return std::string(test.param.name); });

} // namespace
