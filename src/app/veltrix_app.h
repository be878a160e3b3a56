#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "l10n/app_localizations.h"

class QJSEngine;
class QQmlEngine;

// The application root: the interface locale (with the localization it makes available to
// every view), the splash and the file chosen on the command line.
class VeltrixApp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AppLocalizations *l10n READ l10n NOTIFY localeChanged)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY localeChanged)
    Q_PROPERTY(bool rtl READ rtl NOTIFY localeChanged)
    Q_PROPERTY(bool showSplash READ showSplash NOTIFY showSplashChanged)
    Q_PROPERTY(QString initialFile READ initialFile CONSTANT)

public:
    explicit VeltrixApp(QObject *parent = nullptr);
    ~VeltrixApp() override;

    // The root, or nullptr when none exists (VeltrixApp.of).
    static VeltrixApp *instance();
    static VeltrixApp *create(QQmlEngine *, QJSEngine *);
    static void setInitialFile(const QString &file);

    AppLocalizations *l10n() const { return m_l10n; }
    QString languageCode() const;
    bool rtl() const;
    bool showSplash() const { return m_showSplash; }
    QString initialFile() const;

    // Switches every text and the layout direction at once; the caller stores the choice.
    Q_INVOKABLE void setLocale(const QString &languageCode);
    // The splash is over: the player screen takes its place.
    void endSplash();

Q_SIGNALS:
    void localeChanged();
    void showSplashChanged();

private:
    AppLocalizations *m_l10n = nullptr;
    bool m_showSplash = true;
};
