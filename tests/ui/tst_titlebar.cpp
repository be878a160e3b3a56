// Runs the QML view tests in tests/ui/titlebar against the program's own QML module, with the
// program's own English and Arabic texts.

#include "core/version.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#define QUICK_TEST_SOURCE_DIR VELTRIX_SOURCE_DIR "/tests/ui/titlebar"
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The module is compiled into the resources under /Veltrix.
        engine->addImportPath(QStringLiteral("qrc:/"));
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
