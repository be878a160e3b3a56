/*
 * Feeds the presses and releases of one window to the repeat tracker by native scan code and
 * timestamp, and keeps its verdict on the latest press.
 */
#include "screens/key_repeat_filter.h"

#include <QKeyEvent>
#include <QWindow>

KeyRepeatFilter::KeyRepeatFilter(QObject *parent) : QObject(parent) {}

void KeyRepeatFilter::watch(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_pressIsRepeat = false;
    if (window)
        window->installEventFilter(this);
}

bool KeyRepeatFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A release flagged as auto-repeat does not mean the key came up, so the tracker is not
        // told of it.
        if (!key->isAutoRepeat())
            m_tracker.released(key->nativeScanCode(), key->timestamp());
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        m_pressIsRepeat = m_tracker.pressIsRepeat(key->nativeScanCode(), key->timestamp());
    }
    return QObject::eventFilter(watched, event);
}
