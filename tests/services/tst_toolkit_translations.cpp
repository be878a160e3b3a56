// Qt's own texts (the file dialogs' buttons, the layout direction of its controls) follow the
// interface language, in C++ and in QML bindings alike.
#include "app/veltrix_app.h"
#include "platform/platform.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What Qt's catalogue for the language says, read on its own.
QString qtText(const QString &language, const char *context, const char *text)
{
    QTranslator reference;
    if (!reference.load(u"qtbase_"_s + language,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return {};
    return reference.translate(context, text);
}

} // namespace

class ToolkitTranslationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followTheInterfaceLanguage()
    {
        QQmlEngine engine;
        Platform::setQmlEngine(&engine);
        QQmlComponent component(&engine);
        component.setData(
            "import QtQml\nQtObject { property string cancel: qsTranslate(\"QPlatformTheme\", "
            "\"Cancel\") }",
            QUrl());
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));
        QCOMPARE(view->property("cancel").toString(), u"Cancel"_s);

        VeltrixApp app(nullptr);
        QSignalSpy switched(&app, &VeltrixApp::toolkitLanguageChanged);
        struct Case
        {
            QString language;
            QString expected; // empty: Qt's English
            Qt::LayoutDirection direction;
        };
        const QList<Case> cases = {
            {u"ar"_s, qtText(u"ar"_s, "QPlatformTheme", "Cancel"), Qt::RightToLeft},
            {u"tr"_s, qtText(u"tr"_s, "QPlatformTheme", "Cancel"), Qt::LeftToRight},
            {u"en"_s, QString(), Qt::LeftToRight},
            // Languages without an interface of their own get the English one, Qt's included.
            {u"ar"_s, qtText(u"ar"_s, "QPlatformTheme", "Cancel"), Qt::RightToLeft},
            {u"de"_s, QString(), Qt::LeftToRight},
        };
        for (const Case &c : cases) {
            const QString expected = c.expected.isEmpty() ? u"Cancel"_s : c.expected;
            if (c.language != u"en"_s && c.language != u"de"_s)
                QVERIFY2(expected != u"Cancel"_s, "Qt's translations are not installed");
            const qsizetype before = switched.size();
            app.setLocale(c.language);
            QTRY_COMPARE_WITH_TIMEOUT(switched.size(), before + 1, 10000);
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), expected);
            QCOMPARE(view->property("cancel").toString(), expected);
            QCOMPARE(QGuiApplication::layoutDirection(), c.direction);
        }
        Platform::setQmlEngine(nullptr);
    }

    // Quick switches: the last language is the one that stays. The first may still be installed
    // on its way (its catalogues can be read before the second switch is asked for), but never
    // after the last one.
    void theLastSwitchWins()
    {
        VeltrixApp app(nullptr);
        QStringList installed;
        connect(&app, &VeltrixApp::toolkitLanguageChanged, &app,
                [&] { installed.append(app.toolkitLanguage()); });
        app.setLocale(u"ar"_s);
        app.setLocale(u"tr"_s);
        QTRY_VERIFY_WITH_TIMEOUT(installed.contains(u"tr"_s), 10000);
        QTest::qWait(200);
        QCOMPARE(installed.last(), u"tr"_s);
        QCOMPARE(installed.count(u"tr"_s), 1);
        QVERIFY2(installed.size() <= 2, qPrintable(installed.join(u',')));
        QCOMPARE(app.toolkitLanguage(), u"tr"_s);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 qtText(u"tr"_s, "QPlatformTheme", "Cancel"));
    }
};

QTEST_MAIN(ToolkitTranslationsTest)
#include "tst_toolkit_translations.moc"
