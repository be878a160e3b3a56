// The rules of the desktop's media controls and the media types the player announces.
#include "core/desktop_entry.h"
#include "core/media_controls.h"
#include "core/native_name.h"
#include "core/video_files.h"

#include <QMimeDatabase>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
namespace mc = core::media_controls;

namespace {
// Positions, offsets and durations here count microseconds, so one second is 1000000.
constexpr qint64 kSecond = 1000000;
}

class MediaControlsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playbackStatus()
    {
        QCOMPARE(mc::playbackStatus(false, false, false), u"Stopped"_s);
        QCOMPARE(mc::playbackStatus(true, true, false), u"Playing"_s);
        QCOMPARE(mc::playbackStatus(true, false, false), u"Paused"_s);
        // The third flag turns what would be Paused into Stopped, although the first flag is still
        // set.
        QCOMPARE(mc::playbackStatus(true, false, true), u"Stopped"_s);
    }

    // The target is position plus offset, held at 0 from below. Reaching the duration gives Next
    // instead of a target.
    void relativeSeek_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<bool>("next");
        QTest::addColumn<qint64>("target");
        QTest::newRow("forward") << 2 * kSecond << 3 * kSecond << 10 * kSecond << false
                                 << 5 * kSecond;
        QTest::newRow("back") << 5 * kSecond << -2 * kSecond << 10 * kSecond << false
                              << 3 * kSecond;
        QTest::newRow("before the start")
            << 2 * kSecond << -9 * kSecond << 10 * kSecond << false << qint64(0);
        // 8 s + 3 s is 11 s of 10. The target given here is not compared, as relativeSeek() skips
        // it when Next is expected.
        QTest::newRow("past the end")
            << 8 * kSecond << 3 * kSecond << 10 * kSecond << true << 10 * kSecond;
        // 8 s + 2 s equals the duration, and that already counts as the end.
        QTest::newRow("exactly the end")
            << 8 * kSecond << 2 * kSecond << 10 * kSecond << true << 10 * kSecond;
        // Adding this offset to 8 s would overflow qint64, so the end has to be detected without a
        // plain sum.
        QTest::newRow("huge forward") << 8 * kSecond << std::numeric_limits<qint64>::max()
                                      << 10 * kSecond << true << 10 * kSecond;
        // This value has no positive counterpart in qint64, so the rule must not negate the offset
        // to get its size.
        QTest::newRow("huge back") << 8 * kSecond << std::numeric_limits<qint64>::min()
                                   << 10 * kSecond << false << qint64(0);
        // A duration of 0 means there is no end to compare with: 8 s + 30 s stays a seek to 38 s.
        // Taken as a real length, it would turn each forward seek into Next.
        QTest::newRow("length unknown")
            << 8 * kSecond << 30 * kSecond << qint64(0) << false << 38 * kSecond;
    }
    void relativeSeek()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, offset);
        QFETCH(qint64, duration);
        QFETCH(bool, next);
        QFETCH(qint64, target);
        const mc::RelativeSeek seek = mc::relativeSeek(position, offset, duration);
        QCOMPARE(seek.kind == mc::RelativeSeek::Kind::Next, next);
        if (!next)
            QCOMPARE(seek.target, target);
    }

    // Unlike a relative seek, a position outside the file is refused, not moved to the nearest
    // end. Both ends belong to the range: 0 and 10 s of 10 s are accepted, -1 and 11 s are not.
    void absolutePositionStaysInsideTheFile()
    {
        QCOMPARE(mc::absolutePosition(3 * kSecond, 10 * kSecond), std::optional(3 * kSecond));
        QCOMPARE(mc::absolutePosition(0, 10 * kSecond), std::optional(qint64(0)));
        QCOMPARE(mc::absolutePosition(10 * kSecond, 10 * kSecond), std::optional(10 * kSecond));
        QCOMPARE(mc::absolutePosition(-1, 10 * kSecond), std::nullopt);
        QCOMPARE(mc::absolutePosition(11 * kSecond, 10 * kSecond), std::nullopt);
    }

    // The bus counts volume from 0 to 1 and the screen from 0 to 100, so 80 becomes 0.8 and 0.5
    // becomes 50. Values from the bus are limited to the screen's range.
    void volumeBothWays()
    {
        QCOMPARE(mc::busVolume(80, false), 0.8);
        // Muted reports 0 whatever the level is.
        QCOMPARE(mc::busVolume(80, true), 0.0);
        QCOMPARE(mc::busVolume(100, false), 1.0);
        QCOMPARE(mc::screenVolume(0.5), 50.0);
        QCOMPARE(mc::screenVolume(1.7), 100.0);
        QCOMPARE(mc::screenVolume(-0.3), 0.0);
        // NaN fails every ordered comparison, so a plain clamp would hand it on. It has to end as
        // silence.
        QCOMPARE(mc::screenVolume(std::numeric_limits<double>::quiet_NaN()), 0.0);
    }

    void rateRequests()
    {
        QCOMPARE(mc::rateRequest(1.5, 0.5, 3.0).kind, mc::RateRequest::Kind::Set);
        QCOMPARE(mc::rateRequest(1.5, 0.5, 3.0).rate, 1.5);
        // Zero lies below the minimum of 0.5 too, so it must be tested before the range, or it
        // would be ignored instead of pausing.
        QCOMPARE(mc::rateRequest(0.0, 0.5, 3.0).kind, mc::RateRequest::Kind::Pause);
        // A rate outside 0.5 to 3.0 is dropped rather than moved to the nearest limit: 0.25 does
        // not become 0.5.
        QCOMPARE(mc::rateRequest(0.25, 0.5, 3.0).kind, mc::RateRequest::Kind::Ignore);
        QCOMPARE(mc::rateRequest(4.0, 0.5, 3.0).kind, mc::RateRequest::Kind::Ignore);
        QCOMPARE(mc::rateRequest(-1.0, 0.5, 3.0).kind, mc::RateRequest::Kind::Ignore);
        QCOMPARE(mc::rateRequest(std::numeric_limits<double>::infinity(), 0.5, 3.0).kind,
                 mc::RateRequest::Kind::Ignore);
    }

    // Accepted are file URIs with an absolute path and either no host or localhost. The rest give
    // no path.
    void localFileFromUri_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("path"); // empty: refused
        QTest::newRow("plain") << u"file:///home/a/clip.mkv"_s << u"/home/a/clip.mkv"_s;
        QTest::newRow("localhost") << u"file://localhost/tmp/x.mp4"_s << u"/tmp/x.mp4"_s;
        // The escapes must be decoded: %20 is a space and %23 a '#', which unescaped would start a
        // fragment and cut the name.
        QTest::newRow("escaped") << u"file:///tmp/my%20film%23.mkv"_s << u"/tmp/my film#.mkv"_s;
        // Two escaped bytes form one character, so decoding has to join the bytes before reading
        // them as UTF-8.
        QTest::newRow("utf-8") << u"file:///tmp/%C3%A7ay.mkv"_s << u"/tmp/\u00E7ay.mkv"_s;
        QTest::newRow("upper-case scheme") << u"FILE:///tmp/x.mp4"_s << u"/tmp/x.mp4"_s;
        QTest::newRow("http") << u"http://example.com/x.mp4"_s << QString();
        QTest::newRow("https") << u"https://example.com/x.mp4"_s << QString();
        QTest::newRow("smb") << u"smb://server/share/x.mp4"_s << QString();
        // The file is on another machine; dropping the host would open a local /share/x.mp4
        // instead.
        QTest::newRow("other host") << u"file://server/share/x.mp4"_s << QString();
        QTest::newRow("bare path") << u"/tmp/x.mp4"_s << QString();
        QTest::newRow("relative") << u"file:x.mp4"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        // Decoded, %00 ends a C string, so system calls would see only /tmp/a.
        QTest::newRow("nul") << u"file:///tmp/a%00.mkv"_s << QString();
        QTest::newRow("custom scheme") << u"ms-msdt:/id"_s << QString();
    }
    void localFileFromUri()
    {
        QFETCH(QString, uri);
        QFETCH(QString, path);
        const std::optional<QString> file = mc::localFileFromUri(uri);
        if (path.isEmpty())
            QCOMPARE(file, std::nullopt);
        else
            QCOMPARE(file, std::optional(path));
    }

    void fileUriKeepsEveryName()
    {
        QCOMPARE(mc::fileUri(u"/tmp/my film#.mkv"_s), u"file:///tmp/my%20film%23.mkv"_s);
        // A name that is not valid UTF-8 survives the trip to a URI and back.
        const QString raw = core::decodeNativeName(QByteArrayView("/tmp/bad\xff\xfe.mkv"));
        // The two stray bytes have to come out as separate escapes, FF and FE. Had decoding
        // replaced them with a substitute character, the URI would name another file.
        const QString uri = mc::fileUri(raw);
        QCOMPARE(uri, u"file:///tmp/bad%FF%FE.mkv"_s);
        QCOMPARE(mc::localFileFromUri(uri), std::optional(raw));
        // A drop hands the same text over as a QUrl: the name still survives.
        QCOMPARE(core::localFileOfUrl(QUrl(uri)), std::optional(raw));
        QCOMPARE(core::localFileOfUrl(QUrl(u"https://example.com/x.mkv"_s)), std::nullopt);
    }

    // Every video extension is announced under the type the desktop gives its files.
    void mimeTypesCoverEveryExtension()
    {
        const QStringList announced = core::videoMimeTypes();
        // A set drops duplicates, so equal sizes mean that no type is announced twice.
        QCOMPARE(announced.size(), QSet<QString>(announced.cbegin(), announced.cend()).size());
        QMimeDatabase db;
        for (const QString &ext : core::videoExtensions()) {
            // The lookup goes by name only, so no such file has to exist. Several types can share
            // an extension, and one announced type among them is enough.
            const QList<QMimeType> types = db.mimeTypesForFileName(u"file."_s + ext);
            // With an empty list any_of below would be false and blame the announced types, so an
            // extension unknown to the MIME database fails here first.
            QVERIFY2(!types.isEmpty(), qPrintable(ext));
            const bool covered = std::any_of(types.cbegin(), types.cend(), [&](const QMimeType &t) {
                if (announced.contains(t.name()))
                    return true;
                // The database may use another main name for a type than the announced list does,
                // so its aliases count as well.
                const QStringList aliases = t.aliases();
                return std::any_of(aliases.cbegin(), aliases.cend(),
                                   [&](const QString &a) { return announced.contains(a); });
            });
            QVERIFY2(covered, qPrintable(ext + u" is not announced"_s));
        }
    }
};

QTEST_GUILESS_MAIN(MediaControlsTest)
#include "tst_media_controls.moc"
