/*
 * Checks how an announcement's icon text is turned into a picture source: embedded bytes, a web
 * address or nothing. The table pairs each text with the expected kind, bytes and URL, and
 * pictureSource() compares all three, so a rejected text must also leave no bytes or address
 * behind. Embedded pictures around the size limit have their own test, because there the kind
 * alone does not tell success from refusal.
 */
#include "core/announcement_picture.h"

#include <QTest>
#include <QUrl>

using core::AnnouncementPicture;
using Kind = core::AnnouncementPicture::Kind;

class AnnouncementPictureTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureSource_data();
    void pictureSource();
    void embeddedPictureOverTheLimitIsNotDecoded();
};

void AnnouncementPictureTest::pictureSource_data()
{
    QTest::addColumn<QString>("icon");
    // The kind is stored as an int, so pictureSource() casts the result the same way before
    // comparing.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QUrl>("url");
    // Just the eight-byte PNG signature with no image behind it: the expected result is the
    // decoded Base64, not a readable picture.
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const QString encoded = QString::fromLatin1(png.toBase64());
    QTest::newRow("empty") << QString() << int(Kind::None) << QByteArray() << QUrl();
    QTest::newRow("blank") << u"  \t"_qs << int(Kind::None) << QByteArray() << QUrl();
    QTest::newRow("data") << u"data:image/png;base64,"_qs + encoded << int(Kind::Data) << png
                          << QUrl();
    QTest::newRow("data, padded with spaces")
        << u"  data:image/png;base64,"_qs + encoded + u"  "_qs << int(Kind::Data) << png << QUrl();
    // The media type is not looked at.
    QTest::newRow("data, any media type")
        << u"data:text/plain,"_qs + encoded << int(Kind::Data) << png << QUrl();
    // Neither a media type nor a base64 marker is required; what follows the comma is decoded as
    // Base64, so aGk= becomes "hi".
    QTest::newRow("data, text after the first comma")
        << u"data:,aGk="_qs << int(Kind::Data) << QByteArray("hi") << QUrl();
    // The Base64 alphabet has no comma, so nothing marks where the data starts and the text yields
    // no picture.
    QTest::newRow("data without a comma")
        << u"data:image/png;base64"_qs + encoded << int(Kind::None) << QByteArray() << QUrl();
    QTest::newRow("invalid Base64")
        << u"data:image/png;base64,@@not base64@@"_qs << int(Kind::None) << QByteArray() << QUrl();
    // The first three characters would decode to "hi" by themselves, so the foreign digit must
    // cause a refusal and not be skipped.
    QTest::newRow("Base64 beyond Latin-1")
        << u"data:image/png;base64,aGk\u0663"_qs << int(Kind::None) << QByteArray() << QUrl();
    QTest::newRow("https") << u" https://example.com/a.png "_qs << int(Kind::Web) << QByteArray()
                           << QUrl(u"https://example.com/a.png"_qs);
    QTest::newRow("http") << u"http://127.0.0.1:1/a.png"_qs << int(Kind::Web) << QByteArray()
                          << QUrl(u"http://127.0.0.1:1/a.png"_qs);
    // Only web schemes become an address; a local path must not reach the caller as a URL.
    QTest::newRow("other scheme") << u"file:///etc/passwd"_qs << int(Kind::None) << QByteArray()
                                  << QUrl();
    QTest::newRow("plain word") << u"megaphone"_qs << int(Kind::None) << QByteArray() << QUrl();
}

void AnnouncementPictureTest::pictureSource()
{
    QFETCH(QString, icon);
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QUrl, url);
    const AnnouncementPicture picture = core::announcementPicture(icon);
    QCOMPARE(int(picture.kind), kind);
    QCOMPARE(picture.bytes, bytes);
    QCOMPARE(picture.url, url);
    QVERIFY(!picture.tooLarge);
}

void AnnouncementPictureTest::embeddedPictureOverTheLimitIsNotDecoded()
{
    const QByteArray atLimit(core::kMaxPictureBytes, 'x');
    const AnnouncementPicture fits = core::announcementPicture(
        u"data:image/png;base64,"_qs + QString::fromLatin1(atLimit.toBase64()));
    QCOMPARE(fits.bytes.size(), core::kMaxPictureBytes);
    QVERIFY(!fits.tooLarge);

    // Three extra bytes always add four Base64 characters, so the encoded text is sure to be
    // longer. One extra byte might not show: 4 and 5 bytes both encode to 8 characters.
    const QByteArray over(core::kMaxPictureBytes + 3, 'x');
    const AnnouncementPicture big = core::announcementPicture(u"data:image/png;base64,"_qs +
                                                              QString::fromLatin1(over.toBase64()));
    // The kind stays Data, which lets a caller tell an oversized picture from a text that holds
    // none.
    QCOMPARE(big.kind, Kind::Data);
    QVERIFY(big.tooLarge);
    QVERIFY(big.bytes.isEmpty());
}

QTEST_APPLESS_MAIN(AnnouncementPictureTest)
#include "tst_announcement_picture.moc"
