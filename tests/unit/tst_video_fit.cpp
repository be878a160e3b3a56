/*
 * Checks where core::fittedRect places a picture inside a view for a given fit mode. Contain uses
 * the smaller of the two scale factors and leaves bars, cover uses the larger and overflows, and
 * fill stretches each axis on its own. The result is centred, so an overflow shows as a negative
 * offset. The table slot supplies sizes, mode and expected rectangle, and the test slot compares
 * them with a small tolerance.
 */
#include "core/video_fit.h"

#include <QTest>

using namespace Qt::StringLiterals;

class VideoFitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fittedRect_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<QString>("fit");
        QTest::addColumn<QRectF>("rect");
        const QSizeF wide(1920, 1080);
        const QSizeF window(1100, 680);
        // 1100 / 1920 = 0.5729…: 618.75 px high, bars of 30.625 above and below.
        QTest::newRow("contain, wide picture")
            << wide << window << u"contain"_s << QRectF(0, 30.625, 1100, 618.75);
        // 680 / 1080: 1208.9 px wide, the overflow split on both sides.
        QTest::newRow("cover, wide picture")
            << wide << window << u"cover"_s << QRectF(-54.4444444444, 0, 1208.8888888889, 680);
        QTest::newRow("fill") << wide << window << u"fill"_s << QRectF(0, 0, 1100, 680);
        // The scales are 400 / 100 = 4 and 200 / 200 = 1; the smaller keeps 100 by 200, centred at
        // x = (400 - 100) / 2 = 150.
        QTest::newRow("contain, tall picture")
            << QSizeF(100, 200) << QSizeF(400, 200) << u"contain"_s << QRectF(150, 0, 100, 200);
        // The larger scale, 4, gives 400 by 800, so y = (200 - 800) / 2 = -300.
        QTest::newRow("cover, tall picture")
            << QSizeF(100, 200) << QSizeF(400, 200) << u"cover"_s << QRectF(0, -300, 400, 800);
        // Both axes scale by 2, leaving neither bars nor overflow.
        QTest::newRow("same shape, every mode alike")
            << QSizeF(160, 90) << QSizeF(320, 180) << u"cover"_s << QRectF(0, 0, 320, 180);
        QTest::newRow("unknown mode contains")
            << wide << window << u"zoom"_s << QRectF(0, 30.625, 1100, 618.75);
        // A zero in either dimension yields an empty rectangle at the origin, whatever the mode.
        QTest::newRow("empty picture") << QSizeF(0, 1080) << window << u"contain"_s << QRectF();
        QTest::newRow("empty view") << wide << QSizeF(1100, 0) << u"fill"_s << QRectF();
    }
    void fittedRect()
    {
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, view);
        QFETCH(QString, fit);
        QFETCH(QRectF, rect);
        const QRectF got = core::fittedRect(picture, view, fit);
        // The expected fractions are cut to ten decimals, so exact equality would fail; the
        // message prints the actual rectangle.
        QVERIFY2(qAbs(got.x() - rect.x()) < 1e-6 && qAbs(got.y() - rect.y()) < 1e-6 &&
                     qAbs(got.width() - rect.width()) < 1e-6 &&
                     qAbs(got.height() - rect.height()) < 1e-6,
                 qPrintable(QStringLiteral("got %1,%2 %3x%4")
                                .arg(got.x())
                                .arg(got.y())
                                .arg(got.width())
                                .arg(got.height())));
    }
};

QTEST_GUILESS_MAIN(VideoFitTest)
#include "tst_video_fit.moc"
