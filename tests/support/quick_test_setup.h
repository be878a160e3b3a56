#pragma once

// What every runner of QML view tests does before the tests load: the program's own QML
// module, compiled into the resources under /Veltrix, is where `import Veltrix` looks.

#include <QObject>
#include <QtQml/qqmlextensionplugin.h>

class QQmlEngine;

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

class QuickTestSetup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Runners that give the views more (texts, pictures) call this first.
    void qmlEngineAvailable(QQmlEngine *engine);
};
