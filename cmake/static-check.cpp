// SPDX-License-Identifier: MIT
// What range3 takes from the C and the C++ run-times, at a third of an iostream program's cost.
#include <cstdio>
#include <exception>
int main()
{
    std::set_terminate(std::get_terminate());
    return std::puts("19") < 0;
}
