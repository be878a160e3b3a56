// Opening media, the folder playlist and the end of a file, against the real engine.
#include "l10n/string_table.h"
#include "platform/platform.h"
#include "screen_test_set.h"
#include "screens/player_screen_state.h"
#include "services/engine_worker.h"
#include "services/media_files.h"
#include "services/player_service.h"
#include "services/preference_store.h"
#include "services/prefs_service.h"
#include "services/thumb_cache.h"
#include "stall_watch.h"
#include "test_media.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {
// Drives a real PlayerScreenState and engine, with the dialogs, window and preferences folder
// replaced, and checks what opening, dropping and finishing media do to the screen. Each test
// builds its own Screen, copies generated clips into its temporary folder, stores resume points
// through PrefsService where it needs them, and only then opens a file. The opens are coroutines,
// but positions and play state arrive from the engine later, so most checks on them poll with a
// timeout. The engine side counts in microseconds, the stored progress in milliseconds.
constexpr qint64 kSecond = 1000000;

// Answers at once with whatever the test last put in file or folder. Both start empty, and an
// empty answer is how a cancelled picker looks to the screen.
class AnsweringDialogs final : public FileDialogs
{
public:
    // Copies: GCC 12 moves from a member named in co_return.
    QCoro::Task<QString> openFile(QString, QStringList) override { co_return QString(file); }
    QCoro::Task<QString> chooseFolder(QString) override { co_return QString(folder); }
    QString file;
    QString folder;
};

// One screen with its stored preferences and media folder. The state points at the dialogs and the
// doubles in the set, so it is declared after them and goes before them.
struct Screen
{
    Screen()
    {
        // Comes before the state is made, so that what initState reads and every later save stay
        // in this test's folder.
        PreferenceStore::setLocationForTesting(config.path());
        // Thumbnails of the files these tests leave go to a folder of their own.
        qputenv("LOCALAPPDATA", config.path().toUtf8());
        ScreenDependencies dependencies = set.dependencies();
        // Takes the place of the dialogs the set supplies. The pointer leads to a member of this
        // object, which must therefore stay where it is while the state lives.
        dependencies.dialogs = &dialogs;
        state = std::make_unique<PlayerScreenState>(dependencies);
        state->initState();
    }
    ~Screen()
    {
        // The state closes while the store still points at the temporary folder, because closing
        // can save a last resume position.
        state.reset();
        PreferenceStore::setLocationForTesting({});
    }

    // A folder of videos made from the generated clips.
    QString addFile(const QString &name, const QString &from = u"clip.mkv"_s)
    {
        const QString path = folder.filePath(name);
        // QFile::copy does not overwrite, so a name can be used once per Screen. Copies let each
        // test decide exactly what the folder playlist will find beside the opened file.
        QFile::copy(testMedia(from), path);
        return path;
    }

    QStringList toasts(const QSignalSpy &spy) const
    {
        QStringList texts;
        // The signal carries the text first and a flag second, false for a failure. Only the text
        // is kept here; tests that care about the flag read it from the spy.
        for (const QList<QVariant> &args : spy)
            texts.append(args.at(0).toString());
        return texts;
    }

    QTemporaryDir config;
    QTemporaryDir folder;
    ScreenTestSet set;
    // Refers into the set, so it has to be declared after it.
    WindowDouble &window = set.platform.window;
    AnsweringDialogs dialogs;
    std::unique_ptr<PlayerScreenState> state;
};

// Expected toasts are looked up by key, so a change of wording in the string table does not break
// the tests.
QString en(const char16_t *key)
{
    return l10n::lookup(u"en", QStringView(key));
}
} // namespace

class TestScreenOpening : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resumesAndToastsOnlyAboveFiveSeconds_data()
    {
        QTest::addColumn<qint64>("savedMs");
        QTest::addColumn<bool>("toast");
        QTest::newRow("0:04") << 4000LL << false;
        QTest::newRow("0:07") << 7000LL << true;
    }
    // Both rows must resume; only the toast depends on the limit. A saved 4000 ms has to give a
    // position from 4000000 up to, but not including, 7000000 µs without a toast, and 7000 ms one
    // from 7 s to 10 s with it.
    void resumesAndToastsOnlyAboveFiveSeconds()
    {
        QFETCH(qint64, savedMs);
        QFETCH(bool, toast);
        Screen s;
        const QString film = s.addFile(u"film.mkv"_s, u"long.mkv"_s);
        PrefsService::setProgress(film, savedMs, 120000);
        // Attached before the open, since the toast comes while the open runs and is checked as
        // soon as it ends.
        QSignalSpy toasts(s.state.get(), &PlayerScreenState::toastRequested);
        QCoro::waitFor(s.state->openFileAsync(film));
        QCOMPARE(s.toasts(toasts).contains(en(u"resumed")), toast);
        QTRY_VERIFY_WITH_TIMEOUT(s.state->positionUs() >= savedMs * 1000, 20000);
        QVERIFY(s.state->positionUs() < (savedMs + 3000) * 1000);
        QCOMPARE(s.window.title, u"film.mkv \u2014 Veltrix Player"_s);
        QCOMPARE(s.state->title(), u"film.mkv"_s);
        QCOMPARE(s.state->preferences()->recentFiles().first(), film);
    }

    // Natural order ignores case and compares runs of digits as numbers, so Ep10 comes after ep2.
    // A plain comparison by character code would give Ep10, Ep1b, ep1, ep2 instead.
    void playlistIsTheFolderInNaturalOrder()
    {
        Screen s;
        for (const QString &name : {u"Ep10.mkv"_s, u"ep2.MP4"_s, u"ep1.avi"_s, u"Ep1b.mkv"_s})
            s.addFile(name);
        QFile notes(s.folder.filePath(u"notes.txt"_s));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        QCoro::waitFor(s.state->openFileAsync(s.folder.filePath(u"ep2.MP4"_s)));
        QStringList names;
        for (const QString &p : s.state->playlist()->paths())
            names.append(p.section(u'/', -1));
        QCOMPARE(names, (QStringList{u"ep1.avi"_s, u"Ep1b.mkv"_s, u"ep2.MP4"_s, u"Ep10.mkv"_s}));
        // The index counts from zero: ep2.MP4 is third of four, with a neighbour on each side.
        QCOMPARE(s.state->playlist()->index(), 2);
        QVERIFY(s.state->playlist()->hasNext() && s.state->playlist()->hasPrev());

        // A file whose extension is not a video's still plays; it just has no place in the list.
        const QString other = s.addFile(u"odd.bin"_s);
        QCoro::waitFor(s.state->openFileAsync(other));
        QCOMPARE(s.state->playlist()->index(), -1);
        QCOMPARE(s.state->playlist()->paths().size(), 4);
        QTRY_VERIFY_WITH_TIMEOUT(s.state->positionUs() > 0, 20000);
    }

    void theEndClearsTheResumeAndOffersReplayOnTheLastEntry()
    {
        Screen s;
        const QString last = s.addFile(u"only.mkv"_s);
        QCoro::waitFor(s.state->openFileAsync(last));
        // Written after the open, so it cannot move this playback. It is the progress that
        // reaching the end has to erase.
        PrefsService::setProgress(last, 5000, 30000);
        // The clip lasts about 10 s, so this leaves roughly one second to play before the end.
        QCoro::waitFor(s.state->service()->seekTo(9 * kSecond));
        QTRY_VERIFY_WITH_TIMEOUT(s.state->ended(), 30000);
        QVERIFY(!s.state->playing());
        QCOMPARE(PrefsService::getResume(last), 0);
        QCOMPARE(s.window.title, u"only.mkv \u2014 Veltrix Player"_s);

        // Replay drops the ended state within the call itself, while the playing state and the new
        // position follow from the engine.
        s.state->_replay();
        QVERIFY(!s.state->ended());
        // Both bounds are polled together with the play state, because the old position near 10 s
        // may still be there when playback starts again.
        QTRY_VERIFY_WITH_TIMEOUT(s.state->playing() && s.state->positionUs() > 0 &&
                                     s.state->positionUs() < 3 * kSecond,
                                 20000);

        // Watched to the end, it opens again at the start.
        QCoro::waitFor(s.state->openFileAsync(last));
        // Waits for a first real position; without it the check below would pass on a zero from
        // before playback.
        QTRY_VERIFY_WITH_TIMEOUT(s.state->positionUs() > 0, 20000);
        QVERIFY(s.state->positionUs() < 3 * kSecond);
    }

    void repeatRestartsTheFile()
    {
        Screen s;
        const QString file = s.addFile(u"loop.mkv"_s);
        QCoro::waitFor(s.state->openFileAsync(file));
        s.state->_toggleLoop();
        QVERIFY(s.state->loop());
        QCoro::waitFor(s.state->service()->seekTo(9 * kSecond));
        QTRY_VERIFY_WITH_TIMEOUT(s.state->positionUs() > 0 && s.state->positionUs() < 2 * kSecond,
                                 30000);
        // A restart by repeat does not count as an end, so the screen must not be left offering a
        // replay.
        QVERIFY(!s.state->ended());
        QVERIFY(s.state->playing());
    }

    // Nothing here asks for the next entry: the end of a1.mkv alone moves the playlist on. The
    // saved 40000 ms belong to a2.mkv and must be applied to it as 40 s, just as when it is opened
    // directly.
    void theNextEntryOpensAtItsOwnPosition()
    {
        Screen s;
        const QString first = s.addFile(u"a1.mkv"_s);
        const QString second = s.addFile(u"a2.mkv"_s, u"long.mkv"_s);
        PrefsService::setProgress(second, 40000, 120000);
        QCoro::waitFor(s.state->openFileAsync(first));
        QCoro::waitFor(s.state->service()->seekTo(9 * kSecond));
        QTRY_COMPARE_WITH_TIMEOUT(s.state->currentPath(), second, 30000);
        // Polled apart from the path, since the seek to the saved position can land after the
        // screen already names the new file.
        QTRY_VERIFY_WITH_TIMEOUT(s.state->positionUs() >= 40 * kSecond, 30000);
        QVERIFY(s.state->playing());
        QTRY_COMPARE_WITH_TIMEOUT(s.state->playlist()->index(), 1, 20000);
    }

    void aMissingFileLeavesTheRecentListWithAToast()
    {
        Screen s;
        const QString gone = s.folder.filePath(u"gone.mkv"_s);
        // The path is listed as recent although no file was ever made there, as after a deletion
        // outside the player.
        PrefsService::addRecent(gone);
        QSignalSpy toasts(s.state.get(), &PlayerScreenState::toastRequested);
        QCoro::waitFor(s.state->openFileAsync(gone));
        QCOMPARE(s.toasts(toasts), QStringList{en(u"errFile")});
        QCOMPARE(toasts.first().at(1).toBool(), false);
        // Both lists have to lose the entry: the stored one, and the one the screen holds for
        // display.
        QVERIFY(!PrefsService::getRecent().contains(gone));
        QVERIFY(!s.state->preferences()->recentFiles().contains(gone));
        QVERIFY(!s.state->hasMedia());
    }

    void folders()
    {
        Screen s;
        QSignalSpy toasts(s.state.get(), &PlayerScreenState::toastRequested);
        // A folder without videos.
        QFile notes(s.folder.filePath(u"notes.txt"_s));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        s.dialogs.folder = s.folder.path();
        QCoro::waitFor(s.state->openFolderAsync());
        QCOMPARE(s.toasts(toasts), QStringList{en(u"errFile")});

        // A cancelled picker does nothing; a folder with videos opens its first one.
        s.dialogs.folder.clear();
        QCoro::waitFor(s.state->openFolderAsync());
        // Still the one toast from the folder without videos: cancelling is not reported as a
        // failure.
        QCOMPARE(toasts.size(), 1);
        s.addFile(u"b2.mkv"_s);
        // Made after b2.mkv, so opening it first shows that the order comes from the names and not
        // from when the files appeared.
        const QString first = s.addFile(u"b1.mkv"_s);
        s.dialogs.folder = s.folder.path();
        QCoro::waitFor(s.state->openFolderAsync());
        QTRY_COMPARE_WITH_TIMEOUT(s.state->currentPath(), first, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(s.state->hasMedia(), 20000);
        QCOMPARE(s.state->playlist()->index(), 0);
    }

    void theFileDialogOpensTheChosenFile()
    {
        Screen s;
        s.dialogs.file = s.addFile(u"picked.mkv"_s);
        QCoro::waitFor(s.state->openFileAsync());
        QCOMPARE(s.state->currentPath(), s.dialogs.file);
        // An empty answer is a cancel, and the file already open has to stay the current one.
        s.dialogs.file.clear();
        QCoro::waitFor(s.state->openFileAsync());
        QCOMPARE(s.state->currentPath(), s.folder.filePath(u"picked.mkv"_s));
    }

    // A video saved under a bare name that reads like an extension is passed over; the first
    // real video of the drop, in any letter case, opens.
    void aDropOpensTheFirstFileWithAVideoExtension()
    {
        Screen s;
        // The name has no dot and so no extension. It comes first in the drop, which makes a wrong
        // match visible at once.
        const QString bare = s.addFile(u"mkv"_s);
        const QString camera = s.addFile(u"CLIP.MP4"_s);
        // Gives back no task to wait for, so the result is polled.
        s.state->openDropped({QUrl::fromLocalFile(bare), QUrl::fromLocalFile(camera)});
        QTRY_COMPARE_WITH_TIMEOUT(s.state->currentPath(), camera, 10000);
    }

    // The engine runs on with the file being left until it takes the stop: here its command
    // worker is kept busy at the worst moment, once the picture of the file being left is
    // saved and the open is about to begin, while that file plays far from the start.
    void noPositionOfTheLastFileReachesTheNext()
    {
        Screen s;
        const QString left = s.addFile(u"left.mkv"_s, u"long.mkv"_s);
        const QString next = s.addFile(u"next.mkv"_s);
        PlayerScreenState *st = s.state.get();
        QList<qint64> positions;
        QList<qint64> durations;
        // The context of both connections. Declared after the two lists, it is destroyed before
        // them and cuts the connections, so a signal sent while the screen closes cannot reach
        // lists that are gone.
        QObject watching;
        connect(st, &PlayerScreenState::positionChanged, &watching, [&] {
            // Only reports made once the screen names the new file count: a position of the old
            // file arriving then would be shown, and could be saved, as the new one's.
            if (st->currentPath() == next)
                positions.append(st->positionUs());
        });
        connect(st, &PlayerScreenState::durationChanged, &watching, [&] {
            if (st->currentPath() == next)
                durations.append(st->durationUs());
        });
        // The outcome hangs on timing between threads, so the same switch is repeated.
        for (int round = 0; round < 8; ++round) {
            PrefsService::setProgress(left, 60000, 120000);
            QCoro::waitFor(st->openFileAsync(left));
            // Far from the start whatever the resume did (its own tests are above): the file
            // being left must have positions the next one could never report.
            QTRY_VERIFY_WITH_TIMEOUT(st->playing() && st->durationUs() > 0, 20000);
            // The target is 61 s because the wait below wants strictly more than 60 s.
            if (st->positionUs() < 60 * kSecond)
                QCoro::waitFor(st->service()->seekTo(61 * kSecond));
            QTRY_VERIFY_WITH_TIMEOUT(st->playing() && st->positionUs() > 60 * kSecond, 20000);
            // Its picture is up (the position can come first on a loaded machine): leaving it
            // now saves its thumbnail.
            QTRY_COMPARE_WITH_TIMEOUT(st->service()->shownFile(), left, 20000);
            positions.clear();
            durations.clear();
            int held = 0;
            // Lives for one round and is destroyed before held. The cache's event source outlasts
            // the round, and its connection must not go on to touch a counter that is gone.
            QObject holding;
            connect(ThumbCache::events(), &ThumbCacheEvents::saved, &holding,
                    [&held, left](const QString &path) {
                        // Every save of this picture is counted, but only the first blocks the
                        // command worker, for 200 ms.
                        if (path == left && held++ == 0)
                            EngineWorker::run([] { QThread::msleep(200); });
                    });
            QCoro::waitFor(st->openFileAsync(next));
            // Shows that the worker really was held in this round. With no save there would be no
            // delay, and the checks below would prove nothing.
            QCOMPARE(held, 1);
            QTRY_VERIFY_WITH_TIMEOUT(st->playing() && st->positionUs() > kSecond / 2, 20000);
            // The new clip lasts about 10 s, so 11 s leaves some room, while the file being left
            // reports more than 60 s and a far greater length.
            for (qint64 us : std::as_const(positions))
                QVERIFY2(us < 11 * kSecond,
                         qPrintable(u"round %1: position %2 s of the file left"_s.arg(round).arg(
                             double(us) / kSecond)));
            for (qint64 us : std::as_const(durations))
                QVERIFY2(us < 11 * kSecond,
                         qPrintable(u"round %1: length %2 s of the file left"_s.arg(round).arg(
                             double(us) / kSecond)));
            // An old position saved under the new path would turn up here as 60000 or more.
            QCOMPARE(PrefsService::getResume(next), 0);
        }
    }

    // Two opens close together: the first waits for its file's length before it seeks to its
    // saved position, and the second file's length must not end that wait.
    void onlyTheLatestOpenSeeks()
    {
        Screen s;
        const QString first = s.addFile(u"first.mkv"_s, u"long.mkv"_s);
        const QString second = s.addFile(u"second.mkv"_s, u"long.mkv"_s);
        PlayerScreenState *st = s.state.get();
        // The gaps let the second open arrive at different stages of the first. Even a wait of 0
        // ms gives the event loop a turn.
        const QList<int> delaysMs = {0, 0, 1, 2, 5, 10, 20, 40, 80, 0, 3, 15};
        for (int round = 0; round < delaysMs.size(); ++round) {
            // Only the first file has a saved position, so a jump to 60 s in the second can come
            // from nowhere but the first open's late seek.
            PrefsService::setProgress(first, 60000, 120000);
            PrefsService::clearResume(second);
            // Started but not awaited: it runs up to its first wait and goes on while events are
            // handled.
            auto firstOpen = st->openFileAsync(first);
            QTest::qWait(delaysMs.at(round));
            QCoro::waitFor(st->openFileAsync(second));
            QCoro::waitFor(std::move(firstOpen));
            QCOMPARE(st->currentPath(), second);
            QTRY_VERIFY_WITH_TIMEOUT(st->playing() && st->positionUs() > kSecond / 2, 20000);
            // Long enough for a late seek to land.
            QTest::qWait(300);
            // After about a second of play the position is far below 20 s, and a stray seek would
            // put it at 60 s.
            QVERIFY2(st->positionUs() < 20 * kSecond,
                     qPrintable(u"round %1: the second file was sought to %2 s"_s.arg(round).arg(
                         double(st->positionUs()) / kSecond)));
            QCOMPARE(st->title(), u"second.mkv"_s);
        }
    }

    // A folder that takes long to answer (a network share, a folder of a million entries):
    // the window goes on while the file is checked and its folder listed, and the playlist
    // appears when the listing ends.
    void aSlowFolderNeverHoldsTheWindow()
    {
        Screen s;
        const QString file = s.addFile(u"ep2.mkv"_s);
        s.addFile(u"ep1.mkv"_s);
        s.addFile(u"ep3.mkv"_s);
        // Atomic because the listing writes it from another thread, which it must run on if the
        // window is to go on meanwhile.
        std::atomic<qint64> listedAtMs = -1;
        QElapsedTimer clock;
        // Begins as the system disk and has two of its functions wrapped with a delay. The
        // wrappers hold their own copy of the real one to do the actual work.
        MediaFiles::Disk slow = MediaFiles::systemDisk();
        const MediaFiles::Disk real = MediaFiles::systemDisk();
        slow.exists = [real](const QString &path) {
            QThread::msleep(400);
            return real.exists(path);
        };
        slow.listVideoFiles = [real, &listedAtMs, &clock](const QString &folder, bool *ok) {
            QThread::msleep(1500);
            QStringList files = real.listVideoFiles(folder, ok);
            listedAtMs = clock.elapsed();
            return files;
        };
        MediaFiles::setDiskForTesting(slow);
        PlayerScreenState *st = s.state.get();
        qint64 shownAtMs = -1;
        QObject watching;
        connect(st->playlist()->model(), &PlaylistModel::modelReset, &watching, [&] {
            // Keeps the time of the first reset that leaves all three files in the list; resets
            // with any other content are passed over.
            if (shownAtMs < 0 && st->playlist()->paths().size() == 3)
                shownAtMs = clock.elapsed();
        });

        StallWatch watch;
        // Begins before the open, so time spent in the opening call itself is measured too.
        watch.begin();
        clock.start();
        auto opening = st->openFileAsync(file);
        QTest::qWait(1000);
        // The listing alone takes 1500 ms, so one second after the start the playlist must still
        // be empty.
        QVERIFY(st->playlist()->paths().isEmpty());
        QCoro::waitFor(std::move(opening));
        watch.finish();
        // The replacement is shared by the whole program, so the real disk goes back before the
        // next test.
        MediaFiles::setDiskForTesting(std::nullopt);

        QVERIFY2(watch.longestMs() < kStallLimitMs,
                 qPrintable(u"the window stopped for %1 ms"_s.arg(watch.longestMs())));
        QCOMPARE(st->playlist()->index(), 1);
        QCOMPARE(st->title(), u"ep2.mkv"_s);
        // Both times start at -1 for not yet happened. The list may appear at the moment the
        // listing ends or later, but not before.
        QVERIFY(listedAtMs >= 0 && shownAtMs >= listedAtMs);
    }

    void clearingRecentAndChangingLanguage()
    {
        Screen s;
        PrefsService::addRecent(u"/a.mkv"_s);
        QCoro::waitFor(s.state->clearRecentAsync());
        QVERIFY(s.state->preferences()->recentFiles().isEmpty());
        QVERIFY(PrefsService::getRecent().isEmpty());
        QSignalSpy asked(s.state.get(), &PlayerScreenState::languageRequested);
        // The screen stores the choice itself and asks for the change by a signal; applying the
        // language is left to whoever listens.
        s.state->_changeLanguage(u"ar"_s);
        QCOMPARE(PrefsService::getLanguage(), u"ar"_s);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first().toString(), u"ar"_s);
    }
};

// A core application is enough: its event loop drives the coroutines and timed waits, and the
// window is a double.
QTEST_GUILESS_MAIN(TestScreenOpening)
#include "tst_screen_opening.moc"
