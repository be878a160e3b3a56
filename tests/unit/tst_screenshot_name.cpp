/*
 * Checks how the file name of a screenshot is built: the title without its last extension, an
 * underscore, the local time as a stamp, and ".png". The stamp is also tested by itself, since its
 * fixed width is what keeps names in order of time when sorted as text.
 */
#include "core/screenshot_name.h"

#include <QTest>

class ScreenshotNameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("title without its extension")
            << QStringLiteral("Holiday Trip.mkv")
            << QStringLiteral("Holiday Trip_2024-05-01-09-04-07.png");
        QTest::newRow("only the last extension goes")
            << QStringLiteral("a.b.mkv") << QStringLiteral("a.b_2024-05-01-09-04-07.png");
        QTest::newRow("no extension")
            << QStringLiteral("clip") << QStringLiteral("clip_2024-05-01-09-04-07.png");
        // An empty title gives the name "frame", so that the file name does not begin with the
        // underscore.
        QTest::newRow("nothing open")
            << QString() << QStringLiteral("frame_2024-05-01-09-04-07.png");
    }
    void fileName()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        // Milliseconds never reach the name.
        const QDateTime local(QDate(2024, 5, 1), QTime(9, 4, 7, 999));
        // 9:04:07.999 gives 09-04-07: the fraction is cut off, not rounded up to 08.
        QCOMPARE(core::screenshotFileName(title, local), name);
    }

    void stampIsZeroPadded()
    {
        // The year is padded to four digits and the other parts to two, so 987 becomes 0987.
        QCOMPARE(core::screenshotStamp(QDateTime(QDate(987, 1, 2), QTime(3, 0, 9))),
                 QStringLiteral("0987-01-02-03-00-09"));
        QCOMPARE(core::screenshotStamp(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))),
                 QStringLiteral("2024-12-31-23-59-59"));
    }
};

QTEST_GUILESS_MAIN(ScreenshotNameTest)
#include "tst_screenshot_name.moc"
