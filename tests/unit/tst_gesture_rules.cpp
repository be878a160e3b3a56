/*
 * Pins the arithmetic that turns touch positions and drag distances into seeks, volume, brightness
 * and speed direction. The functions are called with plain numbers for position, surface size and
 * layout direction, so no window or touch event is needed. Most cases sit on a boundary, because
 * the rules differ in which side a boundary belongs to. Right-to-left layout mirrors the
 * horizontal seek and speed gestures.
 */
#include "core/gesture_rules.h"

#include <QTest>

using core::PanMode;

// Makes PanMode known to the meta-type system, through which addColumn() and QFETCH store and read
// table values.
Q_DECLARE_METATYPE(PanMode)

class GestureRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void doubleTapBands_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<int>("sign");
        // Width 1000: bands below 350, above 650; both bounds belong to the middle.
        QTest::newRow("left band") << 349.9 << false << -1;
        QTest::newRow("at 0.35 W") << 350.0 << false << 0;
        QTest::newRow("middle") << 500.0 << false << 0;
        QTest::newRow("at 0.65 W") << 650.0 << false << 0;
        QTest::newRow("right band") << 650.1 << false << 1;
        // Right to left swaps the signs, not the bands: the left band still ends at 350 but now
        // gives 1.
        QTest::newRow("left band, rtl seeks forward") << 10.0 << true << 1;
        QTest::newRow("right band, rtl seeks back") << 990.0 << true << -1;
        QTest::newRow("middle, rtl") << 350.0 << true << 0;
    }
    void doubleTapBands()
    {
        QFETCH(double, x);
        QFETCH(bool, rtl);
        QFETCH(int, sign);
        QCOMPARE(core::doubleTapSeekSign(x, 1000, rtl), sign);
    }

    void panMode_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("startX");
        QTest::addColumn<PanMode>("mode");
        // Width 800: the middle is 400.
        QTest::newRow("inside the dead zone") << 13.9 << -13.9 << 100.0 << PanMode::Undecided;
        // The axes are measured separately: 13.9 and -13.9 in the row above make a distance of
        // about 19.7 and still stay undecided, while 14 on one axis is enough.
        QTest::newRow("14 px across") << 14.0 << 0.0 << 100.0 << PanMode::Seek;
        QTest::newRow("leftwards") << -30.0 << 20.0 << 700.0 << PanMode::Seek;
        QTest::newRow("14 px down, left half") << 0.0 << 14.0 << 100.0 << PanMode::Brightness;
        // Seek needs the horizontal part to be strictly larger. Here 20 equals 20, so the drag is
        // vertical, and its start at 700 lies right of 400, which picks volume.
        QTest::newRow("diagonal is vertical") << 20.0 << -20.0 << 700.0 << PanMode::Volume;
        // The middle itself belongs to the brightness half.
        QTest::newRow("starting exactly at the middle")
            << 0.0 << -20.0 << 400.0 << PanMode::Brightness;
        QTest::newRow("just right of the middle") << 0.0 << -20.0 << 400.5 << PanMode::Volume;
    }
    void panMode()
    {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(double, startX);
        QFETCH(PanMode, mode);
        QCOMPARE(core::decidePanMode(dx, dy, startX, 800), mode);
    }

    void seekTarget_data()
    {
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<double>("dx");
        QTest::addColumn<qint64>("durationMs");
        QTest::addColumn<bool>("rtl");
        // The target is start + dx / width * duration: 60000 + 0.1 * 120000 = 72000 in the first
        // row.
        QTest::addColumn<qint64>("target");
        // Width 1000 spans the whole duration.
        QTest::newRow("a tenth of the width")
            << qint64(60000) << 100.0 << qint64(120000) << false << qint64(72000);
        // 1 / 1000 * 1001 = 1.001, which becomes 1.
        QTest::newRow("rounded to a millisecond")
            << qint64(0) << 1.0 << qint64(1001) << false << qint64(1);
        // Unclamped this would be 100000 + 60000 = 160000, beyond the duration.
        QTest::newRow("clamped at the end")
            << qint64(100000) << 500.0 << qint64(120000) << false << qint64(120000);
        // 5000 - 36000 = -31000 is raised to 0.
        QTest::newRow("clamped at the start")
            << qint64(5000) << -300.0 << qint64(120000) << false << qint64(0);
        // The sign of dx is flipped, so -100 adds 12000.
        QTest::newRow("rtl: leftwards seeks forward")
            << qint64(60000) << -100.0 << qint64(120000) << true << qint64(72000);
        // With a duration of 0, clamping to the end would send the position to 0; the start is
        // returned instead.
        QTest::newRow("no duration keeps the start")
            << qint64(3000) << 400.0 << qint64(0) << false << qint64(3000);
    }
    void seekTarget()
    {
        QFETCH(qint64, startMs);
        QFETCH(double, dx);
        QFETCH(qint64, durationMs);
        QFETCH(bool, rtl);
        QFETCH(qint64, target);
        QCOMPARE(core::dragSeekTargetMs(startMs, dx, 1000, durationMs, rtl), target);
    }

    void levels()
    {
        // Full height raises the volume by 130 points, then clamps.
        QCOMPARE(core::dragVolume(50, -100, 1000), 63.0);
        // Screen y grows downwards, so a positive dy lowers the level: 130 * 100 / 1000 = 13
        // points off 50.
        QCOMPARE(core::dragVolume(50, 100, 1000), 37.0);
        QCOMPARE(core::dragVolume(0, -1000, 1000), 100.0);
        QCOMPARE(core::dragVolume(20, 1000, 1000), 0.0);
        // Brightness runs from 0 to 1 with the same gain: 1.3 * 0.1 = 0.13 on top of 0.5.
        QCOMPARE(core::dragBrightness(0.5, -100, 1000), 0.63);
        QCOMPARE(core::dragBrightness(0.5, 500, 1000), 0.0);
        // 0.9 + 0.26 = 1.16 is clamped to 1.
        QCOMPARE(core::dragBrightness(0.9, -200, 1000), 1.0);
        // A surface without height leaves the level where it was.
        QCOMPARE(core::dragVolume(40, 10, 0), 40.0);
    }

    void fastDirection_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<int>("dir");
        QTest::newRow("left half back") << 399.0 << false << -1;
        // Here the middle counts as the right half, unlike in decidePanMode(), where it goes to
        // the left one.
        QTest::newRow("middle forward") << 400.0 << false << 1;
        QTest::newRow("rtl left half forward") << 10.0 << true << 1;
        QTest::newRow("rtl middle back") << 400.0 << true << -1;
    }
    void fastDirection()
    {
        QFETCH(double, x);
        QFETCH(bool, rtl);
        QFETCH(int, dir);
        QCOMPARE(core::fastDirForDx(x, 800, rtl), dir);
    }

    void engineBrightness_data()
    {
        QTest::addColumn<double>("brightness");
        QTest::addColumn<int>("engine");
        QTest::newRow("dark") << 0.0 << -100;
        QTest::newRow("neutral") << 0.5 << 0;
        QTest::newRow("bright") << 1.0 << 100;
        // The range 0 to 1 maps to -100 to 100 around 0.5: (0.3 - 0.5) * 200 = -40.
        QTest::newRow("rounded") << 0.3 << -40;
        // (0.004 - 0.5) * 200 = -99.2, which becomes -99; rounding down would give -100.
        QTest::newRow("rounded near the bottom") << 0.004 << -99;
        QTest::newRow("clamped") << 1.4 << 100;
    }
    void engineBrightness()
    {
        QFETCH(double, brightness);
        QFETCH(int, engine);
        QCOMPARE(core::engineBrightness(brightness), engine);
    }

    void seekFlash()
    {
        // The arguments are target, start and duration; the bracket shows target minus start, here
        // 70000 - 60000 = 10 seconds.
        QCOMPARE(core::dragSeekFlash(70000, 60000, 120000),
                 QStringLiteral("01:10 / 02:00   (+00:10)"));
        // No change is shown with a plus sign.
        QCOMPARE(core::dragSeekFlash(60000, 60000, 120000),
                 QStringLiteral("01:00 / 02:00   (+00:00)"));
        // Hours appear just in the times that reach one: 5 seconds stays 00:05, while 5000 -
        // 3725000 = -3720000 ms reads 1:02:00 behind a true minus sign, U+2212, not a hyphen.
        QCOMPARE(core::dragSeekFlash(5000, 3725000, 7200000),
                 QStringLiteral("00:05 / 2:00:00   (\u22121:02:00)"));
    }
};

QTEST_GUILESS_MAIN(GestureRulesTest)
#include "tst_gesture_rules.moc"
