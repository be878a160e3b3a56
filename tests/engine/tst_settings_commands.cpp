// What the settings dialog's controls do to the screen, its stored preferences and the real
// engine (headless), with the folder picker replaced by a double.
#include "app/veltrix_app.h"
#include "root_language.h"
#include "screen_test_set.h"
#include "screens/capture_controller.h"
#include "screens/player_screen_state.h"
#include "services/preference_store.h"
#include "services/prefs_service.h"
#include "test_media.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// Calls the commands behind the settings dialog on a real PlayerScreenState and compares the
// stored preferences, the screen's own values and the engine after each. Before every test init
// makes a fresh preferences folder, app and set of doubles. Values a test wants stored are written
// before the screen is made, because it reads them as it starts. makeScreen waits for that start
// to settle, and the Toasts and Rebuilds recorders are attached afterwards, so they see what the
// command caused and not what the start did.
constexpr qint64 kSecond = 1000000;

// Every toast the screen asked for.
struct Toasts
{
    explicit Toasts(PlayerScreenState &st)
    {
        QObject::connect(&st, &PlayerScreenState::toastRequested,
                         [this](const QString &text, bool) { texts.append(text); });
    }
    QStringList texts;
};

// How many engine rebuilds ran, and whether two ever ran at once.
struct Rebuilds
{
    explicit Rebuilds(PlayerScreenState &st) : screen(st)
    {
        QObject::connect(&st, &PlayerScreenState::reloadingChanged, [this] {
            // Counts a rebuild only when none is open. Two in turn signal true, false, true, false
            // and give 2; two overlapping ones would signal true again while inside is set and
            // give 1, so comparing started with the number of changes also exposes an overlap.
            if (screen.reloading() && !inside) {
                ++started;
                inside = true;
            } else if (!screen.reloading()) {
                inside = false;
            }
        });
    }
    PlayerScreenState &screen;
    int started = 0;
    bool inside = false;
};
} // namespace

class TestSettingsCommands : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that each test gets a new, empty folder.
    std::unique_ptr<QTemporaryDir> m_prefsDir;
    // The profile holding the default screenshot folder, for the whole run: the engines'
    // threads read the environment, so it is set before the first engine starts.
    QTemporaryDir m_profileDir;
    std::unique_ptr<VeltrixApp> m_app;
    std::unique_ptr<ScreenTestSet> m_set;

    // Gives back null when the start does not settle within 10 s, because QVERIFY cannot be used
    // in a function that returns a value. Callers check the result before using it.
    std::unique_ptr<PlayerScreenState> makeScreen()
    {
        auto st = std::make_unique<PlayerScreenState>(m_set->dependencies());
        // Connected before initState, so a stored language read during the start already reaches
        // the app.
        followRootLanguage(*st, *m_app);
        st->initState();
        // The start reads the preferences and may rebuild the engine; let it settle.
        if (!QTest::qWaitFor([&] { return !st->reloading(); }, 10000))
            return nullptr;
        // A little more event time, so that work still queued from the start is done before the
        // recorders are attached.
        QTest::qWait(50);
        return st;
    }

    // Leaves the file playing near the given position. The length is awaited first, so the seek
    // goes to a file the engine has loaded, and the result may be up to a second off either way,
    // since playback runs on.
    void openAt(PlayerScreenState &st, const QString &file, qint64 positionUs)
    {
        QCoro::waitFor(st.openFileAsync(file));
        QVERIFY(st.hasMedia());
        QTRY_VERIFY_WITH_TIMEOUT(st.durationUs() > 0, 10000);
        QCoro::waitFor(st.service()->seekTo(positionUs));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(st.positionUs() - positionUs) < kSecond, 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_profileDir.isValid());
        // The default screenshot folder lies below this profile, so the tests that remove or
        // create it stay inside the temporary one.
        qputenv("USERPROFILE", m_profileDir.path().toUtf8());
    }

    void init()
    {
        m_prefsDir = std::make_unique<QTemporaryDir>();
        // The store is moved before the app and the doubles are made, so nothing built for the
        // test can read another folder.
        PreferenceStore::setLocationForTesting(m_prefsDir->path());
        // Every test starts without the default screenshot folder.
        QVERIFY(QDir(m_profileDir.filePath(u"Pictures"_s)).removeRecursively());
        m_app = std::make_unique<VeltrixApp>(nullptr);
        m_set = std::make_unique<ScreenTestSet>();
    }
    // Undoes init in reverse. A test's screen is a local and is already gone by now, and the store
    // leaves the temporary folder before that is deleted.
    void cleanup()
    {
        m_set.reset();
        m_app.reset();
        PreferenceStore::setLocationForTesting(QString());
        m_prefsDir.reset();
    }

    void openingPassesTheCurrentValues()
    {
        auto st = makeScreen();
        QVERIFY(st);
        QSignalSpy settings(st.get(), &PlayerScreenState::settingsRequested);
        QSignalSpy shortcuts(st.get(), &PlayerScreenState::shortcutsRequested);
        // Nothing stored: the default folder.
        st->_openSettings();
        QCOMPARE(settings.size(), 1);
        QCOMPARE(settings.at(0).at(0).toString(), CaptureController::_defaultShotDir());
        QCOMPARE(settings.at(0).at(1).toBool(), false);
        // An empty stored folder counts as none: the dialog is again given the default and not an
        // empty path.
        st->preferences()->setScreenshotDir(QString());
        st->_openSettings();
        QCOMPARE(settings.at(1).at(0).toString(), CaptureController::_defaultShotDir());
        // Takes effect without a restart, and the folder need not exist for the dialog to show it.
        st->settingsShotDirChanged(u"/data/shots"_s);
        st->_openSettings();
        QCOMPARE(settings.at(2).at(0).toString(), u"/data/shots"_s);
        QVERIFY(shortcuts.isEmpty());
        st->_openShortcuts();
        QCOMPARE(shortcuts.size(), 1);
    }

    void choosingAFolderStoresIt()
    {
        auto st = makeScreen();
        QVERIFY(st);
        Toasts toasts(*st);
        QSignalSpy picked(st.get(), &PlayerScreenState::settingsShotDirPicked);
        DialogsDouble &dialogs = m_set->platform.dialogs;
        const QString folder = m_prefsDir->filePath(u"my shots"_s);
        dialogs.nextFolder = folder;
        QCoro::waitFor(st->settingsBrowseAsync());
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests.at(0).kind, u"folder"_s);
        QCOMPARE(dialogs.requests.at(0).title, u"Save folder"_s);
        // The getter returns an optional, so a folder that was stored can be told from nothing
        // stored at all.
        QCOMPARE(PrefsService::getScreenshotDir(), std::optional<QString>(folder));
        QCOMPARE(st->capture()->shotDir(), folder);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.at(0).at(0).toString(), folder);

        // A cancelled picker changes nothing.
        dialogs.nextFolder.clear();
        QCoro::waitFor(st->settingsBrowseAsync());
        // The picker was shown a second time, yet the stored folder, the one in use and the count
        // of picked signals all stay as they were.
        QCOMPARE(dialogs.requests.size(), 2);
        QCOMPARE(PrefsService::getScreenshotDir(), std::optional<QString>(folder));
        QCOMPARE(st->capture()->shotDir(), folder);
        QCOMPARE(picked.size(), 1);

        // The next screenshot goes into the chosen folder, which is made when missing.
        QCoro::waitFor(st->openFileAsync(testMedia(u"clip.mkv"_s)));
        // A frame exists once playback has moved on.
        QTRY_VERIFY_WITH_TIMEOUT(st->positionUs() > 200000, 10000);
        QCoro::waitFor(st->capture()->takeScreenshotAsync());
        QCOMPARE(toasts.texts.last(), u"Screenshot saved to Pictures"_s);
        // The test never creates this folder, so a match also shows that taking the screenshot
        // made it. The file name begins with that of the clip.
        const QStringList shots = QDir(folder).entryList({u"clip_*.png"_s}, QDir::Files);
        QCOMPARE(shots.size(), 1);
    }

    void showInFolderMakesAndOpensTheFolder()
    {
        auto st = makeScreen();
        QVERIFY(st);
        const QString defaultDir = CaptureController::_defaultShotDir();
        QVERIFY(defaultDir.startsWith(m_profileDir.path()));
        // Makes sure the folder is missing at first, as init leaves it; otherwise the check that
        // it gets made would mean nothing.
        QVERIFY(!QFileInfo::exists(defaultDir));
        st->settingsShowShotDir();
        FileManagerDouble &files = m_set->platform.files;
        // Polled, because the request to the file manager can come after the call returns.
        QTRY_COMPARE(files.requests.size(), 1);
        QCOMPARE(files.requests.at(0).kind, u"folder"_s);
        QCOMPARE(files.requests.at(0).path, defaultDir);
        // Noted by the double for the moment of the request: the folder has to be made before the
        // file manager is asked to open it.
        QVERIFY(files.requests.at(0).existed);

        st->settingsShotDirChanged(m_prefsDir->filePath(u"elsewhere"_s));
        st->settingsShowShotDir();
        QTRY_COMPARE(files.requests.size(), 2);
        QCOMPARE(files.requests.at(1).path, m_prefsDir->filePath(u"elsewhere"_s));
    }

    void hardwareDecodingRebuildsTheEngine()
    {
        auto st = makeScreen();
        QVERIFY(st);
        Toasts toasts(*st);
        Rebuilds rebuilds(*st);
        const QString file = testMedia(u"long.mkv"_s);
        openAt(*st, file, 40 * kSecond);
        // Paused, the position holds still and can be compared after the rebuild, and the pause is
        // itself a state the new engine must take over.
        QCoro::waitFor(st->service()->pause());
        QTRY_VERIFY_WITH_TIMEOUT(!st->playing(), 20000);
        // Turns null if the old service is deleted. A plain pointer could by chance equal a new
        // service placed at the same address, and the comparison below would then be wrong.
        QPointer<PlayerService> before = st->service();

        auto task = st->settingsHwAccelChangedAsync(true);
        // The command runs up to its first wait within the call, so the screen is reloading at
        // once, while the toast has to wait for the finished engine.
        QVERIFY(st->reloading());
        QVERIFY(toasts.texts.isEmpty());
        QCoro::waitFor(task);

        QVERIFY(!st->reloading());
        QCOMPARE(rebuilds.started, 1);
        QVERIFY(PrefsService::getHwAccel());
        QVERIFY(st->hwAccel());
        QVERIFY(st->service() != before.data());
        QVERIFY(st->service()->hwAccel());
        QCOMPARE(st->currentPath(), file);
        // The position comes back by a seek in the new engine, so it is polled and given 2 s
        // either way: 38 to 42 s passes, a start from zero does not.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(st->positionUs() - 40 * kSecond) < 2 * kSecond, 10000);
        QVERIFY(!st->playing());
        QCOMPARE(toasts.texts, QStringList{u"Playback engine reloaded"_s});
    }

    // The switch moved again while the engine is still being rebuilt: each rebuild waits for
    // the one before, and the last choice wins. A file that played goes on where it was.
    void rebuildsNeverOverlap_data()
    {
        QTest::addColumn<QList<bool>>("changes");
        QTest::addColumn<bool>("withFile");
        QTest::newRow("on, off") << QList<bool>{true, false} << false;
        QTest::newRow("on, off while a file plays") << QList<bool>{true, false} << true;
        QTest::newRow("on, off, on while a file plays") << QList<bool>{true, false, true} << true;
    }
    void rebuildsNeverOverlap()
    {
        QFETCH(QList<bool>, changes);
        QFETCH(bool, withFile);
        auto st = makeScreen();
        QVERIFY(st);
        const QString file = testMedia(u"long.mkv"_s);
        if (withFile) {
            openAt(*st, file, 40 * kSecond);
            QTRY_VERIFY_WITH_TIMEOUT(st->playing(), 20000);
        }
        Toasts toasts(*st);
        Rebuilds rebuilds(*st);
        std::vector<QCoro::Task<>> tasks;
        tasks.reserve(changes.size());
        // All commands are started before any is awaited, so the later ones arrive while the first
        // rebuild is running. For on, off, on that means three rebuilds, three toasts and hardware
        // decoding on at the end.
        for (bool on : changes)
            tasks.push_back(st->settingsHwAccelChangedAsync(on));
        for (QCoro::Task<> &task : tasks)
            QCoro::waitFor(task);
        QTRY_VERIFY_WITH_TIMEOUT(!st->reloading(), 10000);
        const bool last = changes.last();
        QCOMPARE(rebuilds.started, changes.size());
        // The stored choice, the screen and the engine must agree; with overlapping rebuilds an
        // earlier choice could finish last in one of them.
        QCOMPARE(PrefsService::getHwAccel(), last);
        QCOMPARE(st->hwAccel(), last);
        QCOMPARE(st->service()->hwAccel(), last);
        QCOMPARE(toasts.texts.size(), changes.size());
        if (!withFile)
            return;
        // A working engine with the file, playing on from about where it was.
        QCOMPARE(st->currentPath(), file);
        QTRY_VERIFY_WITH_TIMEOUT(st->playing() && st->durationUs() > 0, 10000);
        // Playback was near 40 s, so 35 s allows for an inexact seek and still rules out a restart
        // from the beginning.
        QVERIFY2(st->positionUs() > 35 * kSecond, qPrintable(QString::number(st->positionUs())));
        const qint64 before = st->positionUs();
        // The playing flag alone could be set on an engine that stands still; a position that
        // moves on by a second shows it works.
        QTRY_VERIFY_WITH_TIMEOUT(st->positionUs() > before + kSecond, 10000);
    }

    // A file opened while the engine is being rebuilt is the one that plays afterwards.
    void aFileOpenedDuringARebuildWins()
    {
        auto st = makeScreen();
        QVERIFY(st);
        openAt(*st, testMedia(u"long.mkv"_s), 30 * kSecond);
        auto rebuilt = st->settingsHwAccelChangedAsync(true);
        QVERIFY(st->reloading());
        const QString other = testMedia(u"clip.mkv"_s);
        // Opened while the rebuild still remembers the long file at 30 s. When the rebuild puts
        // its file back, that must not replace this newer one.
        auto opened = st->openFileAsync(other);
        QCoro::waitFor(rebuilt);
        QCoro::waitFor(opened);
        QTRY_VERIFY_WITH_TIMEOUT(!st->reloading(), 10000);
        QCOMPARE(st->currentPath(), other);
        QCOMPARE(st->title(), u"clip.mkv"_s);
        QTRY_VERIFY_WITH_TIMEOUT(st->playing() && st->durationUs() > 0, 10000);
        // The engine plays the file the screen names, from its start.
        QTRY_COMPARE_WITH_TIMEOUT(st->durationUs() / kSecond, 10, 10000);
        const qint64 before = st->positionUs();
        QTRY_VERIFY_WITH_TIMEOUT(st->positionUs() > before + kSecond / 2, 10000);
        // A position carried over from the long file would lie past the end of this clip, so
        // staying below 9 s means it began at its own start.
        QVERIFY(st->positionUs() < 9 * kSecond);
    }

    // Stored hardware decoding rebuilds the engine at the start; the file given on the
    // command line plays on the rebuilt one.
    void aStartWithHardwareDecodingPlaysTheGivenFile()
    {
        PrefsService::setHwAccel(true);
        // Built here and not by makeScreen, because the initial file has to be set between
        // construction and initState.
        auto st = std::make_unique<PlayerScreenState>(m_set->dependencies());
        st->setInitialFile(testMedia(u"clip.mkv"_s));
        st->initState();
        QTRY_VERIFY_WITH_TIMEOUT(st->hasMedia() && !st->reloading(), 20000);
        QVERIFY(st->service()->hwAccel());
        QTRY_VERIFY_WITH_TIMEOUT(
            st->playing() && st->durationUs() > 0 && st->positionUs() > kSecond / 2, 20000);
        QCOMPARE(st->durationUs() / kSecond, 10);
    }

    void resetRestoresTheDefaults_data()
    {
        QTest::addColumn<bool>("hardware");
        QTest::newRow("hardware decoding on") << true;
        QTest::newRow("hardware decoding off") << false;
    }
    // The stored values are set away from their defaults first, volume 30 against 80 and ar
    // against en, so each check shows a change. Only the row with hardware decoding off starts at
    // its default, to show that the engine is then left alone.
    void resetRestoresTheDefaults()
    {
        QFETCH(bool, hardware);
        PrefsService::setLanguage(u"ar"_s);
        PrefsService::setVolume(30);
        PrefsService::setHwAccel(hardware);
        PrefsService::setScreenshotDir(u"/data/shots"_s);
        PrefsService::setProgress(u"/v/a.mkv"_s, 5000, 60000);
        auto st = makeScreen();
        QVERIFY(st);
        QCOMPARE(m_app->languageCode(), u"ar"_s);
        QCOMPARE(st->hwAccel(), hardware);
        QCOMPARE(st->volume(), 30.0);
        // Mute and rate are changed on the running screen. The reset has to undo the first and
        // keep the second.
        st->_toggleMute();
        st->_setRate(1.5);
        Toasts toasts(*st);
        Rebuilds rebuilds(*st);
        QPointer<PlayerService> before = st->service();

        QCoro::waitFor(st->resetAllAsync());

        const QString defaultDir = CaptureController::_defaultShotDir();
        // The reset stores the default folder as a value; it does not leave the entry empty.
        QCOMPARE(PrefsService::getScreenshotDir(), std::optional<QString>(defaultDir));
        QCOMPARE(PrefsService::getVolume(), 80.0);
        QCOMPARE(PrefsService::getLanguage(), u"en"_s);
        QVERIFY(!PrefsService::getHwAccel());
        QCOMPARE(st->capture()->shotDir(), defaultDir);
        QCOMPARE(st->volume(), 80.0);
        QVERIFY(!st->muted());
        QVERIFY(!st->hwAccel());
        QCOMPARE(m_app->languageCode(), u"en"_s);
        QCOMPARE(rebuilds.started, hardware ? 1 : 0);
        // With hardware decoding on the service must be a new one, with it off the very same one,
        // so a reset that needs no rebuild does not disturb playback.
        QCOMPARE(st->service() == before.data(), !hardware);
        // One toast for the whole reset: the rebuild inside it must not add the message it shows
        // when the switch is moved by hand.
        QCOMPARE(toasts.texts, QStringList{u"All settings reset to default"_s});
        // What the reset leaves alone.
        QCOMPARE(st->rate(), 1.5);
        // Saved positions are kept in the same store but are not settings, so the 5000 ms have to
        // survive.
        QCOMPARE(PrefsService::getResume(u"/v/a.mkv"_s), 5000);
    }
};

QTEST_MAIN(TestSettingsCommands)
#include "tst_settings_commands.moc"
