/*
 * Filters the events of one window, asks the key table about each real press and release, and
 * reports changes of the held state through heldChanged. The events are watched, not consumed.
 */
#include "screens/key_hold_watch.h"

#include "core/key_decision.h"

#include <QKeyEvent>
#include <QWindow>

KeyHoldWatch::KeyHoldWatch(QObject *parent) : QObject(parent) {}

void KeyHoldWatch::watch(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    // The release of a key held in the old window would no longer be seen here, so the state
    // starts again as released.
    setHeld(false);
    if (window)
        window->installEventFilter(this);
}

bool KeyHoldWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeat events come while the key stays down and say nothing new about it.
        if (key->isAutoRepeat())
            break;
        // The key table decides which keys hold the hints.
        const core::KeyKind kind =
            event->type() == QEvent::KeyPress ? core::KeyKind::Down : core::KeyKind::Up;
        const core::KeyDecision decision = core::decideKey(key->key(), kind, false, false, m_held);
        if (decision.command == core::KeyCommand::HeldOn)
            setHeld(true);
        else if (decision.command == core::KeyCommand::HeldOff)
            setHeld(false);
        break;
    }
    case QEvent::FocusOut:
        setHeld(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyHoldWatch::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    Q_EMIT heldChanged(held);
}
