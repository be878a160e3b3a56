// Screenshots and thumbnails of the player screen against the real engine without a window:
// every picture comes from the engine's own frame grab.
#include "scratch_mount.h"
#include "screen_test_set.h"
#include "screens/capture_controller.h"
#include "screens/player_screen_state.h"
#include "services/file_writer.h"
#include "services/preference_store.h"
#include "services/thumb_cache.h"
#include "test_media.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Expected file names depend on this fixed time. init() gives it to the screen as its current
// time, so every picture name ends in "_2024-05-01-09-04-07".
const QDateTime kShotTime(QDate(2024, 5, 1), QTime(9, 4, 7));

// Hidden and system entries count too, so a leftover temporary file with a dot name would break
// the exact comparisons below. A folder that does not exist gives an empty list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// The temporary folder lasts for the whole run, while the screen and its toast spy are rebuilt for
// each test. Pictures therefore stay on disk between tests, and each test or data row shoots into
// a folder of its own.
class TestScreenCapture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("LOCALAPPDATA", m_tmp.filePath(u"local"_s).toUtf8());
        qputenv("USERPROFILE", m_tmp.filePath(u"profile"_s).toUtf8());
        PreferenceStore::setLocationForTesting(m_tmp.filePath(u"prefs"_s));
        QVERIFY(QDir().mkpath(m_tmp.filePath(u"media"_s)));
        // Both names are copies of one clip. "a.b.mkv" has a dot inside its base name, which tells
        // cutting the last suffix from cutting at the first dot.
        for (const QString &name : {u"Holiday Trip.mkv"_s, u"a.b.mkv"_s})
            QVERIFY(QFile::copy(testMedia(u"clip.mkv"_s), media(name)));

        // The default folder without a profile is looked up here, before the first engine
        // starts: the engines' threads read the environment, which must not change under them.
        const QByteArray profile = qgetenv("USERPROFILE");
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qunsetenv("USERPROFILE");
        // HOME and the config folder both move into the temporary folder, because the desktop's
        // Pictures folder may be set in a file below the config folder. The user's real setting
        // must not reach the result.
        qputenv("HOME", m_tmp.filePath(u"home"_s).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_tmp.filePath(u"home/.config"_s).toUtf8());
        m_withoutProfile = CaptureController::_defaultShotDir();
        qputenv("USERPROFILE", profile);
        qputenv("HOME", home);
        // An empty value is what qgetenv() returned if the variable was not set, so it is removed
        // again instead of being left behind as an empty one.
        if (config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config);
    }

    void init()
    {
        m_set = std::make_unique<ScreenTestSet>();
        m_set->now = kShotTime;
        m_state = std::make_unique<PlayerScreenState>(m_set->dependencies());
        m_state->initState();
        // The spy is attached after initState(), so messages from the start-up are not counted.
        m_toasts = std::make_unique<QSignalSpy>(m_state.get(), &PlayerScreenState::toastRequested);
    }

    // The spy goes before the screen it watches, and the wait for the writer comes last, when the
    // screen can hand it no more work. m_set stays until the next init() replaces it, so it
    // outlives the screen built from its dependencies.
    void cleanup()
    {
        m_toasts.reset();
        m_state.reset();
        FileWriter::waitForIdle();
    }

    void screenshotWithoutVideoSaysSo()
    {
        // This folder is named but never made. A shot refused for want of a video must not create
        // it either.
        preferences()->setScreenshotDir(m_tmp.filePath(u"never"_s));
        QCoro::waitFor(capture()->takeScreenshotAsync());
        expectToast(u"ssNoVideo"_s, false);
        QVERIFY(!QFileInfo::exists(capture()->shotDir()));
    }

    void screenshotIsNamedAfterTheVideoAndTheTime_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("keepTitle");
        QTest::addColumn<QString>("expected");
        QTest::newRow("title") << u"Holiday Trip.mkv"_s << true
                               << u"Holiday Trip_2024-05-01-09-04-07.png"_s;
        QTest::newRow("several dots") << u"a.b.mkv"_s << true << u"a.b_2024-05-01-09-04-07.png"_s;
        // With an empty title the word "frame" takes the place of the name, and the time suffix
        // stays the same.
        QTest::newRow("no title") << u"a.b.mkv"_s << false << u"frame_2024-05-01-09-04-07.png"_s;
    }

    void screenshotIsNamedAfterTheVideoAndTheTime()
    {
        QFETCH(QString, file);
        QFETCH(bool, keepTitle);
        QFETCH(QString, expected);
        openPlaying(media(file));
        if (!keepTitle)
            m_state->setTitleForTesting(QString());
        // The row's tag is part of the path, for example "named/several dots", so the folder holds
        // the picture of this row alone.
        const QString folder =
            m_tmp.filePath(u"named/"_s + QString::fromUtf8(QTest::currentDataTag()));
        preferences()->setScreenshotDir(folder);

        QCoro::waitFor(capture()->takeScreenshotAsync());
        expectToast(u"ssSaved"_s, true);
        QCOMPARE(filesIn(folder), QStringList{expected});
        // The engine's frame at its own size: the clip is 1280 x 720.
        const QImage image(QDir(folder).filePath(expected), "PNG");
        QCOMPARE(image.size(), QSize(1280, 720));
    }

    void screenshotFolderIsCreatedAgain()
    {
        openPlaying(media(u"Holiday Trip.mkv"_s));
        const QString root = m_tmp.filePath(u"gone"_s);
        // Two levels are missing here, "gone/deep" and "er" below it, so making just the last one
        // would not be enough.
        preferences()->setScreenshotDir(QDir(root).filePath(u"deep/er"_s));
        const QString file =
            QDir(capture()->shotDir()).filePath(u"Holiday Trip_2024-05-01-09-04-07.png"_s);

        QCoro::waitFor(capture()->takeScreenshotAsync());
        expectToast(u"ssSaved"_s, true);
        QVERIFY(QFileInfo::exists(file));

        // The folder vanishes between two shots of the same screen. It must be made for each shot,
        // not once when the preference is set or at the first picture.
        QVERIFY(QDir(root).removeRecursively());
        QCoro::waitFor(capture()->takeScreenshotAsync());
        expectToast(u"ssSaved"_s, true);
        // A second shot in the same second replaces the first.
        QCoro::waitFor(capture()->takeScreenshotAsync());
        expectToast(u"ssSaved"_s, true);
        QCOMPARE(filesIn(capture()->shotDir()), QStringList{QFileInfo(file).fileName()});
    }

    void emptyFolderMeansTheDefaultOne()
    {
        openPlaying(media(u"a.b.mkv"_s));
        preferences()->setScreenshotDir(QString());
        QCoro::waitFor(capture()->takeScreenshotAsync());
        expectToast(u"ssSaved"_s, true);
        // The profile set in initTestCase() decides the path here. The next test covers the lookup
        // without one.
        QCOMPARE(CaptureController::_defaultShotDir(),
                 m_tmp.filePath(u"profile/Pictures/Veltrix Player"_s));
        QCOMPARE(filesIn(CaptureController::_defaultShotDir()),
                 QStringList{u"a.b_2024-05-01-09-04-07.png"_s});
    }

    void defaultFolderWithoutAProfile()
    {
        // The desktop's Pictures folder, not the current folder.
        QCOMPARE(m_withoutProfile, m_tmp.filePath(u"home/Pictures/Veltrix Player"_s));
    }

    void unwritableFolderFailsAndWritesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("below a regular file") << u"file"_s;
        QTest::newRow("immutable folder") << u"immutable"_s;
        QTest::newRow("read-only file system") << u"mount"_s;
        QTest::newRow("full disk") << u"full"_s;
    }

    // Each row prepares a folder that refuses the picture in its own way, then expects the same
    // failure toast and no file. Rows that need a mount or the immutable attribute are skipped
    // where the system does not grant it.
    void unwritableFolderFailsAndWritesNothing()
    {
        QFETCH(QString, kind);
        const QString root = m_tmp.filePath(u"locked-"_s + kind);
        QString folder;
        // Declared outside the branch, so that the object behind the mount lives until the last
        // check on the folder.
        std::unique_ptr<ScratchMount> mount;
        if (kind == u"mount" || kind == u"full") {
            mount = std::make_unique<ScratchMount>(root);
            if (!mount->ok())
                QSKIP("cannot mount a file system of the test's own here");
            folder = QDir(root).filePath(u"shots"_s);
            // The folder has to exist before the file system turns read-only or full, since it
            // could not be made afterwards.
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(kind == u"mount" ? mount->setReadOnly(true) : mount->fill());
        } else if (kind == u"file") {
            // A regular file now stands where the parent folder should be, so no path below it can
            // be created.
            QFile blocker(root);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            folder = QDir(root).filePath(u"shots"_s);
        } else {
            QVERIFY(QDir().mkpath(root));
            // Even the superuser cannot write into an immutable folder.
            if (QProcess::execute(u"chattr"_s, {u"+i"_s, root}) != 0)
                QSKIP("the file system here has no immutable attribute");
            folder = root;
        }
        openPlaying(media(u"Holiday Trip.mkv"_s));
        preferences()->setScreenshotDir(folder);
        QCoro::waitFor(capture()->takeScreenshotAsync());
        // The attribute comes off before the first check on the result. Otherwise the temporary
        // folder could not be removed at the end of the run.
        if (kind == u"immutable")
            QProcess::execute(u"chattr"_s, {u"-i"_s, root});
        expectToast(u"ssFailed"_s, false);
        // Not even a cut-off picture is left behind.
        QVERIFY(!QFileInfo(folder).isDir() || filesIn(folder).isEmpty());
    }

    void aLinkAtTheNameIsNeverWrittenThrough_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a file") << u"file"_s;
        QTest::newRow("link to nothing yet") << u"dangling"_s;
        QTest::newRow("link to a folder") << u"folder"_s;
    }
    void aLinkAtTheNameIsNeverWrittenThrough()
    {
        QFETCH(QString, kind);
        const QString root = m_tmp.filePath(u"planted-"_s + kind);
        const QString folder = QDir(root).filePath(u"shared"_s);
        const QString outside = QDir(root).filePath(u"outside"_s);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(outside));
        // For "dangling" this path is never created, so the link points at nothing. The "folder"
        // row aims the link at the outside folder itself.
        QString victim = QDir(outside).filePath(u"victim"_s);
        if (kind == u"file") {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("precious");
        } else if (kind == u"folder") {
            victim = outside;
        }
        // The fixed time makes the picture's name known in advance, so the link can be put exactly
        // where the shot will want to write.
        const QString name = QDir(folder).filePath(u"Holiday Trip_2024-05-01-09-04-07.png"_s);
        QVERIFY(QFile::link(victim, name));

        openPlaying(media(u"Holiday Trip.mkv"_s));
        preferences()->setScreenshotDir(folder);
        QCoro::waitFor(capture()->takeScreenshotAsync());
        expectToast(u"ssFailed"_s, false);

        // The link is left as it was, and nothing outside the folder changed.
        QCOMPARE(QFileInfo(name).symLinkTarget(), QFileInfo(victim).absoluteFilePath());
        // Without QDir::System a link whose target does not exist would be left out of the
        // listing.
        const auto everything =
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        QCOMPARE(QDir(folder).entryList(everything), QStringList{QFileInfo(name).fileName()});
        if (kind == u"file") {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), "precious"_ba);
            QCOMPARE(QDir(outside).entryList(everything), QStringList{u"victim"_s});
        } else {
            // In the "dangling" row a file here would mean that the write had created the link's
            // target, and in the "folder" row that the picture had landed inside it.
            QVERIFY(QDir(outside).entryList(everything).isEmpty());
        }
    }

    void closingTheScreenDuringAScreenshotIsQuiet()
    {
        openPlaying(media(u"Holiday Trip.mkv"_s));
        const QString folder = m_tmp.filePath(u"closing"_s);
        preferences()->setScreenshotDir(folder);
        m_toasts->clear();
        // This call starts the shot without waiting for it, so the screen is destroyed while the
        // shot is still under way.
        capture()->_takeScreenshot();
        m_state.reset();
        // A late result gets 1.5 s to show itself. The spy outlives the screen and keeps its
        // count.
        QTest::qWait(1500);
        QCOMPARE(m_toasts->size(), 0);
        QVERIFY(!QFileInfo::exists(folder));
    }

    void thumbnailsOnlyOfAnOpenFile()
    {
        // The test starts without a cache folder, so its mere existence later tells whether a
        // picture was written.
        const QString cache = ThumbCache::_dir();
        QVERIFY(QDir(cache).removeRecursively() || !QFileInfo::exists(cache));
        // Nothing open yet: neither a path nor the drawer gives a picture.
        QCoro::waitFor(capture()->_grabThumb(QString()));
        QCoro::waitFor(capture()->_grabThumb(media(u"a.b.mkv"_s)));
        m_state->_togglePlaylist();
        QTest::qWait(300);
        QVERIFY(!QFileInfo::exists(cache));

        openPlaying(media(u"a.b.mkv"_s));
        // An open file is not enough: with an empty path there is still nothing to store the
        // picture under.
        QCoro::waitFor(capture()->_grabThumb(QString()));
        QVERIFY(!QFileInfo::exists(cache));
        QSignalSpy saved(capture(), &CaptureController::thumbnailSaved);
        QCoro::waitFor(capture()->_grabThumb(media(u"a.b.mkv"_s)));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.at(0).at(0).toString(), media(u"a.b.mkv"_s));
        QCOMPARE(QImage(ThumbCache::fileFor(media(u"a.b.mkv"_s)), "PNG").size(), QSize(1280, 720));
    }

private:
    // This and preferences() go through m_state, so neither may be called once a test has reset
    // the screen.
    CaptureController *capture() const { return m_state->capture(); }
    Preferences *preferences() const { return m_state->preferences(); }
    QString media(const QString &name) const { return m_tmp.filePath(u"media/"_s + name); }

    // Waits until playback has passed 200000 µs, or 0.2 s, so that the engine has a frame to grab.
    // Toasts raised by the opening are then dropped, leaving expectToast() to count only what
    // follows.
    void openPlaying(const QString &path)
    {
        QCoro::waitFor(m_state->openFileAsync(path));
        QVERIFY(m_state->hasMedia());
        QTRY_VERIFY_WITH_TIMEOUT(m_state->positionUs() > 200000, 10000);
        m_toasts->clear();
    }

    // Waits for exactly one toast and takes it out of the spy, so a test can call this after each
    // of several shots. The text is looked up by key through the screen, which keeps the check
    // independent of the language.
    void expectToast(const QString &key, bool success)
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_toasts->size(), 1, 10000);
        const QList<QVariant> toast = m_toasts->takeFirst();
        QCOMPARE(toast.at(0).toString(), m_state->_t(key));
        QCOMPARE(toast.at(1).toBool(), success);
    }

    // Members are destroyed in reverse order: the spy, the screen, the set it depends on and last
    // the folder with their files.
    QTemporaryDir m_tmp;
    QString m_withoutProfile;
    std::unique_ptr<ScreenTestSet> m_set;
    std::unique_ptr<PlayerScreenState> m_state;
    std::unique_ptr<QSignalSpy> m_toasts;
};

QTEST_MAIN(TestScreenCapture)
#include "tst_screen_capture.moc"
