// Runs the QML view tests in tests/ui/titlebar against the program's own QML module, with the
// program's own English and Arabic texts.

#include "quick_test_setup.h"

#include "core/version.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>

#define QUICK_TEST_SOURCE_DIR VELTRIX_SOURCE_DIR "/tests/ui/titlebar"
#include <QtQuickTest>

class Setup : public QuickTestSetup
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QuickTestSetup::qmlEngineAvailable(engine);
        // As the program sets it at start-up.
        QGuiApplication::setApplicationVersion(QString::fromUtf16(core::kAppVersion));
        engine->rootContext()->setContextProperty(QStringLiteral("englishL10n"), &m_english);
        engine->rootContext()->setContextProperty(QStringLiteral("arabicL10n"), &m_arabic);
    }

private:
    AppLocalizations m_english{QStringLiteral("en")};
    AppLocalizations m_arabic{QStringLiteral("ar")};
};

QUICK_TEST_MAIN_WITH_SETUP(titlebar, Setup)

#include "tst_titlebar.moc"
