#include <cerrno>
#include <cstring>
#include <iostream>

// Returns the least of a, b and c; exact for every triple, ties and the int limits included.
int getSmallest(int a, int b, int c)
{
    if (a <= b && a <= c) {
        return a;
    }
    if (b <= a && b <= c) {
        return b;
    }
    return c;
}

// Returns the greatest of a, b and c; exact for every triple, ties and the int limits included.
int getBiggest(int a, int b, int c)
{
    if (a >= b && a >= c) {
        return a;
    }
    if (b >= a && b >= c) {
        return b;
    }
    return c;
}

// Returns greatest minus least, wrapped modulo 2^32 past INT_MAX: read as unsigned, always exact.
int getRange(int a, int b, int c)
{
    // Unsigned arithmetic wraps where signed would overflow; converting back to int keeps
    // the low bits (a rule since C++20, and what GCC and Clang have always done).
    const unsigned span =
        static_cast<unsigned>(getBiggest(a, b, c)) - static_cast<unsigned>(getSmallest(a, b, c));
    return static_cast<int>(span);
}

int main()
{
    errno = 0;
    std::cout << getRange(12, 31, 25) << std::endl;
    if (!std::cout) {
        const int error = errno;
        std::cerr << "range3: write error";
        if (error != 0) {
            std::cerr << ": " << std::strerror(error);
        }
        std::cerr << std::endl;
        return 1;
    }
    return 0;
}
