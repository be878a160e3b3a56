/*
 * Checks the localization object from the side of QML, by compiling small components from text in
 * an engine. One test passes an AppLocalizations built in C++ as a required property and reads
 * back what the bindings computed; the other makes sure QML cannot instantiate the type itself.
 */
#include "l10n/app_localizations.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Pulls in the statically linked plugin; without a reference to it the linker may drop it, and
// import Veltrix would fail.
Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

using namespace Qt::StringLiterals;

// What a view sees of its `l10n` parameter.
class TestAppLocalizations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewReadsTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("languageCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("en") << u"en"_s << u"en"_s << u"File not found"_s << false;
        QTest::newRow("ar") << u"ar"_s << u"ar"_s << u"الملف غير موجود"_s << true;
        QTest::newRow("tr") << u"tr"_s << u"tr"_s << u"Dosya bulunamadı"_s << false;
        // German has no text for this key here, so English is shown while the code stays de.
        QTest::newRow("de") << u"de"_s << u"de"_s << u"File not found"_s << false;
        // The old code for Hebrew is reported as he. The text falls back to English, and the
        // direction stays left to right.
        QTest::newRow("iw") << u"iw"_s << u"he"_s << u"File not found"_s << false;
    }

    void viewReadsTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, languageCode);
        QFETCH(QString, text);
        QFETCH(bool, rtl);

        QQmlEngine engine;
        // The module's folder in the resources, as the program's engine has it: importing
        // Veltrix brings in the types of the layers below it from there.
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Veltrix
            QtObject {
                required property AppLocalizations l10n
                readonly property string text: l10n.t("errFile")
                readonly property string missing: l10n.t("noSuchKey")
                readonly property string code: l10n.languageCode
                readonly property bool rtl: l10n.isRtl
            })",
                          QUrl());
        // Declared before the view, which holds a pointer to it, and so destroyed after it.
        AppLocalizations l10n(code);
        // A required property must be set during creation; setting it afterwards would be too late
        // and create would fail.
        std::unique_ptr<QObject> view(
            component.createWithInitialProperties({{u"l10n"_s, QVariant::fromValue(&l10n)}}));
        QVERIFY2(view, qPrintable(component.errorString()));
        QCOMPARE(view->property("text").toString(), text);
        // An unknown key comes back as its own text, not as an empty string.
        QCOMPARE(view->property("missing").toString(), u"noSuchKey"_s);
        QCOMPARE(view->property("code").toString(), languageCode);
        QCOMPARE(view->property("rtl").toBool(), rtl);
    }

    void viewsCannotCreateOne()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData("import Veltrix\nAppLocalizations {}", QUrl());
        QVERIFY(component.isError());
    }
};

QTEST_GUILESS_MAIN(TestAppLocalizations)
#include "tst_app_localizations.moc"
