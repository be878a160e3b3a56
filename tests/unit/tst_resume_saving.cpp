/*
 * Pins down when a playback position is worth saving, both during playback and on closing. The two
 * rules share the limits at the start and the end of the file; the one for playback also spaces
 * the saves out. Rows sit on or close to each limit, so a shift of a boundary shows up as a
 * failing row.
 */
#include "core/resume_saving.h"

#include <QTest>

namespace {
// Positions and durations are in microseconds.
constexpr qint64 kSecond = 1000000;
}

class ResumeSavingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void whilePlaying_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("secondsSinceLastSave");
        QTest::addColumn<bool>("saved");

        QTest::newRow("an ordinary save") << 30 * kSecond << 120 * kSecond << 10 << true;
        QTest::newRow("before 3 s nothing") << 2900000LL << 120 * kSecond << 10 << false;
        QTest::newRow("at 3 s saved") << 3 * kSecond << 120 * kSecond << 10 << true;
        QTest::newRow("within 4 s of the last save nothing")
            << 30 * kSecond << 120 * kSecond << 3 << false;
        QTest::newRow("4 s after the last save") << 30 * kSecond << 120 * kSecond << 4 << true;
        // At 112.5 s of 120 s only 7.5 s are left, so nothing is saved. The next row has exactly 8
        // s left and still saves.
        QTest::newRow("the last 8 s never") << 112500000LL << 120 * kSecond << 10 << false;
        QTest::newRow("just before the last 8 s") << 112 * kSecond << 120 * kSecond << 10 << true;
        // A duration of 0 switches off the limit at the end; otherwise any position would count as
        // past it.
        QTest::newRow("no duration saves") << 50 * kSecond << 0LL << 10 << true;
    }
    void whilePlaying()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(int, secondsSinceLastSave);
        QFETCH(bool, saved);
        // The time since the last save goes in as milliseconds, unlike the other two: 4 in a row
        // becomes 4000.
        QCOMPARE(core::resumeSaveDue(position, duration, secondsSinceLastSave * 1000LL), saved);
    }

    void whenClosing_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<bool>("saved");
        QTest::newRow("mid-file") << 65 * kSecond << 120 * kSecond << true;
        // The limit at the end does not apply without a duration, as in playback.
        QTest::newRow("no duration") << 65 * kSecond << 0LL << true;
        QTest::newRow("within the last 8 s") << 115 * kSecond << 120 * kSecond << false;
        QTest::newRow("before 3 s") << 2 * kSecond << 120 * kSecond << false;
        QTest::newRow("at 3 s") << 3 * kSecond << 120 * kSecond << true;
    }
    void whenClosing()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(bool, saved);
        QCOMPARE(core::finalResumeSaveDue(position, duration), saved);
    }
};

QTEST_APPLESS_MAIN(ResumeSavingTest)
#include "tst_resume_saving.moc"
