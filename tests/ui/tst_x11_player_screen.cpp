// The whole player screen in a real window with the real engine: which layers show in which
// state, where they sit, what a drop of files opens, and how pointer input on the picture
// reaches the playback.

#include "app/veltrix_app.h"
#include "core/announcement.h"
#include "find_item.h"
#include "platform/platform.h"
#include "platform_doubles.h"
#include "screens/gesture_controller.h"
#include "screens/gesture_feedback.h"
#include "screens/player_screen_state.h"
#include "screens/screen_dependencies.h"
#include "services/preference_store.h"
#include "services/preferences.h"
#include "test_media.h"

#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

using namespace Qt::StringLiterals;

namespace {

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

class PlayerScreenTest : public QObject
{
    Q_OBJECT

private:
    // Preferences (recent files, resume positions) start afresh in every test.
    std::unique_ptr<QTemporaryDir> m_profile;
    // A folder holding only the 10-second clip, so that its end is the end of the playlist.
    QTemporaryDir m_solo;
    QTemporaryDir m_cacheBase;
    QString m_soloClip;
    Preferences m_prefs;
    // Stands in for the window manager while set.
    WindowControl *m_windowManager = nullptr;
    std::unique_ptr<QQuickView> m_view;
    PlayerScreenState *m_st = nullptr;

    // A row for each reading direction: English, then Arabic.
    static void readingDirections()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("en") << u"en"_s;
        QTest::newRow("ar") << u"ar"_s;
    }

    QQuickItem *item(const QString &name)
    {
        QQuickItem *found = findItem(m_view->contentItem(), name);
        if (!found)
            qWarning("no item named %s", qPrintable(name));
        return found;
    }

    void show(QSize size, const QString &lang = u"en"_s)
    {
        m_view = std::make_unique<QQuickView>();
        m_view->engine()->addImportPath(u"qrc:/"_s);
        ScreenDependencies dependencies = ScreenDependencies::system(&m_prefs);
        dependencies.window = [this](QWindow *window) {
            return m_windowManager ? m_windowManager : Platform::windowFor(window);
        };
        ScreenDependencies::provide(m_view->engine(), dependencies);
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setInitialProperties({{u"initialFile"_s, QString()}});
        m_view->resize(size);
        m_view->setSource(QUrl(u"qrc:/Veltrix/PlayerScreen.qml"_s));
        QVERIFY2(m_view->status() == QQuickView::Ready,
                 qPrintable(m_view->errors().value(0).toString()));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_st = m_view->rootObject()->findChild<PlayerScreenState *>();
        QVERIFY(m_st);
        // The application root is the engine's singleton, made with the screen.
        QVERIFY(VeltrixApp::instance());
        VeltrixApp::instance()->setLocale(lang);
    }

    void resize(QSize size)
    {
        m_view->resize(size);
        QTRY_COMPARE(m_view->rootObject()->size(), QSizeF(size));
    }

    void playClip(const QString &path)
    {
        m_st->openFile(path);
        QTRY_VERIFY_WITH_TIMEOUT(m_st->playing() && m_st->position() > 300'000, 15000);
    }

    // Fullscreen as the screen asks for it, without the window manager's part.
    void setFullscreen(bool on)
    {
        WindowDouble windowManager;
        m_windowManager = &windowManager;
        if (m_st->fullscreen() != on)
            m_st->_toggleFullscreen();
        m_windowManager = nullptr;
        QCOMPARE(m_st->fullscreen(), on);
    }

    void click(QPoint at) { QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at); }

    // A drag of files from outside the program, entering at a point and dropped there.
    void dropFiles(const QList<QUrl> &urls, QPoint at)
    {
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view.get(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view.get(), &move);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view.get(), &drop);
    }

    int doubleClickMs() const { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QFile::exists(testMedia(u"clip.mkv"_s)));
        m_soloClip = m_solo.filePath(u"clip.mkv"_s);
        QVERIFY(QFile::copy(testMedia(u"clip.mkv"_s), m_soloClip));
        // Thumbnails of what plays go to the test's own folder. The engines' threads read the
        // environment, so it is set before the first engine starts.
        qputenv("LOCALAPPDATA", m_cacheBase.path().toUtf8());
    }

    void init()
    {
        m_profile = std::make_unique<QTemporaryDir>();
        QVERIFY(m_profile->isValid());
        PreferenceStore::setLocationForTesting(m_profile->path());
    }

    void cleanup()
    {
        if (m_st)
            m_st->dispose();
        m_st = nullptr;
        m_view.reset();
    }

    void cleanupTestCase() { PlayerService::shutdownAll(); }

    void sizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("drawer");
        QTest::addColumn<double>("badge");
        QTest::newRow("1000 x 600") << QSize(1000, 600) << 330.0 << 104.0;
        QTest::newRow("300 x 500") << QSize(300, 500) << 255.0 << 104.0 * 300 / 560;
        QTest::newRow("1100 x 680") << QSize(1100, 680) << 330.0 << 104.0;
        QTest::newRow("400 x 280") << QSize(400, 280) << 330.0 << 52.0;
    }
    void sizes()
    {
        QFETCH(QSize, size);
        QFETCH(double, drawer);
        QFETCH(double, badge);
        show(size);
        QCOMPARE(item(u"drawerSlot"_s)->width(), drawer);
        QCOMPARE(item(u"logoBadge"_s)->height(), badge);
    }

    void layersFollowTheState()
    {
        show(QSize(1100, 680));
        // Nothing open: the start screen, no badge, the title bar.
        QVERIFY(item(u"dropOverlay"_s));
        QVERIFY(!item(u"logoBadge"_s)->isVisible());
        QVERIFY(item(u"titleBar"_s)->isVisible());
        QVERIFY(!item(u"replayOverlay"_s)->isVisible());

        playClip(testMedia(u"clip.mkv"_s));
        QTRY_VERIFY(!findItem(m_view->contentItem(), u"dropOverlay"_s));
        QCOMPARE(item(u"logoBadge"_s)->isVisible(), true);
        QCOMPARE(item(u"logoBadge"_s)->position(), QPointF(2, 48));

        // Fullscreen: no title bar, the badge and the time display move up.
        setFullscreen(true);
        m_st->gestures()->feedback()->setSeekFlash(u"»»  00:05"_s);
        QVERIFY(!item(u"titleBar"_s)->isVisible());
        QCOMPARE(item(u"logoBadge"_s)->y(), 2.0);
        QCOMPARE(item(u"topTimeHud"_s)->y(), 40.0);
        QCOMPARE(findItem(item(u"topTimeHud"_s), u"timeText"_s)->property("text").toString(),
                 u"»»  00:05"_s);
        // Backward fast play from the middle of the clip, so the time has room to run back.
        m_st->service()->seekTo(5'000'000);
        QTRY_VERIFY_WITH_TIMEOUT(m_st->position() > 4'500'000, 10000);
        setFullscreen(false);
        m_st->gestures()->feedback()->clearSeekFlash();
        m_st->gestures()->startFast(-1);
        QCOMPARE(item(u"topTimeHud"_s)->y(), 84.0);
        QVERIFY(findItem(item(u"topTimeHud"_s), u"timePrefix"_s)->isVisible());
        QCOMPARE(findItem(item(u"topTimeHud"_s), u"timePrefix"_s)->property("text").toString(),
                 u"««"_s);
        // The time follows the playback position.
        const QString first =
            findItem(item(u"topTimeHud"_s), u"timeText"_s)->property("text").toString();
        QTRY_VERIFY(findItem(item(u"topTimeHud"_s), u"timeText"_s)->property("text").toString() !=
                    first);
        m_st->gestures()->stopFast();
        QVERIFY(!item(u"topTimeHud"_s)->isVisible());

        // The gesture display shows while it has an icon; its level bar only with a level.
        QVERIFY(!item(u"gestureHud"_s)->isVisible());
        m_st->gestures()->feedback()->show(u"brightness_medium"_s, u"50%"_s, std::nullopt);
        QVERIFY(item(u"gestureHud"_s)->isVisible());
        QVERIFY(!findItem(item(u"gestureHud"_s), u"hudLevel"_s)->isVisible());
        m_st->gestures()->feedback()->show(u"brightness_medium"_s, u"50%"_s, 0.5);
        QVERIFY(findItem(item(u"gestureHud"_s), u"hudLevel"_s)->isVisible());
        QCOMPARE(centreOf(item(u"gestureHud"_s)), QPoint(550, 340));
        m_st->gestures()->feedback()->hide();
        QVERIFY(!item(u"gestureHud"_s)->isVisible());

        // The live card stands below the title bar; the lock, the drawer or the notification
        // center hide it without dropping it, and a new announcement gets a new card.
        // Cards that stay longer than this test runs.
        const auto announcement = [](const QString &id) {
            core::Announcement a;
            a.id = id;
            a.title = u"Hello"_s;
            a.body = u"A new version is out."_s;
            a.secs = 300;
            return a;
        };
        const auto setCenterOpen = [](PlayerScreenState &st, bool open) {
            if (st.announcements()->centerOpen() != open)
                st.announcements()->_toggleBroadcastCenter();
        };
        m_st->announcements()->queueLive({announcement(u"first"_s)});
        QQuickItem *card = findItem(item(u"liveCardSlot"_s), u"liveCard"_s);
        QVERIFY(card);
        QVERIFY(card->isVisible());
        QCOMPARE(item(u"liveCardSlot"_s)->y(), 54.0);
        const std::function<void(PlayerScreenState &, bool)> hides[] = {
            [](PlayerScreenState &st, bool on) {
                if (st.locked() != on)
                    st._toggleLock();
            },
            [](PlayerScreenState &st, bool on) {
                if (st.playlistOpen() != on)
                    st._togglePlaylist();
            },
            setCenterOpen,
        };
        for (const auto &hide : hides) {
            hide(*m_st, true);
            QVERIFY(!item(u"liveCardSlot"_s)->isVisible());
            hide(*m_st, false);
            QVERIFY(item(u"liveCardSlot"_s)->isVisible());
            QCOMPARE(findItem(item(u"liveCardSlot"_s), u"liveCard"_s), card);
        }
        m_st->announcements()->_dismissLive();
        m_st->announcements()->queueLive({announcement(u"second"_s)});
        QTRY_VERIFY(findItem(item(u"liveCardSlot"_s), u"liveCard"_s) != card);
        m_st->announcements()->_dismissLive();
        QTRY_VERIFY(!findItem(item(u"liveCardSlot"_s), u"liveCard"_s));

        // The notification center is made while open, above everything.
        QVERIFY(!findItem(m_view->contentItem(), u"notificationCenter"_s));
        setCenterOpen(*m_st, true);
        QQuickItem *center = findItem(m_view->contentItem(), u"notificationCenter"_s);
        QVERIFY(center);
        QCOMPARE(center->size(), QSizeF(1100, 680));
        setCenterOpen(*m_st, false);
        QTRY_VERIFY(!findItem(m_view->contentItem(), u"notificationCenter"_s));

        // Files dragged over the playing picture light its border.
        QVERIFY(!item(u"dragBorder"_s)->isVisible());
        m_st->setDragOver(true);
        QVERIFY(item(u"dragBorder"_s)->isVisible());
        m_st->setDragOver(false);
    }

    void pointerMovesBringTheControlsBack()
    {
        show(QSize(1000, 600));
        playClip(testMedia(u"long.mkv"_s));
        setFullscreen(true);
        QTRY_VERIFY_WITH_TIMEOUT(!m_st->controlsVisible(), 20000);
        QTest::mouseMove(m_view.get(), QPoint(400, 200));
        QTRY_VERIFY(m_st->controlsVisible());
        // A resting pointer over moving video is no movement: the controls hide after 3 s.
        QTRY_VERIFY_WITH_TIMEOUT(!m_st->controlsVisible(), 20000);
        // Movement over the control bar's own buttons counts too.
        QTest::mouseMove(m_view.get(), QPoint(400, 580));
        QTRY_VERIFY(m_st->controlsVisible());
        QQuickItem *play = item(u"playButton"_s);
        QTRY_COMPARE(item(u"controlBarSlot"_s)->y(), 600 - item(u"controlBarSlot"_s)->height());
        QTRY_VERIFY_WITH_TIMEOUT(!m_st->controlsVisible(), 20000);
        QTest::mouseMove(m_view.get(), centreOf(play) + QPoint(3, 0));
        QTRY_VERIFY(m_st->controlsVisible());
    }

    void lockHidesTheBarsAtOnce_data() { readingDirections(); }
    void lockHidesTheBarsAtOnce()
    {
        QFETCH(QString, lang);
        show(QSize(1000, 600), lang);
        QQuickItem *bar = item(u"controlBarSlot"_s);
        QCOMPARE(bar->y() + bar->height(), 600.0);

        m_st->_toggleLock();
        // Both go together: the title bar at once, the control bar starts sliding out now.
        QVERIFY(!item(u"titleBar"_s)->isVisible());
        QTest::qWait(60);
        QVERIFY(bar->y() > 600 - bar->height());
        QTRY_COMPARE(bar->y(), 600 - bar->height() + 160);

        // The lock button stands 20 px from the right edge in both reading directions.
        QQuickItem *lock = item(u"lockButton"_s);
        QVERIFY(lock->isVisible());
        QCOMPARE(lock->mapToScene(QPointF(lock->width(), 0)).x(), 1000.0 - 20);
        QCOMPARE(lock->size(), QSizeF(52, 52));

        m_st->_toggleLock();
        QVERIFY(item(u"titleBar"_s)->isVisible());
        QVERIFY(!lock->isVisible());
        QTRY_COMPARE(bar->y() + bar->height(), 600.0);
    }

    void drawerSlidesFromTheReadingStart_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<double>("openX");
        QTest::addColumn<double>("closedX");
        QTest::newRow("en") << u"en"_s << 0.0 << -330.0;
        QTest::newRow("ar") << u"ar"_s << 1000.0 - 330 << 1000.0;
    }
    void drawerSlidesFromTheReadingStart()
    {
        QFETCH(QString, lang);
        QFETCH(double, openX);
        QFETCH(double, closedX);
        show(QSize(1000, 600), lang);
        QQuickItem *drawer = item(u"drawerSlot"_s);
        QTRY_COMPARE(drawer->x(), closedX);
        QVERIFY(!drawer->isVisible());
        m_st->_togglePlaylist();
        QVERIFY(item(u"playlistBackdrop"_s)->isVisible());
        QTRY_COMPARE(drawer->x(), openX);
        QVERIFY(drawer->isVisible());
        m_st->_togglePlaylist();
        QVERIFY(!item(u"playlistBackdrop"_s)->isVisible());
        QTRY_COMPARE(drawer->x(), closedX);
    }

    // The first time it lists files, the closed drawer is drawn for a moment so that its
    // shaders are ready when it opens: beside the window, glow and all, never inside it.
    void drawerWarmsUpOutOfSight_data() { readingDirections(); }
    void drawerWarmsUpOutOfSight()
    {
        QFETCH(QString, lang);
        show(QSize(1000, 600), lang);
        QQuickItem *drawer = item(u"drawerSlot"_s);
        // It takes its closed place as the screen takes its size.
        QTRY_VERIFY(!drawer->isVisible());
        int drawnAside = 0;
        QRectF inside;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] {
            if (!drawer->isVisible())
                return;
            ++drawnAside;
            // Its glow reaches 18 px past its edges.
            const QRectF place =
                drawer->mapRectToScene(QRectF(QPointF(), drawer->size())).adjusted(-18, 0, 18, 0);
            if (place.right() > 0 && place.left() < 1000)
                inside = place;
        });
        sampler.start(5);
        m_st->openFile(testMedia(u"clip.mkv"_s));
        QTRY_VERIFY_WITH_TIMEOUT(drawnAside > 0, 15000);
        QTRY_VERIFY(!drawer->isVisible());
        sampler.stop();
        QVERIFY2(inside.isNull(), qPrintable(u"drawn at x %1"_s.arg(inside.x())));
        QVERIFY(!m_st->playlistOpen());
    }

    void backdropTapClosesTheDrawerOnly()
    {
        show(QSize(1000, 600));
        playClip(testMedia(u"clip.mkv"_s));
        QSignalSpy taps(item(u"gestureSurface"_s), SIGNAL(tap()));
        m_st->_togglePlaylist();
        QTRY_VERIFY(m_st->playlistOpen());
        QTRY_COMPARE(item(u"drawerSlot"_s)->x(), 0.0);
        click(QPoint(700, 300));
        QTRY_VERIFY(!m_st->playlistOpen());
        QTest::qWait(doubleClickMs() + 200);
        QCOMPARE(taps.count(), 0);
        QVERIFY(m_st->playing());
    }

    void anyTapAfterTheEndReplays()
    {
        show(QSize(1000, 600));
        playClip(m_soloClip);
        m_st->service()->seekTo(9'500'000);
        QTRY_VERIFY_WITH_TIMEOUT(m_st->ended(), 20000);
        QVERIFY(item(u"replayOverlay"_s)->isVisible());
        QVERIFY(!item(u"logoBadge"_s)->isVisible());
        // The replay pill is centred across, at 0.62 of the way from the middle to the bottom.
        QQuickItem *pill = item(u"replayButton"_s);
        QCOMPARE(centreOf(pill).x(), 500);
        QCOMPARE(pill->y(), (600 - pill->height()) * 0.81);
        // A tap on the title bar's place or the picture replays: the overlay shields all.
        click(QPoint(990, 20));
        QTRY_VERIFY(!m_st->ended());
        QTRY_VERIFY_WITH_TIMEOUT(m_st->playing(), 20000);
        QTRY_VERIFY(m_st->position() < 3'000'000);
        QVERIFY(!item(u"replayOverlay"_s)->isVisible());
    }

    void dropOpensTheFirstVideoOnce()
    {
        QTemporaryDir dir;
        const QString notes = dir.filePath(u"notes.txt"_s);
        const QString clip = dir.filePath(u"clip.MKV"_s);
        const QString movie = dir.filePath(u"movie.mp4"_s);
        QVERIFY(QFile::copy(testMedia(u"clip.mkv"_s), clip));
        QVERIFY(QFile::copy(testMedia(u"clip.mkv"_s), movie));
        QFile text(notes);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a video\n");
        text.close();

        show(QSize(1000, 600));
        QQuickItem *overlay = item(u"dropOverlay"_s);
        QVERIFY(overlay);
        QSignalSpy overlayOpens(overlay, SIGNAL(open(QString)));
        QSignalSpy screenDrops(item(u"screenDropArea"_s), SIGNAL(dropped(QQuickDragEvent *)));

        // A text file alone: nothing opens and the highlight goes.
        dropFiles({QUrl::fromLocalFile(notes)}, QPoint(500, 300));
        QVERIFY(!overlay->property("dragging").toBool());
        QTest::qWait(300);
        QCOMPARE(overlayOpens.count(), 0);
        QVERIFY(!m_st->hasMedia());

        dropFiles(
            {QUrl::fromLocalFile(notes), QUrl::fromLocalFile(clip), QUrl::fromLocalFile(movie)},
            QPoint(500, 300));
        QCOMPARE(overlayOpens.count(), 1);
        QCOMPARE(overlayOpens.at(0).at(0).toString(), clip);
        QCOMPARE(screenDrops.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(m_st->playing(), 15000);
        QCOMPARE(m_st->currentPath(), clip);

        // With media open the screen's own drop target takes the next drop.
        QTRY_VERIFY(!findItem(m_view->contentItem(), u"dropOverlay"_s));
        QSignalSpy screenEnters(item(u"screenDropArea"_s), SIGNAL(entered(QQuickDragEvent *)));
        dropFiles({QUrl::fromLocalFile(movie)}, QPoint(500, 300));
        QCOMPARE(screenEnters.count(), 1);
        QCOMPARE(screenDrops.count(), 1);
        QTRY_COMPARE(m_st->currentPath(), movie);
        QVERIFY(!m_st->dragOver());
    }

    void dialogsOpenAndGiveTheKeysBack()
    {
        show(QSize(1000, 600));
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
        QTRY_VERIFY(m_view->rootObject()->hasActiveFocus());
        Q_EMIT m_st->shortcutsRequested();
        auto *shortcuts = m_view->rootObject()->property("shortcutsDialog").value<QObject *>();
        QVERIFY(shortcuts);
        QTRY_VERIFY(shortcuts->property("opened").toBool());
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!m_view->rootObject()->property("shortcutsDialog").value<QObject *>());
        QTRY_VERIFY(m_view->rootObject()->hasActiveFocus());

        Q_EMIT m_st->settingsRequested(u"/tmp/shots"_s, false);
        auto *settings = m_view->rootObject()->property("settingsDialog").value<QObject *>();
        QVERIFY(settings);
        QTRY_VERIFY(settings->property("opened").toBool());
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!m_view->rootObject()->property("settingsDialog").value<QObject *>());
        QTRY_VERIFY(m_view->rootObject()->hasActiveFocus());

        // The About box from the title bar, too.
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(item(u"helpMenuButton"_s)));
        QQuickItem *about = nullptr;
        QTRY_VERIFY((about = findItem(m_view->contentItem(), u"menuEntry"_s)) &&
                    about->isVisible());
        // The menu settles into place before it is clicked.
        QTest::qWait(400);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(about));
        QPointer<QQuickItem> version;
        QTRY_VERIFY((version = findItem(m_view->contentItem(), u"aboutVersion"_s)) &&
                    version->isVisible());
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!version || !version->isVisible() ||
                    !findItem(m_view->contentItem(), u"aboutVersion"_s));
        QTRY_VERIFY(m_view->rootObject()->hasActiveFocus());
    }

    void tapTogglesPlaybackAfterTheDoubleClickInterval()
    {
        show(QSize(1000, 600));
        playClip(testMedia(u"long.mkv"_s));
        // The clock starts before the press, so it never counts less than the tap's own wait.
        // That wait runs on the animation clock, which may step a frame ahead of the wall clock.
        QElapsedTimer clock;
        clock.start();
        click(QPoint(500, 300));
        QTest::qWait(doubleClickMs() / 2);
        QVERIFY2(m_st->playing(), "a tap waits for the double-click interval");
        QTRY_VERIFY(!m_st->playing());
        QVERIFY(clock.elapsed() >= doubleClickMs() - 20);
        click(QPoint(500, 300));
        QTRY_VERIFY(m_st->playing());
    }

    void doubleClickOnTheRightSeeksForward()
    {
        show(QSize(1000, 600));
        playClip(testMedia(u"long.mkv"_s));
        m_st->service()->seekTo(20'000'000);
        QTRY_VERIFY(m_st->position() >= 20'000'000 && m_st->position() < 22'000'000);
        const double before = m_st->position();
        QTest::mouseDClick(m_view.get(), Qt::LeftButton, {}, QPoint(900, 300));
        QTRY_VERIFY(m_st->position() >= before + 9'000'000);
        QVERIFY(m_st->position() < before + 13'000'000);
        QTest::qWait(doubleClickMs() + 200);
        QVERIFY2(m_st->playing(), "a double click is no tap");
    }

    void nothingReactsWhileLocked()
    {
        show(QSize(1000, 600));
        playClip(testMedia(u"long.mkv"_s));
        m_st->_toggleLock();
        const double before = m_st->position();
        click(QPoint(500, 300));
        QTest::mouseDClick(m_view.get(), Qt::LeftButton, {}, QPoint(900, 300));
        QTest::qWait(doubleClickMs() + 300);
        QVERIFY(m_st->playing());
        QVERIFY(m_st->position() < before + 5'000'000);
        QVERIFY(!m_st->fullscreen());
    }
};

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    qputenv("VELTRIX_AUDIO_OUTPUT", "null");
    // The screen polls the announcement feed: a closed local port, never the network.
    qputenv("VELTRIX_FEED_URL", "http://127.0.0.1:9/announcements.json");
    QGuiApplication app(argc, argv);
    PlayerScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_player_screen.moc"
