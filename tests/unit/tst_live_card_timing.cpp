/*
 * Checks the limits on a live card's two times. Both functions take whole seconds and return
 * milliseconds: the show time is held between 2 s and 300 s, the gap between 250 ms and 120 s.
 * Zero and negative input gives the lower limit.
 */
#include "core/live_card_timing.h"

#include <QTest>

#include <limits>

class LiveCardTimingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showTimeIsLimited_data();
    void showTimeIsLimited();
    void gapIsLimited_data();
    void gapIsLimited();
};

void LiveCardTimingTest::showTimeIsLimited_data()
{
    QTest::addColumn<int>("secs");
    QTest::addColumn<int>("ms");
    QTest::newRow("1 s shows 2 s") << 1 << 2000;
    QTest::newRow("0") << 0 << 2000;
    QTest::newRow("negative") << -5 << 2000;
    QTest::newRow("default 10") << 10 << 10000;
    QTest::newRow("300") << 300 << 300000;
    QTest::newRow("1000 shows 300 s") << 1000 << 300000;
    // Multiplied by 1000 as an int this would overflow, so the limit has to act before that.
    QTest::newRow("int max") << std::numeric_limits<int>::max() << 300000;
}

void LiveCardTimingTest::showTimeIsLimited()
{
    QFETCH(int, secs);
    QFETCH(int, ms);
    QCOMPARE(core::liveCardShowMs(secs), ms);
}

void LiveCardTimingTest::gapIsLimited_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("ms");
    // The lower limit is a quarter of a second, so limiting the whole seconds alone could not
    // produce it.
    QTest::newRow("0 waits 250 ms") << 0 << 250;
    QTest::newRow("negative") << -3 << 250;
    QTest::newRow("default 2") << 2 << 2000;
    QTest::newRow("120") << 120 << 120000;
    QTest::newRow("500 waits 120 s") << 500 << 120000;
    QTest::newRow("int min") << std::numeric_limits<int>::min() << 250;
}

void LiveCardTimingTest::gapIsLimited()
{
    QFETCH(int, gap);
    QFETCH(int, ms);
    QCOMPARE(core::liveCardGapMs(gap), ms);
}

QTEST_APPLESS_MAIN(LiveCardTimingTest)
#include "tst_live_card_timing.moc"
