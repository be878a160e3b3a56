// Bad media, odd file names and files that go away, opened the three ways the screen offers
// in-process (the file dialog, a playlist drawer entry, a drop on the picture), against the
// real engine. Every case ends in the screen's documented answer and a screen that still
// plays the next good file.
#include "connection_counter.h"
#include "core/media_controls.h"
#include "core/native_name.h"
#include "core/path_rules.h"
#include "l10n/string_table.h"
#include "screen_session.h"
#include "services/prefs_service.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <QUrl>

#include <mpv/client.h>

#include <filesystem>
#include <system_error>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kSecond = 1000000;
constexpr int kWaitMs = 20000;

enum class Entry
{
    Dialog,
    Drawer,
    Drop,
};

enum class Kind
{
    File,                // a file made from generated media, under an odd name or in a deep folder
    DeletedWhilePlaying, // plays, is deleted, then is asked for again
    FolderDeleted,       // a neighbour plays; the folder goes; the entry is asked for
    UnreadableFolder,    // the folder can be passed through but not listed
};

enum class Expect
{
    Plays,       // opens and plays, its name intact
    EngineError, // the open completes and the engine's own text is shown as an error toast
    NotFound,    // the errFile toast; what played goes on playing
    SingleEntry, // plays, and the playlist is that file alone
};

struct Case
{
    const char *tag;
    Kind kind;
    QByteArray name; // as the file system spells it
    const char *source;
    Expect expect;
    bool longPath = false;
};

const QList<Case> &cases()
{
    static const QList<Case> list = {
        {"zero bytes", Kind::File, "zero.mkv", "empty.mkv", Expect::EngineError},
        {"truncated", Kind::File, "cut.mp4", "truncated.mp4", Expect::EngineError},
        {"text posing as a video", Kind::File, "text.mkv", "notmedia.mkv", Expect::EngineError},
        {"audio only", Kind::File, "sound.mkv", "audio_only.mkv", Expect::Plays},
        {"spaces", Kind::File, " two  spaces .mkv", "clip.mkv", Expect::Plays},
        {"quotes", Kind::File, "it's \"quoted\" `x`.mkv", "clip.mkv", Expect::Plays},
        {"newline", Kind::File, "line\nbreak.mkv", "clip.mkv", Expect::Plays},
        {"leading dash", Kind::File, "-dash.mkv", "clip.mkv", Expect::Plays},
        {"engine option as a name", Kind::File, "--start=8.mkv", "clip.mkv", Expect::Plays},
        {"not UTF-8", Kind::File, "caf\xe9 \xff\xfe.mkv", "clip.mkv", Expect::Plays},
        {"300-character path", Kind::File, {}, "clip.mkv", Expect::Plays, true},
        {"deleted while it plays", Kind::DeletedWhilePlaying, "going.mkv", "long.mkv",
         Expect::NotFound},
        {"folder deleted under the playlist", Kind::FolderDeleted, "sibling.mkv", "clip.mkv",
         Expect::NotFound},
        {"folder that cannot be listed", Kind::UnreadableFolder, "hidden.mkv", "clip.mkv",
         Expect::SingleEntry},
    };
    return list;
}

QString entryName(Entry e)
{
    switch (e) {
    case Entry::Dialog:
        return u"dialog"_s;
    case Entry::Drawer:
        return u"drawer"_s;
    case Entry::Drop:
        return u"drop"_s;
    }
    return {};
}

// Whether any socket of this machine's network namespace is bound to the UDP port.
bool udpPortInUse(quint16 port)
{
    const QString hex = u":%1 "_s.arg(port, 4, 16, QChar(u'0')).toUpper();
    for (const char *table : {"/proc/net/udp", "/proc/net/udp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Each line: slot, local address:port, remote address:port, ...
        for (const QByteArray &line : lines.mid(1)) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 1 && QString::fromLatin1(fields.at(1) + ' ').endsWith(hex))
                return true;
        }
    }
    return false;
}

// A UDP port that nothing uses at the moment.
quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

QString en(const char16_t *key)
{
    return l10n::lookup(u"en", QStringView(key));
}

// Copies a generated file to a path that may not be valid UTF-8.
bool copyNative(const QString &from, const QString &to)
{
    const QByteArray target = core::encodeNativeName(to);
    std::error_code error;
    std::filesystem::copy_file(from.toStdString(), std::string(target.constData(), target.size()),
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

bool removeNative(const QString &path)
{
    std::error_code error;
    std::filesystem::remove_all(core::encodeNativeName(path).toStdString(), error);
    return !error;
}

// The file the engine has loaded, as bytes.
QByteArray enginePath(PlayerService *svc)
{
    char *text = mpv_get_property_string(svc->controller()->handle()->get(), "path");
    const QByteArray path(text ? text : "");
    mpv_free(text);
    return path;
}

struct Toast
{
    QString text;
    bool success = true;
};

class BadMediaScreen : public ScreenSession
{
public:
    BadMediaScreen()
    {
        QObject::connect(screen.get(), &PlayerScreenState::toastRequested,
                         [this](const QString &text, bool success) {
                             toasts.append({text, success});
                         });
    }

    // What the user does to open a path by that way in.
    void openVia(Entry entry, const QString &path)
    {
        switch (entry) {
        case Entry::Dialog:
            dialogs.nextFile = path;
            screen->openFile();
            break;
        case Entry::Drawer:
            // As the drawer does: it closes and opens the entry it shows.
            screen->_togglePlaylist();
            screen->openFile(path);
            break;
        case Entry::Drop:
            // A file manager sends the name percent-encoded, byte for byte.
            screen->openDropped({QUrl(core::media_controls::fileUri(path))});
            break;
        }
    }

    QStringList errors() const
    {
        QStringList texts;
        for (const Toast &t : toasts) {
            if (!t.success)
                texts.append(t.text);
        }
        return texts;
    }

    // The open has finished (the window title names the file; the position restarted from
    // zero with it) and the engine plays that very file.
    bool playsFile(const QString &path)
    {
        const QString title = core::lastPathSegment(path) + u" \u2014 Veltrix Player"_s;
        if (!QTest::qWaitFor([&] { return window.title == title; }, kWaitMs))
            return false;
        return QTest::qWaitFor(
            [&] {
                return screen->currentPath() == path && screen->hasMedia() && screen->playing() &&
                       screen->positionUs() > kSecond / 2 &&
                       enginePath(svc()) == core::encodeNativeName(path);
            },
            kWaitMs);
    }

    QList<Toast> toasts;
};
} // namespace

class TestScreenBadMedia : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_cache;

private Q_SLOTS:
    void initTestCase()
    {
        // Thumbnails of the files left go to a folder of their own.
        qputenv("LOCALAPPDATA", m_cache.path().toUtf8());
        qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8());
    }

    void badMediaFromEveryWayIn_data()
    {
        QTest::addColumn<int>("caseIndex");
        QTest::addColumn<int>("entry");
        for (qsizetype i = 0; i < cases().size(); ++i) {
            for (Entry entry : {Entry::Dialog, Entry::Drawer, Entry::Drop}) {
                // An unlisted folder has no drawer entries to pick.
                if (cases().at(i).kind == Kind::UnreadableFolder && entry == Entry::Drawer)
                    continue;
                const QString tag =
                    QString::fromLatin1(cases().at(i).tag) + u" / "_s + entryName(entry);
                QTest::newRow(qPrintable(tag)) << int(i) << int(entry);
            }
        }
    }

    void badMediaFromEveryWayIn()
    {
        QFETCH(int, caseIndex);
        QFETCH(int, entry);
        const Case &c = cases().at(caseIndex);
        const Entry way = Entry(entry);
        if (c.kind == Kind::UnreadableFolder && ::geteuid() == 0)
            QSKIP("running as the superuser: folder permissions are not enforced");

        QTemporaryDir root;
        QVERIFY(root.isValid());
        // QTemporaryDir cannot remove names that are not UTF-8.
        const auto removeAll = qScopeGuard([&] { removeNative(root.path()); });
        QString folder = root.filePath(u"media"_s);
        if (c.longPath)
            folder = root.filePath(QString(140, u'd'));
        QVERIFY(QDir().mkpath(folder));
        QString name = core::decodeNativeName(c.name);
        if (c.longPath) {
            const qsizetype used = folder.size() + 1 + 4;
            QVERIFY(300 - used > 10 && 300 - used < 256);
            name = QString(300 - used, u'n') + u".mkv"_s;
        }
        const QString path = folder + u'/' + name;
        if (c.longPath)
            QCOMPARE(path.size(), 300);
        QVERIFY(copyNative(testMedia(QString::fromLatin1(c.source)), path));
        // A good file beside it: what plays before, and what the drawer is opened from.
        const QString neighbour = folder + u"/0-neighbour.mkv"_s;
        QVERIFY(copyNative(testMedia(u"clip.mkv"_s), neighbour));
        const QString good = root.filePath(u"good.mkv"_s);
        QVERIFY(copyNative(testMedia(u"clip.mkv"_s), good));

        BadMediaScreen s;
        if (c.kind == Kind::UnreadableFolder)
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ExeOwner));
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        });

        const bool needsNeighbour = way == Entry::Drawer || c.kind == Kind::FolderDeleted;
        if (needsNeighbour) {
            s->openFile(neighbour);
            QVERIFY(s.playsFile(neighbour));
        }
        if (way == Entry::Drawer) {
            // The drawer shows what the folder scan found, the odd name unchanged.
            QVERIFY2(s->playlist()->paths().contains(path),
                     qPrintable(s->playlist()->paths().join(u" | ")));
        }

        if (c.kind == Kind::DeletedWhilePlaying) {
            s.openVia(way, path);
            QVERIFY(s.playsFile(path));
            QVERIFY(removeNative(path));
            // The engine holds the file open: what it plays goes on.
            const qint64 before = s->positionUs();
            QTRY_VERIFY_WITH_TIMEOUT(s->positionUs() > before + kSecond, kWaitMs);
        } else if (c.kind == Kind::FolderDeleted) {
            if (!s->playlistOpen())
                s->_togglePlaylist();
            QVERIFY(s->playlist()->paths().contains(path));
            QVERIFY(removeNative(folder));
        }

        const QString expectedTitle = core::lastPathSegment(path) + u" \u2014 Veltrix Player"_s;
        const qsizetype toastsBefore = s.toasts.size();
        const QString playedBefore = s->currentPath();
        s.openVia(way, path);

        switch (c.expect) {
        case Expect::Plays:
        case Expect::SingleEntry:
            QVERIFY(s.playsFile(path));
            QCOMPARE(s->title(), core::lastPathSegment(path));
            QCOMPARE(PrefsService::getRecent().value(0), path);
            QVERIFY2(s.errors().isEmpty(), qPrintable(s.errors().join(u" | ")));
            if (c.expect == Expect::SingleEntry) {
                QCOMPARE(s->playlist()->paths(), QStringList{path});
                QCOMPARE(s->playlist()->index(), 0);
            } else {
                QCOMPARE(s->playlist()->paths().value(s->playlist()->index()), path);
            }
            break;
        case Expect::EngineError:
            // The open completes as for any file; the engine says what is wrong.
            QTRY_COMPARE_WITH_TIMEOUT(s.window.title, expectedTitle, kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(!s.errors().isEmpty(), kWaitMs);
            QVERIFY(!s.errors().contains(en(u"errFile")));
            QVERIFY(!s.errors().first().trimmed().isEmpty());
            QCOMPARE(s->currentPath(), path);
            QCOMPARE(PrefsService::getRecent().value(0), path);
            break;
        case Expect::NotFound:
            QTRY_COMPARE_WITH_TIMEOUT(s.toasts.size(), toastsBefore + 1, kWaitMs);
            QCOMPARE(s.toasts.last().text, en(u"errFile"));
            QVERIFY(!s.toasts.last().success);
            QVERIFY(!PrefsService::getRecent().contains(path));
            QCOMPARE(s->currentPath(), playedBefore);
            QVERIFY(s->hasMedia());
            {
                const qint64 before = s->positionUs();
                QTRY_VERIFY_WITH_TIMEOUT(s->positionUs() > before + kSecond / 2, kWaitMs);
            }
            break;
        }

        // Still itself: the next good file opens and plays.
        s->openFile(good);
        QVERIFY(s.playsFile(good));
        QCOMPARE(s->title(), u"good.mkv"_s);
    }

    // Files whose content is a playlist or a stream description, named like videos. The
    // program opens only local files: the engine reaches no address a file lists, and the
    // file fails to open with the engine's own message, like any file it cannot play.
    void listsOfAddressesOpenNothing_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("M3U") << u"#EXTM3U\n{server}/m3u.mkv\n"_s;
        QTest::newRow("PLS") << u"[playlist]\nFile1={server}/pls.mkv\nNumberOfEntries=1\n"_s;
        QTest::newRow("HLS") << u"#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:10\n"
                                "#EXTINF:10,\n{server}/segment.ts\n#EXT-X-ENDLIST\n"_s;
        QTest::newRow("SDP") << u"v=0\no=- 0 0 IN IP4 127.0.0.1\ns=clip\nc=IN IP4 127.0.0.1\n"
                                "t=0 0\nm=video {udp} RTP/AVP 96\na=rtpmap:96 H264/90000\n"_s;
        QTest::newRow("EDL") << u"# mpv EDL v0\n{server}/edl.mkv\n"_s;
    }
    void listsOfAddressesOpenNothing()
    {
        QFETCH(QString, content);
        ConnectionCounter server;
        QVERIFY(server.isListening());
        const quint16 udpPort = freeUdpPort();
        QVERIFY(udpPort > 0);
        QTemporaryDir root;
        const QString path = root.filePath(u"movie.mkv"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        content.replace(u"{server}"_s, server.base());
        content.replace(u"{udp}"_s, QString::number(udpPort));
        file.write(content.toUtf8());
        file.close();

        BadMediaScreen s;
        s->openFile(path);
        QTRY_VERIFY_WITH_TIMEOUT(!s.errors().isEmpty(), kWaitMs);
        QVERIFY(!s.errors().first().trimmed().isEmpty());
        QCOMPARE(s->currentPath(), path);
        // Anything the engine started would be under way by now.
        QTest::qWait(500);
        QVERIFY(!udpPortInUse(udpPort));
        QCOMPARE(server.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestScreenBadMedia)
#include "tst_screen_bad_media.moc"
