// SPDX-License-Identifier: MIT
#include <unistd.h>

// The least program that writes what range3 writes: the baseline its start-up is timed against.
int main()
{
    return ::write(STDOUT_FILENO, "19\n", 3) == 3 ? 0 : 1;
}
