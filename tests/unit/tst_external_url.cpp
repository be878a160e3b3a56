/*
 * Checks which texts become an address that may be opened outside the program, and in what form.
 * Accepted texts come back normalised as https, http or mailto addresses; everything else must
 * give an invalid URL. One table holds both outcomes, with an empty expected address standing for
 * refusal.
 */
#include "core/external_url.h"

#include <QTest>

class ExternalUrlTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void url_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url"); // empty: nothing is opened
        QTest::newRow("host without scheme")
            << QStringLiteral("example.com/news") << QStringLiteral("https://example.com/news");
        QTest::newRow("trimmed") << QStringLiteral("  https://example.com/a?b=1 \n")
                                 << QStringLiteral("https://example.com/a?b=1");
        QTest::newRow("http") << QStringLiteral("http://example.com")
                              << QStringLiteral("http://example.com");
        // Scheme and host are put in lower case, but the path keeps its capitals because they can
        // matter there.
        QTest::newRow("scheme in capitals")
            << QStringLiteral("HTTPS://Example.com/X") << QStringLiteral("https://example.com/X");
        QTest::newRow("mailto") << QStringLiteral("mailto:team@example.com")
                                << QStringLiteral("mailto:team@example.com");
        // Field names are put in lower case. The encoded %26 and %3D must stay encoded, or the
        // body would break apart into a second field named attach.
        QTest::newRow("mailto keeps its message fields")
            << QStringLiteral("mailto:a@example.com?Subject=Hi%20there&body=a%26attach%3Dx&cc=b@"
                              "example.com&bcc=c@example.com")
            << QStringLiteral("mailto:a@example.com?subject=Hi%20there&body=a%26attach%3Dx&cc=b@"
                              "example.com&bcc=c@example.com");
        // Of all these fields only the subject survives. The name %61ttach is attach with its
        // first letter encoded, so names must be compared after decoding; the fragment is dropped
        // as well.
        QTest::newRow("mailto drops other fields")
            << QStringLiteral("mailto:a@example.com?attach=~/.ssh/id_rsa&subject=x&%61ttach=/etc/"
                              "passwd&ATTACHMENT=/a&to=d@example.com&in-reply-to=x#frag")
            << QStringLiteral("mailto:a@example.com?subject=x");
        QTest::newRow("mailto with only a dangerous field")
            << QStringLiteral("mailto:a@example.com?attach=/etc/passwd")
            << QStringLiteral("mailto:a@example.com");
        // A semicolon does not start a new field. It stays part of the subject and is encoded, so
        // a mail program that splits there finds nothing to split.
        QTest::newRow("mailto hiding a field behind a separator")
            << QStringLiteral("mailto:a@example.com?subject=x;attach=/etc/passwd")
            << QStringLiteral("mailto:a@example.com?subject=x%3Battach%3D%2Fetc%2Fpasswd");
        // The encoded question mark would open a field list once decoded, so the whole address is
        // refused.
        QTest::newRow("mailto hiding fields in its address")
            << QStringLiteral("mailto:a@example.com%3Fattach=/etc/passwd") << QString();
        QTest::newRow("space in the path is encoded")
            << QStringLiteral("example.com/a b") << QStringLiteral("https://example.com/a%20b");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blank") << QStringLiteral(" \t ") << QString();
        QTest::newRow("unparsable host") << QStringLiteral("https://exa mple.com") << QString();
        QTest::newRow("no host") << QStringLiteral("https://") << QString();
        QTest::newRow("empty mailto") << QStringLiteral("mailto:") << QString();
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QString();
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QString();
        QTest::newRow("smb") << QStringLiteral("smb://server/share") << QString();
        QTest::newRow("ms-msdt") << QStringLiteral("ms-msdt:/id PCWDiagnostic") << QString();
        QTest::newRow("custom scheme") << QStringLiteral("veltrix+app:open") << QString();
        // The text before the colon is read as a scheme named localhost, which is not an accepted
        // one, so https is not put in front.
        QTest::newRow("host and port reads as a scheme")
            << QStringLiteral("localhost:8080") << QString();
        QTest::newRow("network path") << QStringLiteral("\\\\server\\share") << QString();
        // A text starting with two slashes already names a host, yet it is refused instead of
        // being completed with https.
        QTest::newRow("scheme-relative") << QStringLiteral("//evil.example/x") << QString();
    }
    void url()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        const QUrl result = core::externalUrl(text);
        if (url.isEmpty()) {
            QVERIFY2(!result.isValid(), qPrintable(result.toString()));
        } else {
            QVERIFY(result.isValid());
            // The fully encoded form keeps differences such as %3B against a plain semicolon
            // visible.
            QCOMPARE(result.toString(QUrl::FullyEncoded), url);
        }
    }
};

QTEST_GUILESS_MAIN(ExternalUrlTest)
#include "tst_external_url.moc"
