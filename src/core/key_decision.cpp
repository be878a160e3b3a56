#include "core/key_decision.h"

#include <QtCore/qnamespace.h>

namespace core {

namespace {

bool isHoldKey(int key)
{
    // Qt reports the Windows key as Meta on Windows and as Super under X11.
    return key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Super_L ||
           key == Qt::Key_Super_R;
}

KeyDecision handled(KeyCommand command)
{
    return {command, 0.0, true};
}

// A character outside ASCII: a letter of another script (Arabic, Turkish ğ, ü, ş …).
bool isNonAsciiCharacter(int qtKey)
{
    return qtKey > 0x7E && qtKey < Qt::Key_Escape;
}

KeyDecision decideLogicalKey(int qtKey, KeyKind kind, bool controlDown, bool rtl, bool heldBefore)
{
    // The modifier presses themselves always travel on to the system.
    if (isHoldKey(qtKey)) {
        if (kind == KeyKind::Down && !heldBefore)
            return {KeyCommand::HeldOn, 0.0, false};
        if (kind == KeyKind::Up && heldBefore)
            return {KeyCommand::HeldOff, 0.0, false};
        return {};
    }
    // A held key acts once.
    if (kind != KeyKind::Down)
        return {};

    if (controlDown) {
        switch (qtKey) {
        case Qt::Key_O:
            return handled(KeyCommand::OpenFile);
        case Qt::Key_L:
            return handled(KeyCommand::TogglePlaylist);
        case Qt::Key_N:
            return handled(KeyCommand::ToggleNotifications);
        case Qt::Key_S:
            return handled(KeyCommand::OpenSettings);
        case Qt::Key_0:
            return handled(KeyCommand::OpenShortcuts);
        case Qt::Key_M:
            return handled(KeyCommand::Minimize);
        case Qt::Key_Up:
            return handled(KeyCommand::Maximize);
        case Qt::Key_W:
            return handled(KeyCommand::Exit);
        default:
            break; // any other key acts as if Control were not held
        }
    }

    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return {KeyCommand::SeekFraction, (qtKey - Qt::Key_0) / 10.0, true};

    switch (qtKey) {
    case Qt::Key_Space:
        return handled(KeyCommand::PlayPause);
    case Qt::Key_F:
        return handled(KeyCommand::ToggleFullscreen);
    case Qt::Key_M:
        return handled(KeyCommand::ToggleMute);
    case Qt::Key_N:
        return handled(KeyCommand::PlayNext);
    case Qt::Key_P:
        return handled(KeyCommand::PlayPrev);
    case Qt::Key_L:
        return handled(KeyCommand::ToggleLoop);
    case Qt::Key_Left:
        return handled(rtl ? KeyCommand::SeekForward : KeyCommand::SeekBack);
    case Qt::Key_Right:
        return handled(rtl ? KeyCommand::SeekBack : KeyCommand::SeekForward);
    case Qt::Key_Up:
        return handled(KeyCommand::VolumeUp);
    case Qt::Key_Down:
        return handled(KeyCommand::VolumeDown);
    case Qt::Key_Escape:
        return handled(KeyCommand::Escape);
    case Qt::Key_S:
        return handled(KeyCommand::Screenshot);
    case Qt::Key_V:
        return handled(KeyCommand::ToggleSubtitle);
    case Qt::Key_B:
        return handled(KeyCommand::CycleAudio);
    case Qt::Key_BracketRight:
        return handled(KeyCommand::RateUp);
    case Qt::Key_BracketLeft:
        return handled(KeyCommand::RateDown);
    default:
        return {};
    }
}

} // namespace

KeyDecision decideKey(int qtKey, KeyKind kind, bool controlDown, bool rtl, bool heldBefore,
                      int physicalKey)
{
    const KeyDecision logical = decideLogicalKey(qtKey, kind, controlDown, rtl, heldBefore);
    if (logical.command != KeyCommand::Ignore || physicalKey == 0 || isHoldKey(qtKey))
        return logical;
    // The digit row seeks whatever the layout and Shift print on it (!, ", ١ …); a letter of
    // another script acts as the key's English letter, as players do. A Latin layout keeps
    // its own letters: its ',' is not the M it sits on.
    const bool digitRow = physicalKey >= Qt::Key_0 && physicalKey <= Qt::Key_9;
    if (digitRow || isNonAsciiCharacter(qtKey))
        return decideLogicalKey(physicalKey, kind, controlDown, rtl, heldBefore);
    return logical;
}

} // namespace core
