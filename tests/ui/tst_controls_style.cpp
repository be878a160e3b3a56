// The controls' theme comes from the program's resources, not from its environment: the engine's
// threads read the environment, and changing it while they run is not safe.

#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The tests run from the hand-written main below rather than a QTEST_MAIN, because the style has
// to be chosen before the application object and the first engine are made.
class ControlsStyleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void materialThemeComesFromTheResources()
    {
        // Qt Quick Controls lets these variables override the configuration file in the resources,
        // so a value left in the shell would decide the outcome of the colour checks. A variable
        // that is set but empty passes.
        for (const char *name :
             {"QT_QUICK_CONTROLS_MATERIAL_THEME", "QT_QUICK_CONTROLS_MATERIAL_ACCENT",
              "QT_QUICK_CONTROLS_MATERIAL_BACKGROUND", "QT_QUICK_CONTROLS_CONF"})
            QVERIFY2(qEnvironmentVariableIsEmpty(name), name);

        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Nothing in the snippet sets a theme, so the three properties hold the defaults the
        // control was given; they are plain properties so that C++ can read the attached Material
        // values by name.
        component.setData("import QtQuick\n"
                          "import QtQuick.Controls.Material\n"
                          "Control {\n"
                          "    property bool dark: Material.theme === Material.Dark\n"
                          "    property color themeAccent: Material.accent\n"
                          "    property color themeBackground: Material.background\n"
                          "}\n",
                          QUrl(u"inline.qml"_s));
        std::unique_ptr<QObject> control(component.create());
        QVERIFY2(control, qPrintable(component.errorString()));
        QVERIFY(control->property("dark").toBool());
        QCOMPARE(control->property("themeAccent").value<QColor>(), QColor(0xE9, 0x45, 0x60));
        QCOMPARE(control->property("themeBackground").value<QColor>(), QColor(0x0D, 0x0D, 0x1A));
    }

    // No code of the program sets, replaces or removes an environment variable.
    void programNeverChangesItsEnvironment()
    {
        // Matches a call, not a mere mention: the word boundary skips longer names that end in one
        // of these, and an opening parenthesis must follow, with or without spaces. The file is
        // searched as raw text, so a call written in a comment counts too.
        static const QRegularExpression change(
            uR"(\b(qputenv|qunsetenv|setenv|putenv|unsetenv|_putenv|_wputenv|SetEnvironmentVariable\w*)\s*\()"_s);
        int files = 0;
        QDirIterator it(QStringLiteral(VELTRIX_SOURCE_DIR "/src"), {u"*.cpp"_s, u"*.h"_s},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QString text = QString::fromUtf8(file.readAll());
            const QRegularExpressionMatch found = change.match(text);
            QVERIFY2(
                !found.hasMatch(),
                qPrintable(path + u": "_s + found.captured(0) + u" at line "_s +
                           QString::number(text.left(found.capturedStart()).count(u'\n') + 1)));
            ++files;
        }
        // Guards against an empty scan: with a wrong source path the loop would run zero times and
        // the test would pass without reading anything.
        QVERIFY(files > 50);
    }
};

int main(int argc, char **argv)
{
    // As the program does: the style is picked before the first QML engine exists.
    QQuickStyle::setStyle(u"Material"_s);
    QGuiApplication app(argc, argv);
    ControlsStyleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_controls_style.moc"
