/*
 * Checks how the text of a given feed address becomes a QUrl and which addresses may be fetched.
 * Table rows first pass through feedAddress(), and the resulting QUrl is judged by
 * isFetchableFeedAddress() together with the raw text of the explicitly given feed. An https
 * address with a host passes whatever feed is given, while plain http passes just for a loopback
 * host that shares host and port with the given feed. The tests keep no state between them, so
 * their order does not matter.
 */
#include "core/feed_address.h"

#include <QTest>

class FeedAddressTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultAndOverride()
    {
        // An empty text selects the built-in address. Just its file name is pinned, so its host or
        // folder can change without touching this test, but it has to stay fetchable with nothing
        // given.
        const QUrl fallback = core::feedAddress(QString());
        QCOMPARE(fallback.fileName(), QStringLiteral("announcements.json"));
        QVERIFY(core::isFetchableFeedAddress(fallback, QString()));
        // Blanks alone count as nothing given, not as an invalid address.
        QCOMPARE(core::feedAddress(QStringLiteral("   ")), fallback);
        // Surrounding blanks are trimmed before parsing, and the port 8080 survives.
        QCOMPARE(core::feedAddress(QStringLiteral(" http://127.0.0.1:8080/a.json ")),
                 QUrl(QStringLiteral("http://127.0.0.1:8080/a.json")));
    }

    void fetchable_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("override"); // the feed address given explicitly, if any
        QTest::addColumn<bool>("fetchable");
        const QString local = QStringLiteral("http://127.0.0.1:4321/announcements.json");
        QTest::newRow("https") << QStringLiteral("https://feeds.example.org/announcements.json")
                               << QString() << true;
        // QUrl lowercases scheme and host while parsing, so capitals make no difference.
        QTest::newRow("https capitals")
            << QStringLiteral("HTTPS://Feeds.Example.org/x") << QString() << true;
        // A local http feed does not narrow the https rule: its pictures may still come from a
        // remote https host.
        QTest::newRow("https with a local feed")
            << QStringLiteral("https://feeds.example.org/p.png") << local << true;
        QTest::newRow("http to a remote host")
            << QStringLiteral("http://feeds.example.org/announcements.json") << QString() << false;
        // Giving the very same address does not unlock plain http when the host is remote.
        QTest::newRow("http to a remote host, given")
            << QStringLiteral("http://feeds.example.org/announcements.json")
            << QStringLiteral("http://feeds.example.org/announcements.json") << false;

        // Plain http to this machine: only the explicitly given feed's own host and port.
        QTest::newRow("loopback, nothing given")
            << QStringLiteral("http://127.0.0.1:4321/a.json") << QString() << false;
        // An https feed unlocks nothing on loopback, since neither its host nor its port matches.
        QTest::newRow("loopback, an https feed given")
            << QStringLiteral("http://127.0.0.1:4321/a.json")
            << QStringLiteral("https://feeds.example.org/announcements.json") << false;
        QTest::newRow("the given feed") << local << local << true;
        QTest::newRow("the given feed's place, another path")
            << QStringLiteral("http://127.0.0.1:4321/hop/2?x=1") << local << true;
        // The override arrives untrimmed here, so isFetchableFeedAddress() has to strip blanks and
        // newlines itself.
        QTest::newRow("the given feed's place, given with blanks")
            << QStringLiteral("http://127.0.0.1:4321/p.png")
            << QStringLiteral("  ") + local + QStringLiteral("\n") << true;
        QTest::newRow("another port")
            << QStringLiteral("http://127.0.0.1:4322/a.json") << local << false;
        // A missing port means 80 for http, which differs from the given 4321.
        QTest::newRow("the default port")
            << QStringLiteral("http://127.0.0.1/a.json") << local << false;
        // The effective ports are compared: 80 written out equals a port left out.
        QTest::newRow("default port spelt out")
            << QStringLiteral("http://127.0.0.1:80/a.json")
            << QStringLiteral("http://127.0.0.1/announcements.json") << true;
        QTest::newRow("another loopback address")
            << QStringLiteral("http://127.0.0.2:4321/a.json") << local << false;
        QTest::newRow("localhost for 127.0.0.1")
            << QStringLiteral("http://localhost:4321/a.json") << local << false;
        // Both IPv6 spellings are normalised to the same address before they are compared.
        QTest::newRow("::1") << QStringLiteral("http://[::1]:4321/a.json")
                             << QStringLiteral("http://[0:0::1]:4321/announcements.json") << true;
        QTest::newRow("localhost") << QStringLiteral("http://LocalHost:8080/a.json")
                                   << QStringLiteral("http://localhost:8080/x.json") << true;
        // The whole 127.x.x.x block counts as loopback, not just 127.0.0.1.
        QTest::newRow("127.8.9.10") << QStringLiteral("http://127.8.9.10/a.json")
                                    << QStringLiteral("http://127.8.9.10/b.json") << true;
        QTest::newRow("a remote host given for plain http")
            << QStringLiteral("http://10.0.0.1/a.json") << QStringLiteral("http://10.0.0.1/a.json")
            << false;
        // A test for the prefix "127." would accept this DNS name, so the host must be parsed as
        // an address.
        QTest::newRow("a look-alike name")
            << QStringLiteral("http://127.0.0.1.example.com/a.json")
            << QStringLiteral("http://127.0.0.1.example.com/a.json") << false;
        QTest::newRow("localhost look-alike")
            << QStringLiteral("http://localhost.example.com/a.json")
            << QStringLiteral("http://localhost.example.com/a.json") << false;
        // The first address above the loopback block; it fails although address and override are
        // identical.
        QTest::newRow("128.0.0.1") << QStringLiteral("http://128.0.0.1/a.json")
                                   << QStringLiteral("http://128.0.0.1/a.json") << false;

        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << local << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1:4321/a.json") << local << false;
        QTest::newRow("no scheme")
            << QStringLiteral("updates.example.com/a.json") << QString() << false;
        // The https scheme does not suffice without a host.
        QTest::newRow("no host") << QStringLiteral("https:///a.json") << QString() << false;
        QTest::newRow("garbage") << QStringLiteral("http://exa mple.com/") << QString() << false;
    }
    void fetchable()
    {
        QFETCH(QString, address);
        QFETCH(QString, override);
        QFETCH(bool, fetchable);
        // An empty address column would turn into the built-in feed here, so rows that mean "no
        // address" cannot be written that way.
        QCOMPARE(core::isFetchableFeedAddress(core::feedAddress(address), override), fetchable);
    }

    // The built-in feed with nothing given explicitly never reaches this machine over plain
    // http, by any spelling.
    void builtInFeedNeverLeadsHere()
    {
        for (const char *address :
             {"http://127.0.0.1/", "http://127.0.0.1:9/a.json", "http://localhost:631/",
              "http://[::1]:8080/", "http://127.1.2.3:5432/"}) {
            // The QUrl is built directly, bypassing feedAddress(), and the address is passed as
            // the message so that a failure names the spelling.
            QVERIFY2(!core::isFetchableFeedAddress(QUrl(QString::fromLatin1(address)), QString()),
                     address);
        }
    }
};

QTEST_GUILESS_MAIN(FeedAddressTest)
#include "tst_feed_address.moc"
