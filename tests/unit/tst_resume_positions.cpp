/*
 * Checks that saved playback positions survive the trip through their JSON text, an object that
 * maps each path to an array of numbers. One table feeds the parser good and malformed texts, and
 * a second test encodes entries and parses them back. Both also ask Qt's JSON reader whether the
 * text has the right shape, so the format is not judged by the project's own code alone. Entries
 * are compared as an ordered list, so a change of order fails too.
 */
#include "core/resume_positions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using core::ResumeEntries;

// Lets the entry list be a column type: QTest hands the rows' values to QFETCH by their metatype.
Q_DECLARE_METATYPE(ResumeEntries)

namespace {

// Whether Qt's own JSON reader sees a map of number arrays in the text, ignoring member order.
bool qtReadsAsMap(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    // Only the shape counts here: an object without members passes, and neither paths nor numbers
    // are compared with what was expected.
    for (const QJsonValue &value : object) {
        if (!value.isArray())
            return false;
        for (const QJsonValue &element : value.toArray())
            if (!element.isDouble())
                return false;
    }
    return true;
}

} // namespace

class TestResumePositions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ResumeEntries>("expected");
        // Stands both for a valid text without entries and for a rejected one; the parser's result
        // does not tell the two apart.
        const ResumeEntries none;

        QTest::newRow("empty text") << u""_s << none;
        QTest::newRow("empty object") << u" { } "_s << none;
        QTest::newRow("order kept, not sorted")
            << uR"({"/b":[2,20], "/a":[1,10]})"_s
            << ResumeEntries{{u"/b"_s, {2, 20}}, {u"/a"_s, {1, 10}}};
        QTest::newRow("whitespace everywhere")
            << u"\n{\t\"/a\" :\r\n[ 1 , 2 ] }\n"_s << ResumeEntries{{u"/a"_s, {1, 2}}};
        QTest::newRow("escapes") << u"{\"C:\\\\V\\u00e9\\/\\\"x\\\".mkv\":[1,2]}"_s
                                 << ResumeEntries{{uR"(C:\Vé/"x".mkv)"_s, {1, 2}}};
        // The two escapes are halves of one character, U+1F3AC, and must be joined. The array has
        // one element, so the second number is filled in as 0.
        QTest::newRow("surrogate pair escape")
            << uR"({"/\ud83c\udfac.mp4":[3]})"_s << ResumeEntries{{u"/🎬.mp4"_s, {3, 0}}};
        QTest::newRow("extra elements ignored")
            << uR"({"/a":[1,2,3]})"_s << ResumeEntries{{u"/a"_s, {1, 2}}};
        // Fractions are cut towards zero, so -1.5 gives -1 and not -2.
        QTest::newRow("negative and exponent")
            << uR"({"/a":[-1.5,1E3]})"_s << ResumeEntries{{u"/a"_s, {-1, 1000}}};
        // 1e400 is beyond the range of a double and ends at the largest qint64, while 1e-400 is
        // too small and becomes 0. parse() recognises this row by its "1e400" and skips the
        // comparison with Qt's reader.
        QTest::newRow("huge number saturates")
            << uR"({"/a":[1e400,1e-400]})"_s
            << ResumeEntries{{u"/a"_s, {std::numeric_limits<qint64>::max(), 0}}};
        QTest::newRow("repeated path keeps first place, last value")
            << uR"({"/a":[1],"/b":[2],"/a":[3]})"_s
            << ResumeEntries{{u"/a"_s, {3, 0}}, {u"/b"_s, {2, 0}}};

        QTest::newRow("array") << u"[[1,2]]"_s << none;
        // One bad value rejects the whole text: the valid "/a" before it is dropped as well.
        QTest::newRow("text value") << uR"({"/a":[1],"/b":"x"})"_s << none;
        QTest::newRow("nested array") << uR"({"/a":[[1]]})"_s << none;
        QTest::newRow("text in array") << uR"({"/a":[1,"2"]})"_s << none;
        QTest::newRow("null value") << uR"({"/a":null})"_s << none;
        QTest::newRow("trailing comma") << uR"({"/a":[1,2],})"_s << none;
        QTest::newRow("trailing comma in array") << uR"({"/a":[1,]})"_s << none;
        QTest::newRow("leading zero") << uR"({"/a":[01]})"_s << none;
        QTest::newRow("bare fraction") << uR"({"/a":[1.]})"_s << none;
        QTest::newRow("plus sign") << uR"({"/a":[+1]})"_s << none;
        QTest::newRow("infinity") << uR"({"/a":[Infinity]})"_s << none;
        QTest::newRow("raw control character") << u"{\"/a\tb\":[1]}"_s << none;
        QTest::newRow("bad escape") << uR"({"/a\x":[1]})"_s << none;
        QTest::newRow("short unicode escape") << uR"({"/a\u12":[1]})"_s << none;
        QTest::newRow("unterminated") << uR"({"/a":[1,2])"_s << none;
        QTest::newRow("second document") << uR"({"/a":[1]} {})"_s << none;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(ResumeEntries, expected);
        QCOMPARE(core::parseResumePositions(text), expected);
        // What this reader accepts is JSON for Qt's reader too (which is more lenient: it takes
        // "1.", raw tabs and unknown escapes, none of which the encoder writes).
        if (!expected.isEmpty() && !text.contains(u"1e400"))
            QVERIFY(qtReadsAsMap(text));
    }

    void encodingReadsBackInOrder()
    {
        // The paths are deliberately out of alphabetical order and hold what needs care in JSON:
        // backslashes, quotes, control characters, half a surrogate pair and a character outside
        // the 16-bit range.
        const ResumeEntries entries{{u"/z"_s, {5, 6}},
                                    {u"C:\\Vidéos\\\"q\".mkv"_s, {65000, 5400000}},
                                    {u"/ctl\x01\n\t.mkv"_s, {0, 0}},
                                    {u"/lone\xdc00 surrogate"_s, {1, 2}},
                                    {u"/🎬.mp4"_s, {-1, 3}}};
        const QString text = core::encodeResumePositions(entries);
        QCOMPARE(core::parseResumePositions(text), entries);
        QVERIFY(qtReadsAsMap(text));
        // Fixes the exact text: no spaces, entries in list order, and the second number written
        // even when it is 0.
        QCOMPARE(core::encodeResumePositions({{u"/a"_s, {1, 2}}, {u"/b"_s, {3, 0}}}),
                 uR"({"/a":[1,2],"/b":[3,0]})"_s);
        QCOMPARE(core::encodeResumePositions({}), u"{}"_s);
    }
};

QTEST_GUILESS_MAIN(TestResumePositions)
#include "tst_resume_positions.moc"
