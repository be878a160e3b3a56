#include "core/physical_keys.h"

#include <QtCore/qnamespace.h>
#include <QtCore/qsystemdetection.h>

#include <array>

namespace core {

namespace {

// US labels by evdev code (linux/input-event-codes.h: KEY_1 is 2, KEY_Q 16, KEY_A 30, KEY_Z 44).
constexpr std::array<char, 54> kUsRows = {
    0,   0,   '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 0,   0,   0,   0,   'Q', 'W',
    'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '[', ']', 0,   0,   'A', 'S', 'D', 'F', 'G', 'H',
    'J', 'K', 'L', 0,   0,   0,   0,   0,   'Z', 'X', 'C', 'V', 'B', 'N', 'M', 0,   0,   0,
};

// Qt::Key values of letters, digits and brackets are their ASCII codes.
static_assert(Qt::Key_A == 'A' && Qt::Key_0 == '0' && Qt::Key_BracketLeft == '[' &&
              Qt::Key_BracketRight == ']');

} // namespace

int usLayoutKeyForEvdev(int evdevCode)
{
    if (evdevCode < 0 || evdevCode >= int(kUsRows.size()))
        return 0;
    return kUsRows[std::size_t(evdevCode)];
}

int usLayoutKeyForNativeScanCode(std::uint32_t nativeScanCode)
{
#ifdef Q_OS_WIN
    // Bit 8 marks the extended keys (the keypad's Enter and slash, the arrows …): none of ours.
    if (nativeScanCode > 0xFF)
        return 0;
    return usLayoutKeyForEvdev(int(nativeScanCode));
#else
    // X11 and Wayland keycodes are the evdev codes shifted by 8.
    if (nativeScanCode < 8 || nativeScanCode > 0xFF)
        return 0;
    return usLayoutKeyForEvdev(int(nativeScanCode) - 8);
#endif
}

} // namespace core
