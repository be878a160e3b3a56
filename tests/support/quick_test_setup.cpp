/*
 * Lets a test's QML engine find modules compiled into the program's resources.
 */
#include "quick_test_setup.h"

#include <QQmlEngine>

void QuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    engine->addImportPath(QStringLiteral("qrc:/"));
}
