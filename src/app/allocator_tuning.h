#pragma once

// Sets the C library's allocator up for a long-running media program. Called first thing in
// main, before any thread exists.
void tuneAllocator();
