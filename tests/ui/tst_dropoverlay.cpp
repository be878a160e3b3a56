// Runs the QML view tests in tests/ui/dropoverlay against the program's own QML module.

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#define QUICK_TEST_SOURCE_DIR VELTRIX_SOURCE_DIR "/tests/ui/dropoverlay"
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

QUICK_TEST_MAIN_WITH_SETUP(dropoverlay, Setup)

#include "tst_dropoverlay.moc"
