/*
 * Checks how name filters for a file dialog are rewritten. anyCaseNameFilter turns the letters of
 * a pattern into sets such as [mM], so that a case-sensitive match finds both spellings.
 * dialogNameFilters gathers bare patterns into one labelled Video entry, keeps labelled entries,
 * and applies the same rewriting when its flag is set.
 */
#include "core/name_filters.h"

#include <QTest>

using namespace Qt::StringLiterals;

class NameFiltersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anyCase_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // Digits have no case, so the 4 of mp4 and the 3 of 3gp stay as they are.
        QTest::newRow("labelled") << u"Video (*.mp4 *.3gp)"_s
                                  << u"Video (*.[mM][pP]4 *.3[gG][pP])"_s;
        // The label is text for people, not a pattern.
        QTest::newRow("label untouched")
            << u"Subtitles (*.srt)"_s << u"Subtitles (*.[sS][rR][tT])"_s;
        // Without parentheses there is no label, and the whole text is rewritten.
        QTest::newRow("bare patterns") << u"*.ts *.vob"_s << u"*.[tT][sS] *.[vV][oO][bB]"_s;
        // Letters already inside brackets are left alone, since a set within a set would break the
        // pattern; k and v still get theirs.
        QTest::newRow("existing set kept") << u"*.[mM]kv"_s << u"*.[mM][kK][vV]"_s;
        QTest::newRow("no letters") << u"Any (*)"_s << u"Any (*)"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void anyCase()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(core::anyCaseNameFilter(filter), expected);
    }

    void dialogFilters_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<bool>("anyCase");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("bare patterns are the videos")
            << QStringList{u"*.mp4"_s, u"*.mkv"_s} << false
            << QStringList{u"Video (*.mp4 *.mkv)"_s};
        QTest::newRow("any case") << QStringList{u"*.mp4"_s, u"*.mkv"_s} << true
                                  << QStringList{u"Video (*.[mM][pP]4 *.[mM][kK][vV])"_s};
        QTest::newRow("labelled entries stay")
            << QStringList{u"Subtitles (*.srt *.ass)"_s} << true
            << QStringList{u"Subtitles (*.[sS][rR][tT] *.[aA][sS][sS])"_s};
        // No patterns give no entry, rather than a Video entry with empty parentheses.
        QTest::newRow("nothing") << QStringList{} << true << QStringList{};
    }
    void dialogFilters()
    {
        QFETCH(QStringList, given);
        QFETCH(bool, anyCase);
        QFETCH(QStringList, expected);
        QCOMPARE(core::dialogNameFilters(given, anyCase), expected);
    }
};

QTEST_GUILESS_MAIN(NameFiltersTest)
#include "tst_name_filters.moc"
