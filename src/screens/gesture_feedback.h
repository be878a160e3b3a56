#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the two small overlays of the gestures show: the HUD in the middle of the screen (an
// icon, a text and an optional level, for volume and brightness) and the seek text of the top
// time display. The HUD hides by itself 750 ms after it was last shown; the seek text of a
// double tap goes after 700 ms, that of a drag when the drag ends.
class GestureFeedback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the gestures")

    // The HUD shows while it has an icon; the three change together.
    Q_PROPERTY(QString icon READ icon NOTIFY hudChanged)
    Q_PROPERTY(QString text READ text NOTIFY hudChanged)
    // A number 0 ... 1, or undefined when the HUD shows no level bar.
    Q_PROPERTY(QVariant level READ level NOTIFY hudChanged)
    // The text of the top time display, or undefined when there is none.
    Q_PROPERTY(QVariant seekFlash READ seekFlashValue NOTIFY seekFlashChanged)

public:
    explicit GestureFeedback(QObject *parent = nullptr);

    QString icon() const { return m_icon.value_or(QString()); }
    QString text() const { return m_text; }
    QVariant level() const { return m_level ? QVariant(*m_level) : QVariant(); }
    bool shown() const { return m_icon.has_value(); }
    std::optional<QString> seekFlash() const { return m_seekFlash; }
    QVariant seekFlashValue() const { return m_seekFlash ? QVariant(*m_seekFlash) : QVariant(); }

    // Shows the HUD and hides it 750 ms after the latest call, so continuous changes keep it
    // up.
    void show(const QString &icon, const QString &text, std::optional<double> level);
    void hide();

    // Sets the seek text for as long as a drag lasts; clearSeekFlash ends it.
    void setSeekFlash(const QString &text);
    void clearSeekFlash();
    // Sets the seek text for 700 ms; a new flash replaces it and starts the time again.
    void flashSeek(const QString &text);

    // Stops both timers; what is shown stays as it is.
    void stop();

Q_SIGNALS:
    void hudChanged();
    void seekFlashChanged();

private:
    std::optional<QString> m_icon;
    QString m_text;
    std::optional<double> m_level;
    QTimer m_hudTimer;
    std::optional<QString> m_seekFlash;
    QTimer m_seekFlashTimer;
};
