#include "core/feed_address.h"

#include <QTest>

class FeedAddressTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultAndOverride()
    {
        const QUrl fallback = core::feedAddress(QString());
        QCOMPARE(fallback.fileName(), QStringLiteral("announcements.json"));
        QVERIFY(core::isFetchableFeedAddress(fallback));
        QCOMPARE(core::feedAddress(QStringLiteral("   ")), fallback);
        QCOMPARE(core::feedAddress(QStringLiteral(" http://127.0.0.1:8080/a.json ")),
                 QUrl(QStringLiteral("http://127.0.0.1:8080/a.json")));
    }

    void fetchable_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("fetchable");
        QTest::newRow("https") << QStringLiteral("https://feeds.example.org/announcements.json")
                               << true;
        QTest::newRow("https capitals") << QStringLiteral("HTTPS://Feeds.Example.org/x") << true;
        QTest::newRow("http to a remote host")
            << QStringLiteral("http://feeds.example.org/announcements.json") << false;
        QTest::newRow("http to 127.0.0.1")
            << QStringLiteral("http://127.0.0.1:4321/a.json") << true;
        QTest::newRow("http to 127.8.9.10") << QStringLiteral("http://127.8.9.10/a.json") << true;
        QTest::newRow("http to ::1") << QStringLiteral("http://[::1]:4321/a.json") << true;
        QTest::newRow("http to localhost") << QStringLiteral("http://LocalHost/a.json") << true;
        QTest::newRow("http to a look-alike name")
            << QStringLiteral("http://127.0.0.1.example.com/a.json") << false;
        QTest::newRow("http to localhost look-alike")
            << QStringLiteral("http://localhost.example.com/a.json") << false;
        QTest::newRow("http to 128.0.0.1") << QStringLiteral("http://128.0.0.1/a.json") << false;
        QTest::newRow("http to the private net")
            << QStringLiteral("http://10.0.0.1/a.json") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/a.json") << false;
        QTest::newRow("no scheme") << QStringLiteral("updates.example.com/a.json") << false;
        QTest::newRow("no host") << QStringLiteral("https:///a.json") << false;
        QTest::newRow("garbage") << QStringLiteral("http://exa mple.com/") << false;
    }
    void fetchable()
    {
        QFETCH(QString, address);
        QFETCH(bool, fetchable);
        QCOMPARE(core::isFetchableFeedAddress(core::feedAddress(address)), fetchable);
    }
};

QTEST_GUILESS_MAIN(FeedAddressTest)
#include "tst_feed_address.moc"
