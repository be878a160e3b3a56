#pragma once

#include <chrono>

// How long ago the program's process started; zero where the system cannot say.
std::chrono::milliseconds processAge();
