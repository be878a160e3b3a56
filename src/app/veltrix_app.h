#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <vector>

#include "l10n/app_localizations.h"

class QJSEngine;
class QQmlEngine;
class QTranslator;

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
    // The splash's 1500 ms count from the program's start: startedAgo is how long it has run
    // already. No default constructor: QML then takes the root through create(), the one the
    // program made at its start, instead of making one of its own.
    explicit VeltrixApp(QObject *parent, std::chrono::milliseconds startedAgo = {});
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
    // Qt's own texts (the file dialogs' buttons and labels) follow as soon as their
    // translations are read from disk.
    Q_INVOKABLE void setLocale(const QString &languageCode);
    // The language whose toolkit translations are installed ("en": none).
    QString toolkitLanguage() const { return m_toolkitLanguage; }
    // The player screen has been made under the splash (or could not be). The splash gives way
    // once this is so and its time is up, so the cross-fade never uncovers an empty window.
    Q_INVOKABLE void screenMade();

Q_SIGNALS:
    void localeChanged();
    void showSplashChanged();
    void toolkitLanguageChanged();

private:
    void splashTimeUp();
    void endSplashWhenDue();
    QCoro::Task<> loadToolkitTranslations(QString languageCode);
    void installToolkitTranslations(const QString &languageCode,
                                    std::vector<std::unique_ptr<QTranslator>> translators);

    AppLocalizations *m_l10n = nullptr;
    std::vector<std::unique_ptr<QTranslator>> m_toolkitTranslators;
    QString m_toolkitLanguage = QStringLiteral("en");
    bool m_showSplash = true;
    bool m_splashTimeUp = false;
    bool m_screenMade = false;
};
