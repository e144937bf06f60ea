// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

// Returns the least of a, b and c; exact for every triple, ties and the int limits included.
int getSmallest(int a, int b, int c)
{
    // Both tests are worked out ahead of the choice, which then compiles to
    // conditional moves rather than branches that unordered input mispredicts.
    const bool aIsLeast = a <= b && a <= c;
    const bool bIsLeast = b <= a && b <= c;
    const int bOrC = bIsLeast ? b : c;
    return aIsLeast ? a : bOrC;
}

// Returns the greatest of a, b and c; exact for every triple, ties and the int limits included.
int getBiggest(int a, int b, int c)
{
    // As in getSmallest, the tests come ahead of the choice.
    const bool aIsGreatest = a >= b && a >= c;
    const bool bIsGreatest = b >= a && b >= c;
    const int bOrC = bIsGreatest ? b : c;
    return aIsGreatest ? a : bOrC;
}

// Returns greatest minus least, wrapped modulo 2^32 past INT_MAX: read as unsigned, always exact.
int getRange(int a, int b, int c)
{
    const int greatest = getBiggest(a, b, c);
    const int least = getSmallest(a, b, c);
    // Unsigned arithmetic wraps where signed would overflow; converting back to int keeps
    // the low bits (a rule since C++20, and what GCC and Clang have always done).
    const unsigned span = static_cast<unsigned>(greatest) - static_cast<unsigned>(least);
    return static_cast<int>(span);
}

// Writes the range of an example triple, 19; returns 1, saying why, if it could not be written.
int main()
{
    errno = 0; // so that a reason reported below is that of the write or the close
    // NOLINTNEXTLINE(performance-avoid-endl): its flush is the write that is checked below
    std::cout << getRange(12, 31, 25) << std::endl;
    // Some file systems report a lost write only when the file is closed. The descriptor
    // is closed, not the stream, so that the flush at exit finds the stream valid and empty.
    // Whatever close reports counts, EINTR included: the line may not have arrived.
    const bool written = std::cout && ::close(STDOUT_FILENO) == 0;
    if (!written) {
        const int error = errno;
        std::cerr << "range3: write error";
        if (error != 0) {
            std::cerr << ": " << std::strerror(error);
        }
        std::cerr << '\n';
        return 1;
    }
    return 0;
}
