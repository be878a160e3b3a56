/*
 * Checks three core helpers that build display text: a clock string from microseconds, a label
 * from a rate, and a track name from title, language and index. Qt Test calls the slot ending in
 * _data first to fill a table, then runs the slot of the same base name once per row. QFETCH finds
 * a column by its name and type, so a change to a column must be made in both slots. The slots
 * share no state, so rows can be added or reordered freely.
 */
#include "core/time_text.h"

#include <QTest>

class TimeTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatTime_data()
    {
        QTest::addColumn<qint64>("us");
        QTest::addColumn<QString>("text");
        // The 64-bit type matters: 100 * 3600 * s is 360,000,000,000, far beyond a 32-bit int.
        const qint64 s = 1000000;
        QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00");
        QTest::newRow("five seconds") << 5 * s << QStringLiteral("00:05");
        // 5,999,999 us is one microsecond short of six seconds and must still read 00:05.
        QTest::newRow("truncated, not rounded") << 5 * s + 999999 << QStringLiteral("00:05");
        QTest::newRow("under an hour") << (59 * 60 + 59) * s << QStringLiteral("59:59");
        QTest::newRow("just under an hour") << 3600 * s - 1 << QStringLiteral("59:59");
        QTest::newRow("exactly an hour") << 3600 * s << QStringLiteral("1:00:00");
        QTest::newRow("hours unpadded") << (3600 + 5 * 60 + 9) * s << QStringLiteral("1:05:09");
        QTest::newRow("1:59:59") << (2 * 3600 - 1) * s << QStringLiteral("1:59:59");
        QTest::newRow("100 hours") << 100 * 3600 * s << QStringLiteral("100:00:00");
        // Negative input is clamped to zero, so no minus sign reaches the text.
        QTest::newRow("negative reads as start") << -3 * s << QStringLiteral("00:00");
    }
    void formatTime()
    {
        QFETCH(qint64, us);
        QFETCH(QString, text);
        QCOMPARE(core::formatTime(us), text);
    }

    void rateLabel_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1.0 << QStringLiteral("1×");
        QTest::newRow("3") << 3.0 << QStringLiteral("3×");
        QTest::newRow("0.5") << 0.5 << QStringLiteral("0.5×");
        QTest::newRow("0.75") << 0.75 << QStringLiteral("0.75×");
        QTest::newRow("1.5") << 1.5 << QStringLiteral("1.5×");
        QTest::newRow("1.1") << 1.1 << QStringLiteral("1.1×");
        QTest::newRow("1.25") << 1.25 << QStringLiteral("1.25×");
        QTest::newRow("0.1") << 0.1 << QStringLiteral("0.1×");
        // At most two decimals are kept, while the rows above show that trailing zeros are
        // dropped: 1.0 gives "1×", not "1.00×".
        QTest::newRow("more decimals cut to two") << 1.234 << QStringLiteral("1.23×");
    }
    void rateLabel()
    {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(core::rateLabel(rate), text);
    }

    void trackName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("title and language")
            << QStringLiteral(" Director ") << QStringLiteral("eng ") << 0
            << QStringLiteral("Director (eng)");
        QTest::newRow("title only")
            << QStringLiteral("Commentary") << QString() << 0 << QStringLiteral("Commentary");
        // A title of spaces is treated as absent, so the language stands alone without
        // parentheses, and index 4 plays no part.
        QTest::newRow("language only")
            << QStringLiteral("   ") << QStringLiteral("fre") << 4 << QStringLiteral("fre");
        // The index counts from zero but the shown number from one, so index 1 becomes "Track 2".
        QTest::newRow("neither") << QString() << QStringLiteral(" ") << 1
                                 << QStringLiteral("Track 2");
        QTest::newRow("title only, trimmed")
            << QStringLiteral("  Main \t") << QStringLiteral(" ") << 3 << QStringLiteral("Main");
        QTest::newRow("blank counts as missing")
            << QStringLiteral("  ") << QStringLiteral("  ") << 0 << QStringLiteral("Track 1");
    }
    void trackName()
    {
        QFETCH(QString, title);
        QFETCH(QString, language);
        QFETCH(int, index);
        QFETCH(QString, text);
        // The fallback word is passed in by the caller; it shows up only in rows where title and
        // language are both blank.
        QCOMPARE(core::trackName(title, language, index, QStringLiteral("Track")), text);
    }
};

QTEST_GUILESS_MAIN(TimeTextTest)
#include "tst_time_text.moc"
