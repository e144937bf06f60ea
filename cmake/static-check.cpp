// SPDX-License-Identifier: MIT
// What a static link of range3 must link and run: the C and the C++ run-times, at a third of
// what an iostream program costs to build.
#include <cstdio>
#include <exception>
int main()
{
    std::set_terminate(std::get_terminate());
    return std::puts("19") < 0;
}
