#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The interface texts for one language, handed to the views as their `l10n` parameter. The
// root makes a new instance whenever its locale changes; an instance never changes.
class AppLocalizations : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application root for its locale")
    // The canonical language code it was made for (an unsupported one reads as English).
    Q_PROPERTY(QString languageCode READ languageCode CONSTANT)
    Q_PROPERTY(bool isRtl READ isRtl CONSTANT)

public:
    explicit AppLocalizations(const QString &languageCode, QObject *parent = nullptr);

    QString languageCode() const { return m_languageCode; }
    bool isRtl() const { return m_rtl; }

    // The text for key; the English text when the language lacks it; else the key.
    Q_INVOKABLE QString t(const QString &key) const;

private:
    QString m_languageCode;
    QString m_tableCode; // the supported language whose table serves the lookups
    bool m_rtl = false;
};
