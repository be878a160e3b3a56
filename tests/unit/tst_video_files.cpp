/*
 * Checks how video files are recognised by extension, picked from dropped URLs and listed from a
 * folder, and how native file names convert to QString and back. The pure text checks run from
 * tables, while the listing checks build real files in a fresh temporary directory per test. The
 * two subjects meet in the listing: a returned path must lead back to the file's exact bytes on
 * disk, even when those bytes are not UTF-8. Tests that need symbolic links or raw byte names are
 * built only off Windows.
 */
#include "core/native_name.h"
#include "core/video_files.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Creates an empty file, or empties an existing one; the parent folder must already exist.
// QVERIFY2 reports a failed open by returning from this helper, so the calling test carries on
// after the failure is recorded.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
}

} // namespace

class VideoFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isVideoFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("video");
        QTest::newRow("plain") << QStringLiteral("/v/a.mkv") << true;
        QTest::newRow("upper case") << QStringLiteral("C:\\V\\A.MP4") << true;
        QTest::newRow("last of all") << QStringLiteral("movie.RMVB") << true;
        QTest::newRow("only the last dot counts") << QStringLiteral("a.mkv.txt") << false;
        QTest::newRow("text file") << QStringLiteral("notes.txt") << false;
        // Without a dot there is no extension, even if the whole name spells one.
        QTest::newRow("named like an extension") << QStringLiteral("mkv") << false;
        QTest::newRow("named like another") << QStringLiteral("MP4") << false;
        QTest::newRow("no dot in a path") << QStringLiteral("/v/mkv") << false;
        // The extension is sought in the file name alone; a search through the whole path would
        // find the dot in "/v.mkv".
        QTest::newRow("dot in a folder only") << QStringLiteral("/v.mkv/clip") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("ends with a dot") << QStringLiteral("a.") << false;
    }
    void isVideoFile()
    {
        QFETCH(QString, path);
        QFETCH(bool, video);
        QCOMPARE(core::isVideoFile(path), video);
    }

    void firstDroppedVideo_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("path");
        const QUrl notes = QUrl::fromLocalFile(QStringLiteral("/d/notes.txt"));
        const QUrl film = QUrl::fromLocalFile(QStringLiteral("/d/Film.MKV"));
        const QUrl clip = QUrl::fromLocalFile(QStringLiteral("/d/clip.mp4"));
        QTest::newRow("nothing") << QList<QUrl>{} << QString();
        QTest::newRow("no video") << QList<QUrl>{notes} << QString();
        // The text file is skipped, then Film.MKV wins because it comes before clip.mp4 in the
        // list.
        QTest::newRow("the first video, in drop order, any case")
            << QList<QUrl>{notes, film, clip} << QStringLiteral("/d/Film.MKV");
        // The remote URL ends in .mkv but is passed over, so the later local file is chosen.
        QTest::newRow("not a local file")
            << QList<QUrl>{QUrl(QStringLiteral("https://example.com/a.mkv")), clip}
            << QStringLiteral("/d/clip.mp4");
    }
    void firstDroppedVideo()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, path);
        QCOMPARE(core::firstVideoOf(urls), path);
    }

    void extensionsAndFilters()
    {
        // Adding or removing an extension means updating this count and the filter count below.
        // The first and last entries pin the order of the list, and the filters follow it with
        // "*." in front.
        QCOMPARE(core::videoExtensions().size(), 16);
        QCOMPARE(core::videoExtensions().first(), QStringLiteral("mp4"));
        QCOMPARE(core::videoExtensions().last(), QStringLiteral("rmvb"));
        const QStringList filters = core::videoNameFilters();
        QCOMPARE(filters.size(), 16);
        QCOMPARE(filters.at(1), QStringLiteral("*.mkv"));
    }

    void listsVideosInNaturalOrder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString d = dir.path();
        // The names are created out of order and in mixed case. ".mkv" has nothing before its dot
        // and is expected to be left out, as are the two names without a video extension.
        for (const char *name :
             {"Ep10.mkv", "ep2.MP4", "ep1.avi", "notes.txt", "Ep1b.mkv", ".mkv", "README"})
            touch(d + u'/' + QLatin1String(name));
        // A folder with a video extension is not a file of the folder, nor is its content.
        QVERIFY(QDir(d).mkpath(QStringLiteral("season2.mkv")));
        touch(d + QLatin1String("/season2.mkv/ep3.mkv"));

        // Starts as the opposite of the expected result, so the check below passes only if the
        // call really sets it.
        bool ok = false;
        const QStringList listed = core::listVideoFiles(d, &ok);
        QVERIFY(ok);
        // Digits compare as numbers and case is ignored: 2 comes before 10, although plain text
        // order would put "Ep10" before "ep2". "ep1.avi" comes before "Ep1b.mkv".
        const QStringList expected = {d + QLatin1String("/ep1.avi"), d + QLatin1String("/Ep1b.mkv"),
                                      d + QLatin1String("/ep2.MP4"),
                                      d + QLatin1String("/Ep10.mkv")};
        QCOMPARE(listed, expected);
        // A trailing slash does not double the separator.
        QCOMPARE(core::listVideoFiles(d + u'/'), expected);
    }

#ifndef Q_OS_WIN
    void linksToFilesCount()
    {
        QTemporaryDir dir;
        const QString d = dir.path();
        touch(d + QLatin1String("/real.mkv"));
        QVERIFY(QFile::link(d + QLatin1String("/real.mkv"), d + QLatin1String("/link.mkv")));
        // The target is never created, so this link dangles and must not be listed.
        QVERIFY(QFile::link(d + QLatin1String("/gone.mkv"), d + QLatin1String("/broken.mkv")));
        QVERIFY(QDir(d).mkpath(QStringLiteral("sub")));
        // The name looks like a video but the link leads to a folder, so it is left out as well.
        QVERIFY(QFile::link(d + QLatin1String("/sub"), d + QLatin1String("/dir.mkv")));
        // A link is listed under its own path, not its target's, so the same file appears twice
        // here.
        const QStringList expected = {d + QLatin1String("/link.mkv"),
                                      d + QLatin1String("/real.mkv")};
        QCOMPARE(core::listVideoFiles(d), expected);
    }
#endif

    void unlistableFolder_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing") << QStringLiteral("no-such-folder");
        // The path exists, and even has a video extension, but it cannot be listed as a folder.
        QTest::newRow("a file, not a folder") << QStringLiteral("file.mkv");
    }
    void unlistableFolder()
    {
        QFETCH(QString, relative);
        QTemporaryDir dir;
        touch(dir.path() + QLatin1String("/file.mkv"));
        // Starts true so that the final check proves the failed listing cleared it.
        bool ok = true;
        QVERIFY(core::listVideoFiles(dir.path() + u'/' + relative, &ok).isEmpty());
        QVERIFY(!ok);
    }

    // An empty list comes back both here and for an unlistable folder; the flag is what tells the
    // two apart.
    void emptyFolderIsListable()
    {
        QTemporaryDir dir;
        bool ok = false;
        QVERIFY(core::listVideoFiles(dir.path(), &ok).isEmpty());
        QVERIFY(ok);
    }

#ifndef Q_OS_WIN
    // Linux names are bytes; one that is not UTF-8 must be listed and still open.
    void nonUtf8NamesRoundTrip()
    {
        // Declared before the cleanup guard and so destroyed after it: the guard removes the odd
        // names first, then the directory itself can go. Within the guard, the inner file must go
        // before its folder, since rmdir needs an empty one.
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray raw = folder + "/caf\xe9 \xff.mkv"; // Latin-1 bytes
        const QByteArray oddFolder = folder + "/d\xfe";
        const QByteArray inner = oddFolder + "/a.mkv";
        // Qt cannot see these names, so QTemporaryDir cannot remove them.
        const auto cleanup = qScopeGuard([&] {
            ::unlink(raw.constData());
            ::unlink(inner.constData());
            ::rmdir(oddFolder.constData());
        });
        // Created through the system call because the exact bytes must reach the disk, without a
        // conversion from QString.
        const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "x", 1), ssize_t(1));
        ::close(fd);
        // A properly encoded neighbour shows that both kinds of name can stand in one listing; it
        // is expected first.
        touch(dir.path() + QStringLiteral("/caf\u00e9 1.mkv"));

        const QStringList listed = core::listVideoFiles(dir.path());
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(0), dir.path() + QStringLiteral("/caf\u00e9 1.mkv"));
        const QString odd = listed.at(1);
        QCOMPARE(core::encodeNativeName(odd), raw);
        QVERIFY(core::isExistingFile(odd));
        // Opening by the re-encoded bytes proves that the listed path still reaches the file,
        // beyond merely comparing equal.
        const int again = ::open(core::encodeNativeName(odd).constData(), O_RDONLY);
        QVERIFY(again >= 0);
        ::close(again);

        // A folder whose own name is not UTF-8 lists too.
        QCOMPARE(::mkdir(oddFolder.constData(), 0700), 0);
        ::close(::open(inner.constData(), O_CREAT | O_WRONLY, 0600));
        // The folder goes in as decoded text, so the listing has to turn it back into the original
        // bytes to find it, then carry them into the path of the child.
        const QStringList nested = core::listVideoFiles(core::decodeNativeName(oddFolder));
        QCOMPARE(nested.size(), 1);
        QCOMPARE(core::encodeNativeName(nested.at(0)), inner);
    }
#endif

    void nativeNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii") << QByteArray("/v/a.mkv") << true;
        QTest::newRow("two-byte") << QByteArray("caf\xc3\xa9") << true;
        QTest::newRow("four-byte") << QByteArray("\xf0\x9f\x8e\xac.mkv") << true;
        // These bytes are the correct encoding of U+FFFD, so the character is legitimate here.
        // This is why the test slot forbids it for invalid rows only.
        QTest::newRow("replacement character itself") << QByteArray("a\xef\xbf\xbd") << true;
        QTest::newRow("latin-1 byte") << QByteArray("caf\xe9") << false;
        QTest::newRow("stray continuation") << QByteArray("\x80\xbf") << false;
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
        // The bytes spell U+D800, a surrogate, which UTF-8 does not allow.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        // E2 82 starts a three-byte sequence whose last byte is absent.
        QTest::newRow("cut short") << QByteArray("a\xe2\x82") << false;
        // All three bytes must come back as they were, not merge into one escaped byte.
        QTest::newRow("escape-looking text")
            << QByteArray("\xed\xb3\xbf") << false; // would be U+DCFF
    }
    void nativeNames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        const QString decoded = core::decodeNativeName(bytes);
        // Holds for every row, valid or not: decoding loses nothing. Valid names must also match
        // Qt's own UTF-8 decoding, while invalid ones must avoid the replacement character, which
        // would erase the original byte.
        QCOMPARE(core::encodeNativeName(decoded), bytes);
        if (valid)
            QCOMPARE(decoded, QString::fromUtf8(bytes));
        else
            QVERIFY(!decoded.contains(QChar::ReplacementCharacter));
    }
};

QTEST_GUILESS_MAIN(VideoFilesTest)
#include "tst_video_files.moc"
