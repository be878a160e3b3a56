#pragma once

#include <cstdio>
#include <cstdlib>

// A property every input must keep; a broken one stops the run like a crash, saying which.
inline void check(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}
