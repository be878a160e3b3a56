#pragma once

#include <QObject>
#include <QPointer>

class QWindow;

// Follows the Control and Meta keys of one window before its items get the events, whatever
// item has the keyboard: a release that goes to a dialog still counts. The keys count as
// released when the window loses the keyboard, since their release then goes elsewhere.
class KeyHoldWatch : public QObject
{
    Q_OBJECT

public:
    explicit KeyHoldWatch(QObject *parent = nullptr);

    // Follows this window from now on (null: none).
    void watch(QWindow *window);
    bool held() const { return m_held; }

Q_SIGNALS:
    void heldChanged(bool held);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHeld(bool held);

    QPointer<QWindow> m_window;
    bool m_held = false;
};
