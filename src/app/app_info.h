#pragma once

// Process-wide facts of the program that every layer may read.
namespace app {
bool isDesktop();
} // namespace app
