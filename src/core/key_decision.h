#pragma once

namespace core {

enum class KeyKind
{
    Down,
    Repeat,
    Up
};

enum class KeyCommand
{
    Ignore,  // not ours: travels on
    HeldOn,  // Control/Meta went down: show key hints (the event is still ignored)
    HeldOff, // Control/Meta went up: hide key hints (the event is still ignored)
    // Control combinations
    OpenFile,
    TogglePlaylist,
    ToggleNotifications,
    OpenSettings,
    OpenShortcuts,
    Minimize,
    Maximize,
    Exit,
    // digits
    SeekFraction, // fraction in KeyDecision::fraction
    // plain keys
    PlayPause,
    ToggleFullscreen,
    ToggleMute,
    PlayNext,
    PlayPrev,
    ToggleLoop,
    SeekBack,    // -10 s (arrow meaning already resolved for the reading direction)
    SeekForward, // +10 s
    VolumeUp,
    VolumeDown,
    Escape, // leaves fullscreen when in it; handled either way
    Screenshot,
    ToggleSubtitle,
    CycleAudio,
    RateUp,
    RateDown,
};

struct KeyDecision
{
    KeyCommand command = KeyCommand::Ignore;
    double fraction = 0.0;
    // handled: the event stops here; otherwise it travels on to the system.
    bool handled = false;
};

// The whole key table. qtKey is the logical key (Qt::Key); keypad digits arrive as the same
// Qt::Key_0 ... Qt::Key_9 codes. heldBefore is whether Control/Meta was already held. The
// hint keys are Qt::Key_Control, Qt::Key_Meta and Qt::Key_Super_L/R (the Windows key under
// X11). Only Control is examined as a modifier: Shift+Space is Space.
// physicalKey is what the English (US) layout prints on the key (physical_keys.h), 0 when
// unknown. A key the table does not know by its logical identity falls back to it when it
// sits on the digit row (Shift + 3 is 3) or types a character outside ASCII (under an Arabic
// layout the key labelled F is F).
KeyDecision decideKey(int qtKey, KeyKind kind, bool controlDown, bool rtl, bool heldBefore,
                      int physicalKey = 0);

} // namespace core
