#pragma once

#include <cstdint>

namespace core {

// The key the English (US) layout prints on a physical key, as a Qt::Key: the letters A to Z,
// the digits of the main row and the two bracket keys; 0 for every other key. The key is
// named by its Linux input (evdev) code, which for these keys is also the PC scan code that
// Windows reports.
int usLayoutKeyForEvdev(int evdevCode);

// The same for the native scan code of a key event on this platform: the X11/xkb keycode
// (evdev code + 8) on Linux, the scan code on Windows.
int usLayoutKeyForNativeScanCode(std::uint32_t nativeScanCode);

} // namespace core
