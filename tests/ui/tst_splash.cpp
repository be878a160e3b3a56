// Runs the QML view tests in tests/ui/splash against the program's own QML module.

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#define QUICK_TEST_SOURCE_DIR VELTRIX_SOURCE_DIR "/tests/ui/splash"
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
    }
};

QUICK_TEST_MAIN_WITH_SETUP(splash, Setup)

#include "tst_splash.moc"
