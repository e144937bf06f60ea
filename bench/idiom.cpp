// SPDX-License-Identifier: MIT
#include <algorithm>

// The standard library's way to the same three results, for comparison. It has
// a translation unit of its own so that, like range3's functions, it is called
// and never inlined into the loop that times it.

int idiomSmallest(int a, int b, int c)
{
    return std::min({a, b, c});
}

int idiomBiggest(int a, int b, int c)
{
    return std::max({a, b, c});
}

int idiomRange(int a, int b, int c)
{
    const auto [least, greatest] = std::minmax({a, b, c});
    return static_cast<int>(static_cast<unsigned>(greatest) - static_cast<unsigned>(least));
}
