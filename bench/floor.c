/* SPDX-License-Identifier: MIT */
#include <unistd.h>

/* The least C program that writes what range3 writes: the floor that range3's
   start-up is measured against. */
int main(void)
{
    return write(STDOUT_FILENO, "19\n", 3) == 3 ? 0 : 1;
}
