// Pictures from outside, decoded for a small view: made smaller to cover the view, never larger
// than they are.

#include "services/outside_picture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

// Each row builds its own source picture, so the expected size depends on nothing but the two
// sizes given.
class OutsidePictureTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodedToCoverTheViewAndNeverEnlarged_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        // The larger ratio decides: 56/400 is 0.14 and 56/200 is 0.28, so both sides shrink by
        // 0.28 to 112x56 and the width overhangs the view.
        QTest::newRow("larger: covers the view")
            << QSize(400, 200) << QSize(56, 56) << QSize(112, 56);
        QTest::newRow("smaller: as it is") << QSize(40, 30) << QSize(56, 56) << QSize(40, 30);
        // Covering 56 px of height would need a factor of 5.6, which enlarges, so the picture
        // keeps its size although its width is far over the view.
        QTest::newRow("long and thin: as it is")
            << QSize(1000, 10) << QSize(56, 56) << QSize(1000, 10);
        QTest::newRow("tall and thin: as it is")
            << QSize(3, 4000) << QSize(56, 56) << QSize(3, 4000);
        QTest::newRow("no size asked: as it is") << QSize(400, 200) << QSize() << QSize(400, 200);
    }
    void decodedToCoverTheViewAndNeverEnlarged()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        QImage source(size, QImage::Format_RGB32);
        source.fill(Qt::darkCyan);
        QByteArray png;
        // Encoding into memory hands decode() real PNG bytes without a file.
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        QVERIFY(source.save(&out, "PNG"));

        QString error;
        const QImage decoded = outside_picture::decode(png, requested, &error);
        QVERIFY2(!decoded.isNull(), qPrintable(error));
        QCOMPARE(decoded.size(), expected);
    }

    // A GIF whose reader cannot tell its size before decoding, with a screen 4104 px tall.
    void aSideOverTheLimitIsRefusedAfterDecodingToo()
    {
        // The length is given because the data holds zero bytes, at which a plain C string would
        // end.
        const QByteArray gif("\x47\x49\x46\x38\x39\x61\x08\x00\x08\x10\xf0\x00\x00\x00\x00\xff\x00"
                             "\x00\x00\x21\xf9\x04\x00\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x08\x00"
                             "\x08\x00\x00\x02\x07\x84\x8f\xa9\xcb\xed\x5d\x00\x00\x3b",
                             48);
        QString error;
        // With no size requested, the refusal cannot come from scaling to a view.
        QVERIFY(outside_picture::decode(gif, QSize(), &error).isNull());
        QVERIFY(error.startsWith(u"picture too large"_s));
    }
};

QTEST_GUILESS_MAIN(OutsidePictureTest)
#include "tst_outside_picture.moc"
