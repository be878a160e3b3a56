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
// Qt::Key_0 ... Qt::Key_9 codes. heldBefore is whether Control/Meta was already held.
KeyDecision decideKey(int qtKey, KeyKind kind, bool controlDown, bool rtl, bool heldBefore);

} // namespace core
