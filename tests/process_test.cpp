// SPDX-License-Identifier: MIT
// The built program run as a shell runs it: its arguments, standard input,
// environment and locale change nothing, output that cannot be written is
// never reported as success, and faults no setup can cause are injected with
// strace. The tests hold however this program is started: with a standard
// stream closed, or signals blocked, as scripts and job runners may start it.
#include "range3_paths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

const char* const program = RANGE3_PROGRAM;
// What runs the program ahead of it: the emulator, in a build for another machine.
const std::vector<std::string> emulator = {RANGE3_EMULATOR};
#ifdef RANGE3_STRACE
const char* const strace = RANGE3_STRACE;
#else
const char* const strace = "strace"; // never run: without strace, no test injects a fault
#endif
// This program, which runs its own tests again as others may start it.
const char* const processTests = RANGE3_PROCESS_TESTS;

using Clock = std::chrono::steady_clock;
// How long a run may take: ample under qemu-user or strace, short against CTest's timeout.
constexpr std::chrono::seconds runTimeLimit{5};

// OpenAndSilent: a pipe that the test holds open and never writes to, so a read waits.
enum class Input { Empty, Closed, HoldingData, OpenAndSilent };
enum class Output { Captured, Pipe, Closed, FullDevice, ReaderGone };
enum class Errors { Captured, Closed };
// Blocked: at its default action, but held pending, as a parent's signal mask may leave it.
enum class Sigpipe { Default, Ignored, Blocked };

// The program under test, through the emulator where there is one.
std::vector<std::string> underTest()
{
    std::vector<std::string> command = emulator;
    command.emplace_back(program);
    return command;
}

// How the program is started: its arguments and environment, what its standard
// streams are connected to, and SIGPIPE's disposition. Each with…() gives a
// copy with one thing changed, so that they combine.
struct Setup {
    std::vector<std::string> command = underTest(); // what is run, ahead of the arguments
    std::vector<std::string> args;
    std::optional<std::vector<std::string>> environment; // none: the test's own
    Input input = Input::Empty;
    Output output = Output::Captured;
    Errors errors = Errors::Captured;
    Sigpipe sigpipe = Sigpipe::Default;
    // When not empty, the program runs under strace, which injects this fault
    // (its -e inject= set) into the system calls on the file of its output.
    std::string fault;
    bool traceToStderr = false; // strace's own lines go to standard error, not /dev/null

    [[nodiscard]] Setup withArgs(std::vector<std::string> value) const
    {
        return with<&Setup::args>(std::move(value));
    }
    [[nodiscard]] Setup withEnvironment(std::vector<std::string> value) const
    {
        return with<&Setup::environment>(std::move(value));
    }
    [[nodiscard]] Setup withInput(Input value) const { return with<&Setup::input>(value); }
    [[nodiscard]] Setup withOutput(Output value) const { return with<&Setup::output>(value); }
    [[nodiscard]] Setup withErrors(Errors value) const { return with<&Setup::errors>(value); }
    [[nodiscard]] Setup withSigpipe(Sigpipe value) const { return with<&Setup::sigpipe>(value); }
    [[nodiscard]] Setup withFault(std::string injection) const
    {
        return with<&Setup::fault>(std::move(injection));
    }

private:
    template <auto member, typename Value> [[nodiscard]] Setup with(Value value) const
    {
        Setup changed = *this;
        changed.*member = std::move(value);
        return changed;
    }
};

struct Outcome {
    bool endedInTime = true; // false: killed at the time limit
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

// Returns what a system call returned, unless that is -1, its failure.
template <typename Result> Result checkErrno(Result result, const char* what)
{
    if (result == -1) {
        throw std::system_error(errno, std::generic_category(), what);
    }
    return result;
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

// The descriptor given, moved above the standard streams where it took the
// number of one that was closed: the spawn puts the child's own stream there,
// over it.
Fd aboveStandardStreams(Fd fd)
{
    if (fd.get() > STDERR_FILENO) {
        return fd;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): fcntl is declared variadic
    return Fd(checkErrno(::fcntl(fd.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1), "fcntl"));
}

Fd memoryFile(const char* name)
{
    return aboveStandardStreams(Fd(checkErrno(::memfd_create(name, MFD_CLOEXEC), "memfd_create")));
}

// A file in the temporary directory, removed when it goes out of scope: strace
// is told which file's system calls to fail by its name. The path has no
// symbolic link in it, as strace notes on standard error where one resolves.
class TemporaryFile {
public:
    TemporaryFile()
        : path_(
              (std::filesystem::canonical(std::filesystem::temp_directory_path()) / "range3-XXXXXX")
                  .string()),
          fd_(aboveStandardStreams(Fd(checkErrno(::mkostemp(path_.data(), O_CLOEXEC), "mkostemp"))))
    {
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    TemporaryFile(TemporaryFile&&) = delete;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    ~TemporaryFile() { ::unlink(path_.c_str()); }

    [[nodiscard]] const Fd& fd() const { return fd_; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
    Fd fd_;
};

std::pair<Fd, Fd> makePipe()
{
    std::array<int, 2> ends{};
    checkErrno(::pipe2(ends.data(), O_CLOEXEC), "pipe2");
    Fd readEnd(ends[0]);
    Fd writeEnd(ends[1]);
    return {aboveStandardStreams(std::move(readEnd)), aboveStandardStreams(std::move(writeEnd))};
}

// Appends what one read gives to text; returns false at the end of the file or pipe.
bool readMore(const Fd& fd, std::string& text)
{
    std::array<char, 4096> buffer{};
    const ssize_t n = checkErrno(::read(fd.get(), buffer.data(), buffer.size()), "read");
    text.append(buffer.data(), static_cast<std::size_t>(n));
    return n != 0;
}

// Everything left to read, up to the end of the file.
std::string readAll(const Fd& fd)
{
    std::string text;
    while (readMore(fd, text)) {
    }
    return text;
}

// Milliseconds from now to the deadline, as poll takes them; 0 once it has passed.
int millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Appends what the pipe holds to text, up to its end or the deadline, whichever comes first.
void readUntil(const Fd& reader, Clock::time_point deadline, std::string& text)
{
    for (;;) {
        pollfd readable{reader.get(), POLLIN, 0};
        const int ready = ::poll(&readable, 1, millisecondsLeft(deadline));
        if (ready == -1 && errno == EINTR) {
            continue;
        }
        if (checkErrno(ready, "poll") == 0 || !readMore(reader, text)) {
            return;
        }
    }
}

// waitpid, called again where a signal interrupts it.
pid_t waitForChild(pid_t pid, int& waitStatus, int options)
{
    for (;;) {
        const pid_t result = ::waitpid(pid, &waitStatus, options);
        if (result != -1 || errno != EINTR) {
            return checkErrno(result, "waitpid");
        }
    }
}

// Waits for the child up to the deadline, past which its process group is
// killed, strace's tracee with it; reaps the child either way. Returns
// whether it ended by itself in time.
bool reap(pid_t pid, Clock::time_point deadline, int& waitStatus)
{
    while (waitForChild(pid, waitStatus, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            checkErrno(::kill(-pid, SIGKILL), "kill");
            waitForChild(pid, waitStatus, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string contents(const Fd& file)
{
    checkErrno(::lseek(file.get(), 0, SEEK_SET), "lseek");
    return readAll(file);
}

// A null-terminated array of C strings over the strings given, as execve wants.
std::vector<char*> cStrings(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    std::transform(strings.begin(), strings.end(), std::back_inserter(pointers),
                   // cppcheck-suppress constParameterReference ; execve takes char*, not const
                   [](std::string& s) { return s.data(); });
    pointers.push_back(nullptr);
    return pointers;
}

// posix_spawn's file actions and attributes for one start of the program.
class Spawn {
public:
    Spawn()
    {
        check(posix_spawn_file_actions_init(&actions_), "posix_spawn_file_actions_init");
        const int result = posix_spawnattr_init(&attributes_);
        if (result != 0) {
            posix_spawn_file_actions_destroy(&actions_);
            check(result, "posix_spawnattr_init");
        }
    }
    Spawn(const Spawn&) = delete;
    Spawn& operator=(const Spawn&) = delete;
    Spawn(Spawn&&) = delete;
    Spawn& operator=(Spawn&&) = delete;
    ~Spawn()
    {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }

    void open(int fd, const char* path, int flags)
    {
        check(posix_spawn_file_actions_addopen(&actions_, fd, path, flags, 0), path);
    }
    void close(int fd) { check(posix_spawn_file_actions_addclose(&actions_, fd), "addclose"); }
    void dup(const Fd& from, int fd)
    {
        check(posix_spawn_file_actions_adddup2(&actions_, from.get(), fd), "adddup2");
    }

    // Starts the program with SIGPIPE as given and no other signal blocked, in
    // a process group of its own, as a shell starts a job.
    pid_t start(const std::vector<char*>& argv, char* const* envp, Sigpipe sigpipe)
    {
        // An ignored signal stays ignored across exec, and the attributes put
        // it back to its default unless asked not to. The signal mask is
        // inherited across exec too, so it is set whatever this program's is.
        std::signal(SIGPIPE, SIG_IGN);
        // Where this program's parent ignores SIGCHLD, its children are reaped
        // as they end, and waitpid finds none.
        std::signal(SIGCHLD, SIG_DFL);
        sigset_t defaults;
        sigset_t mask;
        sigemptyset(&defaults);
        sigemptyset(&mask);
        if (sigpipe != Sigpipe::Ignored) {
            sigaddset(&defaults, SIGPIPE);
        }
        if (sigpipe == Sigpipe::Blocked) {
            sigaddset(&mask, SIGPIPE);
        }
        check(posix_spawnattr_setsigdefault(&attributes_, &defaults), "setsigdefault");
        check(posix_spawnattr_setsigmask(&attributes_, &mask), "setsigmask");
        check(posix_spawnattr_setpgroup(&attributes_, 0), "setpgroup");
        check(posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF |
                                                         POSIX_SPAWN_SETSIGMASK |
                                                         POSIX_SPAWN_SETPGROUP),
              "setflags");
        pid_t pid = 0;
        check(posix_spawnp(&pid, argv.front(), &actions_, &attributes_, argv.data(), envp),
              argv.front());
        return pid;
    }

private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attributes_{};
};

// Starts the program as a shell would, with the setup given, and waits for it
// up to the time limit given.
Outcome run(Setup setup, std::chrono::seconds timeLimit = runTimeLimit)
{
    Spawn spawn;

    Fd childInput;
    Fd inputWriter; // the test's end of the pipe, where the input is one held open
    switch (setup.input) {
    case Input::Empty:
        spawn.open(STDIN_FILENO, "/dev/null", O_RDONLY);
        break;
    case Input::Closed:
        spawn.close(STDIN_FILENO);
        break;
    case Input::HoldingData:
    case Input::OpenAndSilent: {
        auto [readEnd, writeEnd] = makePipe();
        spawn.dup(readEnd, STDIN_FILENO);
        childInput = std::move(readEnd);
        if (setup.input == Input::HoldingData) {
            const std::string data = "3 8 15\n";
            checkErrno(::write(writeEnd.get(), data.data(), data.size()), "write");
        } else {
            inputWriter = std::move(writeEnd);
        }
        break;
    }
    }

    std::vector<std::string> argStrings;
    std::optional<TemporaryFile> tracedOutput;
    if (!setup.fault.empty()) {
        tracedOutput.emplace();
        // LeakSanitizer cannot work under a tracer. The short options are
        // those of strace before 5.6 too.
        const std::string& path = tracedOutput->path();
        argStrings = {strace, "-E", "ASAN_OPTIONS=detect_leaks=0"};
        argStrings.insert(argStrings.end(), {"-P", path, "-e", "inject=" + setup.fault});
        if (!setup.traceToStderr) {
            argStrings.insert(argStrings.end(), {"-o", "/dev/null"});
        }
        argStrings.emplace_back("--");
    }
    argStrings.insert(argStrings.end(), setup.command.begin(), setup.command.end());
    argStrings.insert(argStrings.end(), setup.args.begin(), setup.args.end());

    const Fd untracedOutput = memoryFile("stdout");
    const Fd& out = tracedOutput ? tracedOutput->fd() : untracedOutput;
    Fd childOutput;
    Fd outputReader; // the test's end of the pipe, where the output is one
    switch (setup.output) {
    case Output::Captured:
        spawn.dup(out, STDOUT_FILENO);
        break;
    case Output::Pipe: {
        auto [readEnd, writeEnd] = makePipe();
        spawn.dup(writeEnd, STDOUT_FILENO);
        childOutput = std::move(writeEnd);
        outputReader = std::move(readEnd);
        break;
    }
    case Output::Closed:
        spawn.close(STDOUT_FILENO);
        break;
    case Output::FullDevice:
        spawn.open(STDOUT_FILENO, "/dev/full", O_WRONLY);
        break;
    case Output::ReaderGone:
        // The read end is closed as soon as the pipe is made.
        childOutput = std::move(makePipe().second);
        spawn.dup(childOutput, STDOUT_FILENO);
        break;
    }

    const Fd err = memoryFile("stderr");
    if (setup.errors == Errors::Closed) {
        spawn.close(STDERR_FILENO);
    } else {
        spawn.dup(err, STDERR_FILENO);
    }

    const std::vector<char*> argv = cStrings(argStrings);
    std::vector<char*> envp;
    if (setup.environment) {
        envp = cStrings(*setup.environment);
    }
    const pid_t pid = spawn.start(argv, setup.environment ? envp.data() : environ, setup.sigpipe);

    // Only the child holds its ends of the pipes now. The pipe is read while
    // the child runs, so that output more than a pipe holds cannot stall it.
    childInput = Fd();
    childOutput = Fd();
    const Clock::time_point deadline = Clock::now() + timeLimit;
    Outcome outcome;
    if (setup.output == Output::Pipe) {
        readUntil(outputReader, deadline, outcome.out);
    }
    outcome.endedInTime = reap(pid, deadline, outcome.waitStatus);
    if (setup.output != Output::Pipe) {
        outcome.out = contents(out);
    }
    outcome.err = contents(err);
    return outcome;
}

// Why strace cannot inject a fault here, if it cannot: no file in the
// temporary directory that takes a byte (TMPDIR full or read-only), no ptrace
// (a container's profile, yama's ptrace_scope 3, tests traced themselves), or
// no /proc, through which strace finds which file a descriptor is. Asked once,
// by writing where the cases write, then injecting a fault into a shell's echo
// and reading strace's own account of it: not into the program, whose own
// faults must fail its cases, not skip them.
std::optional<std::string> injectionRefusal()
{
    static const std::optional<std::string> refusal = []() -> std::optional<std::string> {
        Setup probe = Setup().withFault("write:error=EIO:when=1");
        probe.command = {"/bin/sh", "-c", "echo probe"}; // echo is built in: the shell writes
        probe.traceToStderr = true;
        try {
            const TemporaryFile file;
            if (::write(file.fd().get(), "1", 1) != 1) {
                return "a file in the temporary directory takes no byte: " +
                       std::string(std::strerror(errno));
            }
            const Outcome outcome = run(probe);
            if (outcome.err.find("(INJECTED)") != std::string::npos) {
                return std::nullopt;
            }
            return "strace injected no fault (it needs ptrace, and /proc to find the file): " +
                   outcome.err;
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    }();
    return refusal;
}

// How a run must end: its exit status or the signal that ended it, and what
// it wrote.
struct Expected {
    int exitStatus = 0;
    int termSignal = 0; // when not 0, the run is ended by this signal
    int error = 0;      // the reason the one line on standard error gives; 0: no line
    const char* out = "19\n";
};

const Expected writesTheLine{};

Expected failsWith(int error, const char* out = "")
{
    return {1, 0, error, out};
}

struct Case {
    const char* name = "";
    Setup setup;
    Expected expected;
};

void PrintTo(const Case& test, std::ostream* os)
{
    *os << test.name;
}

template <typename Param> std::string caseName(const testing::TestParamInfo<Param>& test)
{
    return test.param.name;
}

// The line that says why, in the words of the C library the tests run with.
std::string diagnostic(int error)
{
    return error == 0 ? "" : std::string("range3: write error: ") + std::strerror(error) + "\n";
}

// Cases that need what a system may lack are skipped, saying why, where it does.
class ProcessTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        const auto& setup = GetParam().setup;
        if (setup.output == Output::FullDevice && ::access("/dev/full", W_OK) != 0) {
            GTEST_SKIP() << "no /dev/full here: " << std::strerror(errno);
        }
        if (!setup.fault.empty()) {
            if (const std::optional<std::string> refusal = injectionRefusal()) {
                GTEST_SKIP() << "no fault can be injected here: " << *refusal;
            }
        }
    }
};

// Nothing the program is given changes what it writes or how it ends, and
// output that cannot be written is never reported as success.
TEST_P(ProcessTest, EndsAsExpected)
{
    const Case& test = GetParam();
    const Expected& expected = test.expected;
    const Outcome outcome = run(test.setup);
    ASSERT_TRUE(outcome.endedInTime)
        << "did not end within " << runTimeLimit.count() << " s, and was killed";
    if (expected.termSignal != 0) {
        ASSERT_TRUE(WIFSIGNALED(outcome.waitStatus)) << "wait status " << outcome.waitStatus;
        EXPECT_EQ(WTERMSIG(outcome.waitStatus), expected.termSignal);
    } else {
        ASSERT_TRUE(WIFEXITED(outcome.waitStatus)) << "wait status " << outcome.waitStatus;
        EXPECT_EQ(WEXITSTATUS(outcome.waitStatus), expected.exitStatus);
    }
    EXPECT_EQ(outcome.out, expected.out);
    EXPECT_EQ(outcome.err, diagnostic(expected.error));
}

const Setup plain;

INSTANTIATE_TEST_SUITE_P(
    Table, ProcessTest,
    testing::Values(
        Case{"NoArguments", plain, writesTheLine},
        Case{"OptionArguments", plain.withArgs({"--help", "--version", "-h", "-", "--"}),
             writesTheLine},
        Case{"NumberArguments", plain.withArgs({"1", "2", "-2147483648", "99999999999"}),
             writesTheLine},
        Case{"EmptyAndBlankArguments", plain.withArgs({"", " ", "a b", "\n"}), writesTheLine},
        Case{"LongArgument", plain.withArgs({std::string(100000, 'x')}), writesTheLine},
        Case{"InvalidUtf8Argument", plain.withArgs({"\xff\xfe", "\xc3"}), writesTheLine},
        Case{"StdinClosed", plain.withInput(Input::Closed), writesTheLine},
        Case{"StdinHoldingData", plain.withInput(Input::HoldingData), writesTheLine},
        Case{"StdinOpenAndSilent", plain.withInput(Input::OpenAndSilent), writesTheLine},
        Case{"ArgumentsWithStdinAndStderrClosed",
             plain.withArgs({"--help"}).withInput(Input::Closed).withErrors(Errors::Closed),
             writesTheLine},
        Case{"StdoutIsPipe", plain.withOutput(Output::Pipe), writesTheLine},
        Case{"EmptyEnvironment", plain.withEnvironment({}), writesTheLine},
        Case{"ForeignLocale",
             plain.withEnvironment({"LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8",
                                    "LC_NUMERIC=hi_IN.UTF-8"}),
             writesTheLine},
        Case{"ClassicLocale", plain.withEnvironment({"LANG=C", "LC_ALL=POSIX"}), writesTheLine},
        Case{"StdoutClosed", plain.withOutput(Output::Closed), failsWith(EBADF)},
        Case{"StdoutOnFullDevice", plain.withOutput(Output::FullDevice), failsWith(ENOSPC)},
        Case{"StdoutAndStderrClosed", plain.withOutput(Output::Closed).withErrors(Errors::Closed),
             failsWith(0)},
        Case{"ReaderGone", plain.withOutput(Output::ReaderGone), {0, SIGPIPE, 0, ""}},
        Case{"ReaderGoneWithSigpipeIgnored",
             plain.withOutput(Output::ReaderGone).withSigpipe(Sigpipe::Ignored), failsWith(EPIPE)},
        // The signal stays pending, and the write fails as where it is ignored.
        Case{"ReaderGoneWithSigpipeBlocked",
             plain.withOutput(Output::ReaderGone).withSigpipe(Sigpipe::Blocked), failsWith(EPIPE)}),
    caseName<Case>);

#ifdef RANGE3_STRACE
// Faults that no setup of the program's output can cause, injected by strace.
INSTANTIATE_TEST_SUITE_P(
    Injected, ProcessTest,
    testing::Values(
        // The line goes out in one write, and nothing is written after it,
        // not even by the flush at exit.
        Case{"LaterWritesFailing", plain.withFault("write:error=EIO:when=2+"), writesTheLine},
        Case{"WriteEIO", plain.withFault("write:error=EIO:when=1"), failsWith(EIO)},
        Case{"WriteEAGAIN", plain.withFault("write:error=EAGAIN:when=1"), failsWith(EAGAIN)},
        Case{"WriteEDQUOT", plain.withFault("write:error=EDQUOT:when=1"), failsWith(EDQUOT)},
        // The line went out, but the close says it may not have arrived.
        Case{"CloseEIO", plain.withFault("close:error=EIO"), failsWith(EIO, "19\n")},
        Case{"CloseENOSPC", plain.withFault("close:error=ENOSPC"), failsWith(ENOSPC, "19\n")},
        Case{"CloseEDQUOT", plain.withFault("close:error=EDQUOT"), failsWith(EDQUOT, "19\n")},
        Case{"CloseEINTR", plain.withFault("close:error=EINTR"), failsWith(EINTR, "19\n")}),
    caseName<Case>);
#endif

// What a run is given of SIGPIPE, in the kernel's account of a program
// started in range3's place: the cases above test what they name only where
// the spawn gives range3 the disposition and mask that each asks for.
struct Disposition {
    const char* name;
    Sigpipe sigpipe;
    bool blocked;
    bool ignored;
};

void PrintTo(const Disposition& disposition, std::ostream* os)
{
    *os << disposition.name;
}

// Whether the signal is in the mask that /proc/PID/status gives in the field named.
bool inMask(const std::string& status, const std::string& field, int signal)
{
    const std::string label = "\n" + field + ":\t";
    const std::size_t at = status.find(label);
    if (at == std::string::npos) {
        throw std::runtime_error("no " + field + " line in " + status);
    }
    const unsigned long long mask = std::stoull(status.substr(at + label.size()), nullptr, 16);
    return ((mask >> (signal - 1)) & 1U) != 0;
}

class SpawnTest : public testing::TestWithParam<Disposition> {};

TEST_P(SpawnTest, GivesTheSigpipeAskedFor)
{
    const Disposition& asked = GetParam();
    auto setup = plain.withSigpipe(asked.sigpipe);
    setup.command = {"cat", "/proc/self/status"};
    const Outcome outcome = run(setup);
    if (!WIFEXITED(outcome.waitStatus) || WEXITSTATUS(outcome.waitStatus) != 0) {
        GTEST_SKIP() << "no /proc/self/status to read here: " << outcome.err;
    }
    EXPECT_EQ(inMask(outcome.out, "SigBlk", SIGPIPE), asked.blocked);
    EXPECT_EQ(inMask(outcome.out, "SigIgn", SIGPIPE), asked.ignored);
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnTest,
                         testing::Values(Disposition{"Default", Sigpipe::Default, false, false},
                                         Disposition{"Ignored", Sigpipe::Ignored, false, true},
                                         Disposition{"Blocked", Sigpipe::Blocked, true, false}),
                         caseName<Disposition>);

// This program started as scripts and job runners may start it, running the
// cases above again. With a standard stream closed, a descriptor it made would
// take that stream's number, which the spawn then gives the child's own
// stream; with SIGPIPE blocked, range3 would inherit the mask; with SIGCHLD
// ignored, this program would find no child to wait for. GoogleTest's
// variables in this program's environment, as a runner that shards it sets
// them, are this run's alone: the program started runs every case.
struct Start {
    const char* name = "";
    Setup setup;
    // cppcheck-suppress unusedStructMember ; read through GetParam(), which cppcheck misses
    std::vector<std::string> alsoInherited; // as if in this program's environment
    // cppcheck-suppress unusedStructMember ; read through GetParam(), which cppcheck misses
    std::vector<std::string> startedBy; // run ahead of this program, which it starts in turn
};

void PrintTo(const Start& start, std::ostream* os)
{
    *os << start.name;
}

class StartTest : public testing::TestWithParam<Start> {};

// The test suites whose cases a started program runs, and how many cases they hold.
const char* const casesAbove = "Table/*:Injected/*";
int countCasesAbove()
{
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    int count = 0;
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const std::string suite = tests.GetTestSuite(i)->name();
        if (suite.rfind("Table/", 0) == 0 || suite.rfind("Injected/", 0) == 0) {
            count += tests.GetTestSuite(i)->total_test_count();
        }
    }
    return count;
}

// The started program's report, as a failure here quotes it: each of its
// markers of a skipped case is reworded, as CTest, finding one in this
// program's output, would take the failure for a skip.
std::string quoted(const std::string& report)
{
    const std::string skipped = "[  SKIPPED ]";
    std::string text = report;
    for (auto at = text.find(skipped); at != std::string::npos; at = text.find(skipped, at)) {
        text.replace(at, skipped.size(), "[  skipped ]");
    }
    return text;
}

TEST_P(StartTest, PassesEveryCase)
{
    const std::vector<std::string>& startedBy = GetParam().startedBy;
    if (!startedBy.empty()) {
        auto starterAlone = plain;
        starterAlone.command = startedBy;
        starterAlone.command.emplace_back("true");
        const Outcome outcome = run(starterAlone);
        if (!WIFEXITED(outcome.waitStatus) || WEXITSTATUS(outcome.waitStatus) != 0) {
            GTEST_SKIP() << "this system's " << startedBy.front()
                         << " cannot start a program so: " << outcome.err;
        }
    }
    auto setup = GetParam().setup.withArgs({std::string("--gtest_filter=") + casesAbove});
    setup.command = startedBy;
    setup.command.insert(setup.command.end(), emulator.begin(), emulator.end());
    setup.command.emplace_back(processTests);
    std::vector<std::string> inherited = GetParam().alsoInherited;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): a null-terminated array
    for (char** variable = environ; *variable != nullptr; ++variable) {
        inherited.emplace_back(*variable);
    }
    std::vector<std::string> environment;
    std::copy_if(inherited.begin(), inherited.end(), std::back_inserter(environment),
                 [](const std::string& variable) { return variable.rfind("GTEST_", 0) != 0; });
    const Outcome outcome = run(setup.withEnvironment(environment), std::chrono::seconds{120});
    ASSERT_TRUE(outcome.endedInTime) << "did not end within 120 s, and was killed";
    const std::string ran = "[==========] " + std::to_string(countCasesAbove()) + " tests from ";
    EXPECT_NE(outcome.out.find(ran), std::string::npos) << quoted(outcome.out);
    EXPECT_EQ(outcome.out.find("[  FAILED  ]"), std::string::npos) << quoted(outcome.out);
    ASSERT_TRUE(WIFEXITED(outcome.waitStatus)) << "wait status " << outcome.waitStatus;
    EXPECT_EQ(WEXITSTATUS(outcome.waitStatus), 0) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
    Started, StartTest,
    testing::Values(
        Start{"StdinClosed", plain.withInput(Input::Closed), {}, {}},
        Start{"StdinAndStderrClosed",
              plain.withInput(Input::Closed).withErrors(Errors::Closed),
              {},
              {}},
        Start{"SigpipeBlocked", plain.withSigpipe(Sigpipe::Blocked), {}, {}},
        // As a daemon that leaves its children to be reaped may start it.
        Start{"SigchldIgnored", plain, {}, {"env", "--ignore-signal=CHLD"}},
        Start{"AsOneShardOfTwo", plain, {"GTEST_TOTAL_SHARDS=2", "GTEST_SHARD_INDEX=0"}, {}}),
    caseName<Start>);

} // namespace
