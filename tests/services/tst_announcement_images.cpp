// The picture provider of announcements against real image data and a local HTTP server.

#include "core/announcement_picture.h"
#include "services/announcement_images.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QImage>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Encodes a plain rectangle of one colour in memory. PNG is lossless, so a test can compare a
// decoded pixel with the exact colour passed in here.
QByteArray png(QSize size, QColor color = QColor(0x00, 0xC9, 0xA7))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Bitwise CRC-32 as PNG chunks carry it: the register starts as all ones and is inverted at the
// end. It lets pngClaiming change a header and still leave a chunk with a matching checksum.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in just when a 1 is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first: 60000 (0xEA60) becomes 00 00 EA 60. Four
// existing bytes are overwritten, so at + 3 must lie inside the array.
void putBigEndian(QByteArray &bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

// A well-formed PNG whose header claims the given size; its pixel data is that of a tiny one.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray bytes = png(QSize(4, 4));
    // Signature (8), chunk length (4), "IHDR" (4), then width and height; the chunk's CRC
    // covers its type and 13 data bytes.
    putBigEndian(bytes, 16, width);
    putBigEndian(bytes, 20, height);
    // The 17 bytes from offset 12 end at 28, right before the CRC at 29. This has to follow both
    // size writes; a checksum of the old header would let a decoder reject the chunk as damaged
    // before the size matters.
    putBigEndian(bytes, 29, crc32(bytes.mid(12, 17)));
    return bytes;
}

QByteArray encoded(const char *format)
{
    QImage image(QSize(8, 8), QImage::Format_RGB32);
    image.fill(QColor(0x00, 0xC9, 0xA7));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// One white pixel: Qt reads GIF but cannot write it.
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000"
                                            "002c00000000010001000002024401003b");
const QByteArray kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                        "<rect width=\"40\" height=\"40\" fill=\"red\"/></svg>";

// The type is given as image/png whatever the bytes are. The format tests rely on this mismatch: a
// JPEG or an SVG arrives here under a PNG label.
QString dataUrl(const QByteArray &bytes)
{
    return u"data:image/png;base64,"_s + QString::fromLatin1(bytes.toBase64());
}

// Cuts the source down to the part a QML engine would hand to the provider. An icon for which
// sourceFor gives nothing yields an empty id, which request still passes on.
QString idOf(const QString &icon)
{
    const QString source = AnnouncementImageProvider::sourceFor(icon);
    const QString prefix = u"image://announcement/"_s;
    return source.startsWith(prefix) ? source.mid(prefix.size()) : QString();
}

struct Result
{
    QImage image;
    QString error;
};

// feed: the feed address given explicitly; by default the picture's own address, so that a
// picture on a local test server is as reachable as the program's own test feed would make it.
Result request(const QString &icon, QSize requested = QSize(),
               const std::optional<QString> &feed = std::nullopt)
{
    // An unset feed falls back to the icon, but a null QString given explicitly is kept: value_or
    // replaces a missing value, not an empty one. The "built-in feed" row depends on that
    // difference.
    AnnouncementImageProvider provider(feed.value_or(icon));
    // The caller owns the response, as the engine would. The provider is declared first and so is
    // destroyed after it.
    std::unique_ptr<QQuickImageResponse> response(
        provider.requestImageResponse(idOf(icon), requested));
    // The spy can attach only once the response exists, so finished has to be emitted after
    // requestImageResponse returns. An earlier signal would be missed and the wait below would run
    // out.
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    // Waits 10 seconds beyond the provider's own deadline, so a download that ends by that
    // deadline is reported with the provider's error and not as "no answer".
    if (!finished.wait(AnnouncementImageProvider::kDownloadDeadlineMs + 10000))
        return {QImage(), u"no answer"_s};
    // textureFactory also passes ownership to the caller. A null factory becomes a null image,
    // which is what the tests for refused pictures look for.
    std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
    return {factory ? factory->image() : QImage(), response->errorString()};
}

// A server that answers with a body of the given size, announcing its length or not.
class RawServer : public QTcpServer
{
public:
    RawServer(QByteArray body, bool withLength) : m_body(std::move(body)), m_withLength(withLength)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // emptied each time.
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    QString url() const { return u"http://127.0.0.1:%1/p.png"_s.arg(serverPort()); }
    // Body bytes handed to a socket so far. The count belongs to the server and not to a
    // connection, so one RawServer serves one download; the test makes a second server for its
    // second request.
    qint64 sent = 0;

private:
    void answer(QTcpSocket *socket)
    {
        // readyRead can fire again for the same request; the property on the socket keeps a second
        // response from being written into the first.
        if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n";
        // Without this header the client learns where the body ends only from the closing of the
        // connection, which the pump does after the last piece.
        if (m_withLength)
            head += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
        socket->write(head + "\r\n");
        // In pieces, so a reader that stops early stops the sending too.
        auto *pump = new QTimer(socket);
        // The socket is the timer's parent and the context of the connection, so the pump ends
        // with the socket.
        connect(pump, &QTimer::timeout, socket, [this, socket, pump] {
            if (sent >= m_body.size() || socket->state() != QAbstractSocket::ConnectedState) {
                pump->stop();
                socket->disconnectFromHost();
                return;
            }
            // At most 64 KiB every 5 ms: 6 MiB takes 96 pieces, about half a second. That leaves a
            // client time to hang up while most of a long body is still unsent. The last piece may
            // be shorter, hence the count by its real size.
            const QByteArray piece = m_body.mid(sent, 64 * 1024);
            sent += piece.size();
            socket->write(piece);
        });
        pump->start(5);
    }

    QByteArray m_body;
    bool m_withLength;
};

} // namespace

class AnnouncementImagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void embeddedPictureIsDecoded();
    void pictureIsDecodedNoLargerThanAsked();
    void hugeDimensionsAreRefused_data();
    void hugeDimensionsAreRefused();
    void brokenPicturesGiveAnError_data();
    void brokenPicturesGiveAnError();
    void onlyPlainPictureFormatsAreDecoded_data();
    void onlyPlainPictureFormatsAreDecoded();
    void webPictureIsDownloaded();
    void oversizedDownloadIsRefused_data();
    void oversizedDownloadIsRefused();
    void addressesAreCheckedAtEveryHop();
    void plainHttpOnlyToTheGivenFeedsPlace();
    void sourceNamesOnlyPictures();
};

// The two spaces in front of the address must not matter. With no size requested the picture keeps
// its own 20 x 10.
void AnnouncementImagesTest::embeddedPictureIsDecoded()
{
    const Result result = request(u"  "_s + dataUrl(png(QSize(20, 10))));
    QVERIFY2(!result.image.isNull(), qPrintable(result.error));
    QCOMPARE(result.image.size(), QSize(20, 10));
    QCOMPARE(result.image.pixelColor(5, 5), QColor(0x00, 0xC9, 0xA7));
}

void AnnouncementImagesTest::pictureIsDecodedNoLargerThanAsked()
{
    // Covering the asked size, keeping the proportions.
    const Result result = request(dataUrl(png(QSize(1000, 500))), QSize(112, 112));
    // Covering needs the larger of the two factors, 112/1000 and 112/500. The second, 0.224, turns
    // 1000 x 500 into 224 x 112; the first would leave a height of only 56.
    QCOMPARE(result.image.size(), QSize(224, 112));
}

void AnnouncementImagesTest::hugeDimensionsAreRefused_data()
{
    QTest::addColumn<quint32>("width");
    QTest::addColumn<quint32>("height");
    QTest::newRow("60000 x 60000") << 60000u << 60000u;
    // Only 100,000 pixels, fewer than the 1000 x 500 picture that is accepted above, so a limit on
    // the area alone would not catch it.
    QTest::newRow("one side too long") << 100000u << 1u;
    QTest::newRow("just over the side limit")
        << quint32(AnnouncementImageProvider::kMaxSide + 1) << 1u;
}

void AnnouncementImagesTest::hugeDimensionsAreRefused()
{
    QFETCH(quint32, width);
    QFETCH(quint32, height);
    const Result result = request(dataUrl(pngClaiming(width, height)));
    QVERIFY(result.image.isNull());
    QVERIFY(!result.error.isEmpty());
}

void AnnouncementImagesTest::brokenPicturesGiveAnError_data()
{
    QTest::addColumn<QString>("icon");
    QTest::newRow("not a picture") << dataUrl("just some text");
    QTest::newRow("nothing after the comma") << u"data:image/png;base64,"_s;
    // The signature and the header chunk take 33 bytes, so the size can still be read from these
    // 60 while the data after it is incomplete.
    QTest::newRow("cut off") << dataUrl(png(QSize(64, 64)).left(60));
    QTest::newRow("embedded over the size limit")
        << dataUrl(QByteArray(core::kMaxPictureBytes + 1, '\0'));
    // The feed defaults to this same address, so the place is allowed and the error has to come
    // from the connection itself.
    QTest::newRow("unreachable") << u"http://127.0.0.1:1/p.png"_s;
    QTest::newRow("plain http elsewhere") << u"http://192.0.2.1/p.png"_s;
    // Begins like a web address but has no scheme, so a mere test for the prefix "http" would let
    // it through.
    QTest::newRow("not an address") << u"httpfoo"_s;
}

void AnnouncementImagesTest::brokenPicturesGiveAnError()
{
    QFETCH(QString, icon);
    const Result result = request(icon);
    QVERIFY(result.image.isNull());
    QVERIFY(!result.error.isEmpty());
}

void AnnouncementImagesTest::onlyPlainPictureFormatsAreDecoded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    QTest::newRow("PNG") << png(QSize(8, 8)) << true;
    QTest::newRow("JPEG") << encoded("JPEG") << true;
    QTest::newRow("GIF") << kGif << true;
    QTest::newRow("SVG") << kSvg << false;
    // The prolog moves the svg tag away from the first bytes, so looking for it only at the very
    // start would miss this one.
    QTest::newRow("SVG after an XML prolog") << "<?xml version=\"1.0\"?>\n"_ba + kSvg << false;
    QTest::newRow("BMP") << encoded("BMP") << false;
}

void AnnouncementImagesTest::onlyPlainPictureFormatsAreDecoded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    // Downloaded under a name and a type that both claim PNG, and embedded.
    QHttpServer server;
    // The handler refers to the row's bytes without copying them; both outlive the requests, since
    // request returns only after an answer or its time-out.
    server.route(u"/p.png"_s, [&bytes](const QHttpServerRequest &) {
        return QHttpServerResponse("image/png"_ba, bytes);
    });
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    for (const QString &icon : {u"http://127.0.0.1:%1/p.png"_s.arg(port), dataUrl(bytes)}) {
        const Result result = request(icon);
        // The image must be null exactly when the row says not shown. The message keeps 40
        // characters of the icon, as a data address holds the whole picture.
        QVERIFY2(result.image.isNull() != shown, qPrintable(icon.left(40) + u' ' + result.error));
        if (!shown)
            QVERIFY(!result.error.isEmpty());
    }
}

void AnnouncementImagesTest::webPictureIsDownloaded()
{
    QHttpServer server;
    const QByteArray body = png(QSize(30, 30));
    server.route(u"/p.png"_s, [&body](const QHttpServerRequest &) {
        return QHttpServerResponse("image/png"_ba, body);
    });
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    // Server and client share this thread: the wait inside request turns the event loop that also
    // lets the server answer.
    const Result result = request(u"http://127.0.0.1:%1/p.png"_s.arg(port));
    QVERIFY2(!result.image.isNull(), qPrintable(result.error));
    QCOMPARE(result.image.size(), QSize(30, 30));
}

// With a length the excess is known from the headers; without one it shows only by counting what
// arrives. The two rows cover both ways.
void AnnouncementImagesTest::oversizedDownloadIsRefused_data()
{
    QTest::addColumn<bool>("withLength");
    QTest::newRow("announced length") << true;
    QTest::newRow("no length") << false;
}

void AnnouncementImagesTest::oversizedDownloadIsRefused()
{
    QFETCH(bool, withLength);
    // A real picture, padded past the limit (PNG readers ignore what follows its end).
    QByteArray body = png(QSize(8, 8));
    body.append(QByteArray(core::kMaxPictureBytes + 1 - body.size(), '\0'));
    RawServer server(body + QByteArray(6 * 1024 * 1024, '\0'), withLength);
    const Result result = request(server.url());
    QVERIFY(result.image.isNull());
    QVERIFY(!result.error.isEmpty());
    // Left long before the end.
    QVERIFY(server.sent < body.size() + 4 * 1024 * 1024);

    // Exactly at the limit is still read.
    RawServer fits(body.left(core::kMaxPictureBytes), withLength);
    // The byte cut off by left is padding, so the PNG itself is whole and only the length differs
    // from the refused case.
    const Result read = request(fits.url());
    QVERIFY2(!read.image.isNull(), qPrintable(read.error));
}

void AnnouncementImagesTest::addressesAreCheckedAtEveryHop()
{
    QHttpServer server;
    const QByteArray body = png(QSize(6, 6));
    QByteArray target;
    server.route(u"/p.png"_s, [&body](const QHttpServerRequest &) {
        return QHttpServerResponse("image/png"_ba, body);
    });
    // target is read anew on every request, so one route can redirect to each address tried below.
    server.route(u"/away"_s, [&target](const QHttpServerRequest &) {
        QHttpServerResponse response(QHttpServerResponse::StatusCode::Found);
        response.setHeader("Location"_ba, target);
        return response;
    });
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    const QString away = u"http://127.0.0.1:%1/away"_s.arg(port);

    target = "/p.png";
    // A relative Location is resolved against the address of /away, so it stays on the feed's host
    // and port and is followed.
    QCOMPARE(request(away).image.size(), QSize(6, 6));
    for (const QByteArray &elsewhere : {"file:///etc/hostname"_ba, "http://192.0.2.1/p.png"_ba}) {
        target = elsewhere;
        const Result result = request(away);
        QVERIFY2(result.image.isNull(), elsewhere.constData());
    }
}

void AnnouncementImagesTest::plainHttpOnlyToTheGivenFeedsPlace()
{
    // A local service that counts what reaches it.
    QHttpServer service;
    // Counts requests and not pictures: a refusal that came only after the service had been
    // contacted would still show here.
    int hits = 0;
    const QByteArray body = png(QSize(6, 6));
    service.route(u"/p.png"_s, [&body, &hits](const QHttpServerRequest &) {
        ++hits;
        return QHttpServerResponse("image/png"_ba, body);
    });
    const quint16 servicePort = service.listen(QHostAddress::LocalHost, 0);
    const QString picture = u"http://127.0.0.1:%1/p.png"_s.arg(servicePort);

    // The feed's own server, which redirects to the service.
    QHttpServer feed;
    feed.route(u"/away"_s, [&picture](const QHttpServerRequest &) {
        QHttpServerResponse response(QHttpServerResponse::StatusCode::Found);
        response.setHeader("Location"_ba, picture.toUtf8());
        return response;
    });
    const quint16 feedPort = feed.listen(QHostAddress::LocalHost, 0);
    const QString feedAddress = u"http://127.0.0.1:%1/announcements.json"_s.arg(feedPort);

    // Every address here is on the loopback interface, so being local is not enough to be allowed.
    // The third row differs from its feed in the port alone, and the last starts at the feed's
    // place and leaves it by redirect.
    const struct
    {
        const char *what;
        QString icon;
        QString feed;
    } refused[] = {
        {"built-in feed", picture, QString()},
        {"https feed", picture, u"https://feeds.example.org/announcements.json"_s},
        {"another port than the feed's", picture, feedAddress},
        {"redirect from the feed's place", u"http://127.0.0.1:%1/away"_s.arg(feedPort),
         feedAddress},
    };
    for (const auto &c : refused) {
        const Result result = request(c.icon, QSize(), c.feed);
        QVERIFY2(result.image.isNull(), c.what);
        QVERIFY2(!result.error.isEmpty(), c.what);
    }
    // Checked after all four cases, so none of them reached the service, the redirected one
    // included.
    QCOMPARE(hits, 0);

    // Given explicitly as the feed's place, the same service is reached.
    QCOMPARE(
        request(picture, QSize(), u"http://127.0.0.1:%1/feed.json"_s.arg(servicePort)).image.size(),
        QSize(6, 6));
    // The feed's path, /feed.json, differs from the picture's; sharing host and port is what
    // counts.
    QCOMPARE(hits, 1);
}

// An icon that cannot be a picture gets an empty source: no text, a data address without its
// comma, characters outside base64, or a scheme other than those accepted.
void AnnouncementImagesTest::sourceNamesOnlyPictures()
{
    QVERIFY(AnnouncementImageProvider::sourceFor(QString()).isEmpty());
    QVERIFY(AnnouncementImageProvider::sourceFor(u"data:image/png;base64"_s).isEmpty());
    QVERIFY(AnnouncementImageProvider::sourceFor(u"data:image/png;base64,%%%"_s).isEmpty());
    QVERIFY(AnnouncementImageProvider::sourceFor(u"ftp://example.com/p.png"_s).isEmpty());
    // The address travels intact, whatever characters it holds.
    const QString address = u"https://example.com/a b/\u00e9.png?x=1&y=/#f"_s;
    // Put into the source as it is, the address would be split at its ? and #. It is carried as
    // URL-safe base64 instead, whose alphabet has no slash, so it remains a single path segment.
    const QString source = AnnouncementImageProvider::sourceFor(address);
    QVERIFY(source.startsWith(u"image://announcement/"_s));
    QVERIFY(QUrl(source).isValid());
    QCOMPARE(QUrl(source).host(), u"announcement"_s);
    // mid(1) drops the slash in front of the path; the rest decodes to the UTF-8 bytes of the
    // address.
    QCOMPARE(QByteArray::fromBase64(QUrl(source).path().mid(1).toLatin1(),
                                    QByteArray::Base64UrlEncoding),
             address.toUtf8());
}

// The application object made here supplies the event loop that the waits in request need.
QTEST_MAIN(AnnouncementImagesTest)
#include "tst_announcement_images.moc"
