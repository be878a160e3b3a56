// Every colour of the program's views comes from the theme, so that one palette change reaches
// every view and no view drifts from it. A view that writes a colour of its own ("#rrggbb",
// "#aarrggbb", Qt.rgba with numbers, a colour name such as "white") fails here, with the place.
#include <algorithm>
#include <utility>

#include "qml_source.h"
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The one file where colours are written out.
const QString kTheme = u"src/app/Theme.qml"_s;

// The lines (1-based) that write a colour of their own.
QList<int> colourLines(const QString &source)
{
    const QString code = qmlWithoutComments(source, QmlStrings::Keep);
    static const QString number = uR"([-+]?(?:\d+\.?\d*|\.\d+))"_s;
    static const QList<QRegularExpression> literals = {
        // A hexadecimal colour anywhere: #rgb, #argb, #rrggbb, #aarrggbb.
        QRegularExpression(uR"((["'])#(?:[0-9A-Fa-f]{3,4}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})\1)"_s),
        // A colour made from numbers, not from a theme colour.
        QRegularExpression(
            uR"(\bQt\.(?:rgba|hsla|hsva)\(\s*%1\s*,\s*%1\s*,\s*%1\s*[,)])"_s.arg(number)),
        // The colour names the views are most tempted by, wherever they stand.
        QRegularExpression(
            uR"((["'])(?:white|black|transparent|red|green|blue|gray|grey|yellow|orange)\1)"_s,
            QRegularExpression::CaseInsensitiveOption),
        // Any text given to a colour property: to a colour, a text is always a literal.
        QRegularExpression(
            uR"((?:\b(?:color|[a-z]\w*Color)|\bproperty\s+color\s+\w+)\s*:[^\n;]*["'])"_s),
    };
    QList<int> lines;
    for (const QRegularExpression &re : literals) {
        auto it = re.globalMatch(code);
        while (it.hasNext()) {
            const int line = int(code.left(it.next().capturedStart()).count(u'\n')) + 1;
            if (!lines.contains(line))
                lines.append(line);
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

class TestQmlColours : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewsTakeTheirColoursFromTheTheme()
    {
        const QDir root(QStringLiteral(VELTRIX_SOURCE_DIR));
        QStringList found;
        int seen = 0;
        QDirIterator files(root.filePath(u"src"_s), {u"*.qml"_s}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = root.relativeFilePath(files.next());
            if (path == kTheme)
                continue;
            ++seen;
            QFile file(root.filePath(path));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString source = QString::fromUtf8(file.readAll());
            const QList<int> lines = colourLines(source);
            const QStringList text = source.split(u'\n');
            for (int line : lines)
                found.append(u"%1:%2: %3"_s.arg(path).arg(line).arg(text.at(line - 1).trimmed()));
        }
        QVERIFY2(seen > 0, "no views found: the sources moved?");
        // One line each: a long failure message would be cut short.
        for (const QString &place : std::as_const(found))
            qWarning("colour outside the theme: %s", qPrintable(place));
        QVERIFY2(found.isEmpty(), "views write colours of their own (listed above)");
    }

    // The reader itself, on the forms a view may write.
    void readerFindsEveryForm_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("hex, six and eight digits")
            << u"Rectangle {\n    color: \"#1A1A35\"\n    border.color: \"#801A1A35\"\n}"_s
            << QList<int>{2, 3};
        QTest::newRow("hex outside a colour property")
            << u"Item {\n    readonly property var c: [\"#fff\"]\n}"_s << QList<int>{2};
        QTest::newRow("named colours in a ternary over lines")
            << u"Rectangle {\n    color: hovered\n        ? Theme.panel\n        : \"transparent\"\n}"_s
            << QList<int>{4};
        QTest::newRow("any name given to a colour")
            << u"Rectangle {\n    color: \"steelblue\"\n    property color tint: 'navy'\n}"_s
            << QList<int>{2, 3};
        QTest::newRow("numbers, not a theme colour")
            << u"Item {\n    property color a: Qt.rgba(0.05, 0.05, 0.1, open ? 0.5 : 0.7)\n"
               u"    property color b: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.3)\n}"_s
            << QList<int>{2};
        QTest::newRow("theme colours and non-colour texts pass")
            << u"Item {\n    color: Theme.withAlpha(Theme.accent, 0.5)\n    name: \"close\"\n"
               u"    text: \"#1 of 3\"\n    source: \"https://host/x.png\"\n}"_s
            << QList<int>{};
        QTest::newRow("comments do not count")
            << u"Item { // color: \"white\"\n    /* \"#000000\" */\n    width: 2\n}"_s
            << QList<int>{};
    }
    void readerFindsEveryForm()
    {
        QFETCH(QString, source);
        QFETCH(QList<int>, lines);
        QCOMPARE(colourLines(source), lines);
    }
};

QTEST_GUILESS_MAIN(TestQmlColours)
#include "tst_qml_colours.moc"
