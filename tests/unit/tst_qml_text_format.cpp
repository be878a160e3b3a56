// Every text item of the program's views states its format. Qt's default reads a text that
// looks like markup as markup, and much of what the views show comes from outside (file
// names, track titles, engine messages, the feed): as markup, <img src=...> in a track title
// would fetch an address and <b> or &lt; would show as something else. A view added later
// cannot forget this without failing here.
#include "qml_source.h"
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct TextItem
{
    int line;
    QString type;
    bool statesFormat;
};

QList<TextItem> textItems(const QString &source)
{
    const QString code = qmlWithoutComments(source, QmlStrings::Blank);
    // An object of a text type: the type name, then its block; as a child, a property value
    // ("contentItem: Text {") or an inline component's base type.
    static const QRegularExpression opening(
        uR"((?:^|[\s:;{.])(Text|Label|TextEdit|TextArea)\s*\{)"_s);
    static const QRegularExpression format(uR"((?:^|[\s;{])textFormat\s*:)"_s);
    QList<TextItem> items;
    auto it = opening.globalMatch(code);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        // The block's own statements: what lies at depth one inside its braces.
        QString own;
        int depth = 0;
        for (qsizetype i = open; i < code.size(); ++i) {
            const QChar c = code.at(i);
            if (c == u'{' && ++depth == 1)
                continue;
            if (c == u'}' && --depth == 0)
                break;
            own += depth == 1 ? c : u' ';
        }
        const int line = int(code.left(m.capturedStart(1)).count(u'\n')) + 1;
        items.append({line, m.captured(1), own.contains(format)});
    }
    return items;
}

} // namespace

class TestQmlTextFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTextStatesItsFormat()
    {
        QStringList missing;
        int seen = 0;
        QDirIterator files(QStringLiteral(VELTRIX_SOURCE_DIR "/src"), {u"*.qml"_s}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const TextItem &item : textItems(QString::fromUtf8(file.readAll()))) {
                ++seen;
                if (!item.statesFormat)
                    missing.append(
                        u"%1:%2 %3"_s.arg(file.fileName()).arg(item.line).arg(item.type));
            }
        }
        QVERIFY2(seen > 0, "no text items found: the sources moved?");
        QVERIFY2(missing.isEmpty(), qPrintable(u"\n"_s + missing.join(u'\n')));
    }

    // The reader itself, on the forms the views use.
    void readerFindsEveryForm_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<bool>>("stated");
        QTest::newRow("plain child")
            << u"Item {\n    Text {\n        text: name\n    }\n}"_s << QList<bool>{false};
        QTest::newRow("stated") << u"Text {\n    textFormat: Text.PlainText\n    text: t\n}"_s
                                << QList<bool>{true};
        QTest::newRow("one line") << u"Item { Text { text: a; textFormat: Text.PlainText } }"_s
                                  << QList<bool>{true};
        QTest::newRow("property value")
            << u"ToolTip {\n    contentItem: Text {\n        text: tip.text\n    }\n}"_s
            << QList<bool>{false};
        QTest::newRow("inline component")
            << u"component Caption: Label {\n    text: x\n}"_s << QList<bool>{false};
        QTest::newRow("only a nested child states it")
            << u"Text {\n    Rectangle {\n        textFormat: 1\n    }\n}"_s << QList<bool>{false};
        QTest::newRow("braces and names in strings and comments")
            << u"Text { // Text {\n    text: \"Label { }\"\n    textFormat: Text.PlainText\n}"_s
            << QList<bool>{true};
        QTest::newRow("enum use is no item")
            << u"Item {\n    property int f: Text.PlainText\n}"_s << QList<bool>{};
        QTest::newRow("other types that end in Text")
            << u"SubtitleText {\n}\nTextInput {\n}"_s << QList<bool>{};
    }
    void readerFindsEveryForm()
    {
        QFETCH(QString, source);
        QFETCH(QList<bool>, stated);
        QList<bool> found;
        for (const TextItem &item : textItems(source))
            found.append(item.statesFormat);
        QCOMPARE(found, stated);
    }
};

QTEST_GUILESS_MAIN(TestQmlTextFormat)
#include "tst_qml_text_format.moc"
