#include "core/glow_shape.h"

#include <QTest>

class GlowShapeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shape_data()
    {
        QTest::addColumn<QList<double>>("item"); // width, height, glow radius, spread, corner
        QTest::addColumn<double>("reach");
        QTest::addColumn<double>("band");
        QTest::addColumn<QList<int>>("image"); // width, height, border x, border y
        // The control bar's shadow: wide and tall enough for both middles to stretch.
        QTest::newRow("panel") << QList<double>{1064, 96, 18, 0.1, 36} << 54.0 << 86.58
                               << QList<int>{175, 175, 87, 87};
        // A pill whose corner is half its height: the bands meet across the height, so the
        // image has the glow's full height.
        QTest::newRow("pill") << QList<double>{120, 36, 8, 0.15, 26} << 34.0 << 57.78
                              << QList<int>{117, 104, 58, 0};
        // A corner larger than the item allows is limited to half its side plus the glow.
        QTest::newRow("corner limited")
            << QList<double>{40, 40, 10, 0, 100} << 40.0 << 70.0 << QList<int>{120, 120, 0, 0};
        QTest::newRow("negative corner")
            << QList<double>{200, 200, 10, 0, -5} << 10.0 << 10.0 << QList<int>{21, 21, 10, 10};
        QTest::newRow("no glow") << QList<double>{100, 50, 0, 0, 0} << 0.0 << 0.0
                                 << QList<int>{1, 1, 0, 0};
    }
    void shape()
    {
        QFETCH(QList<double>, item);
        QFETCH(double, reach);
        QFETCH(double, band);
        QFETCH(QList<int>, image);
        const core::GlowShape s = core::glowShape(item[0], item[1], item[2], item[3], item[4]);
        QCOMPARE(s.reach, reach);
        QVERIFY2(qAbs(s.band - band) < 1e-9, qPrintable(QString::number(s.band)));
        QCOMPARE((QList<int>{s.imageWidth, s.imageHeight, s.borderX, s.borderY}), image);
    }

    void strength_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("band");
        QTest::addColumn<double>("spread");
        QTest::addColumn<double>("strength");
        QTest::newRow("inside the band: full") << 10.0 << 30.0 << 10.0 << 0.1 << 1.0;
        QTest::newRow("outer edge: none") << 0.0 << 30.0 << 10.0 << 0.0 << 0.0;
        QTest::newRow("half way, no spread") << 5.0 << 30.0 << 10.0 << 0.0 << 0.25;
        QTest::newRow("corner multiplies both axes") << 5.0 << 5.0 << 10.0 << 0.0 << 0.0625;
        QTest::newRow("spread lifts the middle") << 2.5 << 30.0 << 10.0 << 0.2 << 0.00494384765625;
        QTest::newRow("full spread is a step, below") << 4.9 << 30.0 << 10.0 << 1.0 << 0.0;
        QTest::newRow("full spread is a step, above") << 5.1 << 30.0 << 10.0 << 1.0 << 1.0;
        QTest::newRow("no band: a hard edge") << 0.5 << 0.5 << 0.0 << 0.0 << 1.0;
    }
    void strength()
    {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(double, band);
        QFETCH(double, spread);
        QFETCH(double, strength);
        QVERIFY2(qAbs(core::glowStrength(dx, dy, band, spread) - strength) < 1e-9,
                 qPrintable(QString::number(core::glowStrength(dx, dy, band, spread), 'g', 12)));
    }
};

QTEST_APPLESS_MAIN(GlowShapeTest)
#include "tst_glow_shape.moc"
