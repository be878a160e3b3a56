#pragma once

#include "core/key_repeat.h"

#include <QObject>
#include <QPointer>

class QWindow;

// Watches the key events of one window before its items get them and tells whether the key
// press being delivered repeats a held key (core::KeyRepeatTracker), for the presses the
// toolkit leaves unflagged.
class KeyRepeatFilter : public QObject
{
    Q_OBJECT

public:
    explicit KeyRepeatFilter(QObject *parent = nullptr);

    // Follows this window from now on (null: none).
    void watch(QWindow *window);
    // Whether the press now being delivered is a repeat.
    bool pressIsRepeat() const { return m_pressIsRepeat; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWindow> m_window;
    core::KeyRepeatTracker m_tracker;
    bool m_pressIsRepeat = false;
};
