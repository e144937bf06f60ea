// SPDX-License-Identifier: MIT
// The three functions on a table of known triples, in every order, and against
// the standard library on a million seeded random triples.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <utility>

// The functions as main.cpp defines them, with its main renamed by the build:
// the tests see a change of their signatures, not a declaration of their own.
#include "../main.cpp" // NOLINT(bugprone-suspicious-include)

static_assert(std::is_same_v<decltype(getSmallest), int(int, int, int)>);
static_assert(std::is_same_v<decltype(getBiggest), int(int, int, int)>);
static_assert(std::is_same_v<decltype(getRange), int(int, int, int)>);

namespace {

// GoogleTest's death test waits for ever where this program starts with standard input and error
// both closed, as its descriptors then take their numbers: each standard stream that is closed
// is opened on /dev/null before any test runs.
[[maybe_unused]] const bool standardStreamsOpen = [] {
    const std::array<std::pair<std::FILE*, const char*>, 3> streams = {
        {{stdin, "r"}, {stdout, "w"}, {stderr, "w"}}};
    bool open = true;
    for (int fd = 0; fd < 3; ++fd) {
        struct stat status = {};
        if (::fstat(fd, &status) == -1 && errno == EBADF) {
            const auto [stream, mode] = streams.at(static_cast<std::size_t>(fd));
            // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the standard stream, reopened
            open = std::freopen("/dev/null", mode, stream) != nullptr && open;
        }
    }
    return open;
}();

// Where this program's parent ignores SIGCHLD, the death test's child is reaped as it ends, and
// GoogleTest, finding none to wait for, aborts.
[[maybe_unused]] const bool childrenWaited = std::signal(SIGCHLD, SIG_DFL) != SIG_ERR;

struct KnownTriple {
    const char* name;
    std::array<int, 3> values;
    int least;
    int greatest;
    int range;
};

// A row added here is one more test.
constexpr std::initializer_list<KnownTriple> knownTriples = {
    {"AllEqual", {7, 7, 7}, 7, 7, 0},
    {"TiedForLeast", {2, 2, 9}, 2, 9, 7},
    {"TiedForGreatest", {9, 9, 2}, 2, 9, 7},
    {"Distinct", {3, 8, 15}, 3, 15, 12},
    {"AllNegative", {-10, -25, -1}, -25, -1, 24},
    {"MixedSigns", {-5, 0, 3}, -5, 3, 8},
    {"AllAtMinimum", {INT_MIN, INT_MIN, INT_MIN}, INT_MIN, INT_MIN, 0},
    {"AllAtMaximum", {INT_MAX, INT_MAX, INT_MAX}, INT_MAX, INT_MAX, 0},
    {"SpanOfIntMax", {-1, INT_MAX - 1, 0}, -1, INT_MAX - 1, INT_MAX},
    {"SpanOfIntMaxFromMinimum", {INT_MIN, -1, -1}, INT_MIN, -1, INT_MAX},
    {"SpanOneTooWideWraps", {INT_MIN, 0, 0}, INT_MIN, 0, INT_MIN},
    {"SpanTwoTooWideWraps", {INT_MIN, 0, 1}, INT_MIN, 1, -INT_MAX},
    {"WidestSpanWraps", {INT_MIN, INT_MAX, 0}, INT_MIN, INT_MAX, -1},
    {"WidestSpanWithTiesWraps", {INT_MAX, INT_MIN, INT_MIN}, INT_MIN, INT_MAX, -1},
};

void PrintTo(const KnownTriple& triple, std::ostream* os)
{
    *os << triple.name;
}

class KnownTripleTest : public testing::TestWithParam<KnownTriple> {};

// Every distinct ordering of the members, so that each tie and each extreme
// is tried in every argument position.
TEST_P(KnownTripleTest, EveryOrderGivesLeastGreatestAndRange)
{
    const KnownTriple& triple = GetParam();
    std::array<int, 3> v = triple.values;
    std::sort(v.begin(), v.end());
    // The sorted order first, then each next one: std::next_permutation's own idiom.
    do { // NOLINT(cppcoreguidelines-avoid-do-while)
        SCOPED_TRACE(testing::Message() << "(" << v[0] << ", " << v[1] << ", " << v[2] << ")");
        EXPECT_EQ(getSmallest(v[0], v[1], v[2]), triple.least);
        EXPECT_EQ(getBiggest(v[0], v[1], v[2]), triple.greatest);
        EXPECT_EQ(getRange(v[0], v[1], v[2]), triple.range);
    } while (std::next_permutation(v.begin(), v.end()));
}

INSTANTIATE_TEST_SUITE_P(Table, KnownTripleTest, testing::ValuesIn(knownTriples),
                         [](const testing::TestParamInfo<KnownTriple>& test) {
                             return std::string(test.param.name);
                         });

// Draws members that are often equal to each other or at the int limits, where
// comparisons and the subtraction go wrong, as well as anywhere in the range.
class TripleSource {
public:
    explicit TripleSource(std::uint32_t seed) : engine_(seed) {}

    std::array<int, 3> next()
    {
        std::array<int, 3> t{};
        t[0] = draw(t, 0);
        t[1] = draw(t, 1);
        t[2] = draw(t, 2);
        return t;
    }

private:
    int draw(const std::array<int, 3>& earlier, std::size_t count)
    {
        switch (kind_(engine_)) {
        case 0:
            return count > 0 ? earlier.at(pick_(engine_) % count) : any_(engine_);
        case 1:
            return limits_.at(pick_(engine_) % limits_.size());
        case 2:
            return small_(engine_);
        default:
            return any_(engine_);
        }
    }

    static constexpr std::array<int, 7> limits_ = {INT_MIN, INT_MIN + 1, -1,     0,
                                                   1,       INT_MAX - 1, INT_MAX};
    std::mt19937 engine_;
    std::uniform_int_distribution<int> kind_{0, 5};
    std::uniform_int_distribution<std::size_t> pick_{0, 1000};
    std::uniform_int_distribution<int> small_{-3, 3};
    std::uniform_int_distribution<int> any_{INT_MIN, INT_MAX};
};

// The build makes signed overflow trap, so that a range subtracted in int fails
// the tests above; this shows that the trap is in the binary as built, link-time
// optimisation included, and ends it without a run-time library's report.
TEST(OverflowTrapTest, SignedOverflowEndsTheProgram)
{
    // The child is started afresh, not forked: under qemu-i386, a forked child that traps hangs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    volatile int least = INT_MIN;
    volatile int span = 0;
    // cppcheck-suppress integerOverflow ; the overflow is the point: it must trap
    EXPECT_DEATH(span = INT_MAX - least, "");
    static_cast<void>(span);
}

TEST(OracleTest, MatchesStandardLibraryOnSeededRandomTriples)
{
    constexpr std::uint32_t seed = 20261220;
    constexpr int count = 1 << 20;
    constexpr std::int64_t modulus = std::int64_t{1} << 32;
    TripleSource source(seed);
    for (int n = 0; n < count; ++n) {
        const std::array<int, 3> t = source.next();
        const int a = t[0];
        const int b = t[1];
        const int c = t[2];
        const auto where = [&] {
            return testing::Message() << "seed " << seed << ", triple " << n << ": (" << a << ", "
                                      << b << ", " << c << ")";
        };
        const int least = std::min({a, b, c});
        const int greatest = std::max({a, b, c});
        const std::int64_t span = std::int64_t{greatest} - least;
        const auto wrapped = static_cast<int>(span > INT_MAX ? span - modulus : span);
        ASSERT_EQ(getSmallest(a, b, c), least) << where();
        ASSERT_EQ(getBiggest(a, b, c), greatest) << where();
        const int range = getRange(a, b, c);
        ASSERT_EQ(range, wrapped) << where();
        ASSERT_EQ(static_cast<unsigned>(range), span) << where() << ", read as unsigned";
    }
}

} // namespace
