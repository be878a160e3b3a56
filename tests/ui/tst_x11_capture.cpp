// Frame capture from the real video surface in a window: screenshots and thumbnails show the
// picture as it is on screen, at the surface's logical size times the capture ratio; and the
// picture on screen itself, drawn by the engine into the window at the surface's place, frame
// after frame without the UI thread.
#include "core/video_fit.h"
#include "screen_test_set.h"
#include "screens/gesture_controller.h"
#include "screens/player_screen_state.h"
#include "services/file_writer.h"
#include "services/mpv_video_item.h"
#include "services/preference_store.h"
#include "services/thumb_cache.h"
#include "test_media.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <atomic>
#include <memory>

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kSecond = 1000000;

// The screen's state with a video surface inside its capture boundary, as the player screen
// places them.
const char *kScene = R"(
import QtQuick
import QtQuick.Window
import Veltrix

Window {
    id: root
    width: 1100
    height: 680
    visible: true
    color: "#203040"
    property alias st: st
    property int inset: 0
    property bool follow: false
    property bool subtitles: false

    PlayerScreenState {
        id: st
        window: root
        captureItem: boundary
    }

    Item {
        id: boundary
        anchors.fill: parent
        anchors.margins: root.inset
        MpvVideoItem {
            anchors.fill: parent
            controller: st.videoController
            fit: st.fit
        }
        SubtitleText {
            anchors.fill: parent
            visible: root.subtitles
            text: st.videoController ? st.videoController.subtitleText : ""
        }
    }
    // Moves with every new position, as the seek bar does in a short file.
    Rectangle {
        visible: root.follow
        width: (st.position / 1000) % 400
        height: 4
        color: "white"
    }
}
)";

// Share of pixels that are not (nearly) black.
double litShare(const QImage &image)
{
    if (image.isNull())
        return 0;
    qsizetype lit = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) + qGreen(p) + qBlue(p) > 60)
                ++lit;
        }
    }
    return double(lit) / double(((image.height() + 3) / 4) * ((image.width() + 3) / 4));
}

// Mean difference per colour channel (0 to 255) of two images over an area, every step-th
// pixel both ways.
double meanDifference(const QImage &first, const QImage &second, const QRect &area, int step)
{
    qint64 difference = 0;
    qint64 samples = 0;
    for (int y = area.top(); y <= area.bottom(); y += step) {
        for (int x = area.left(); x <= area.right(); x += step) {
            const QRgb a = first.pixel(x, y);
            const QRgb b = second.pixel(x, y);
            difference +=
                qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            samples += 3;
        }
    }
    return samples == 0 ? 0 : double(difference) / double(samples);
}

// The colour most of the picture shows: 'r', 'g', 'b', or '0' for black.
char dominantColour(const QImage &image)
{
    qint64 r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    }
    const qint64 most = std::max({r, g, b});
    const qint64 samples = qint64((image.height() + 3) / 4) * ((image.width() + 3) / 4);
    if (samples == 0 || most / samples < 60)
        return '0';
    return most == r ? 'r' : most == g ? 'g' : 'b';
}

} // namespace

class TestX11Capture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("LOCALAPPDATA", m_tmp.filePath(u"local"_s).toUtf8());
        qputenv("VELTRIX_AUDIO_OUTPUT", "null");
        PreferenceStore::setLocationForTesting(m_tmp.filePath(u"prefs"_s));
        // The screen draws into its window, as in the program.
        m_set.headless = false;
    }

    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(u"qrc:/"_s);
        ScreenDependencies::provide(m_engine.get(), m_set.dependencies());
        QQmlComponent component(m_engine.get());
        component.setData(kScene, QUrl());
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_state = qobject_cast<PlayerScreenState *>(m_window->property("st").value<QObject *>());
        QVERIFY(m_state);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_state->videoController() && m_state->videoController()->outputReady(), 10000);
    }

    void cleanup()
    {
        if (m_state)
            m_state->dispose();
        m_state = nullptr;
        m_window.reset();
        m_engine.reset();
        FileWriter::waitForIdle();
    }

    void screenshotShowsTheSurfaceAtItsSize()
    {
        openPlaying(testMedia(u"clip.mkv"_s));
        QSignalSpy toasts(m_state, &PlayerScreenState::toastRequested);
        m_state->preferences()->setScreenshotDir(m_tmp.filePath(u"shots"_s));
        m_set.now = QDateTime(QDate(2024, 5, 1), QTime(9, 4, 7));
        QCoro::waitFor(m_state->capture()->takeScreenshotAsync());

        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.at(0).at(1).toBool(), true);
        const QImage image(
            QDir(m_state->capture()->shotDir()).filePath(u"clip_2024-05-01-09-04-07.png"_s), "PNG");
        QCOMPARE(image.size(), QSize(1100, 680));
        QVERIFY2(litShare(image) > 0.3, "the picture is black");
    }

    // The engine draws into the window at the surface's place, fitted as asked, and leaves the
    // rest of the window to its background; a screenshot, made from the engine's own frame,
    // shows the same picture at the surface's size.
    void screenAndScreenshotShowTheSameFittedPicture_data()
    {
        QTest::addColumn<int>("fitPresses");
        QTest::addColumn<int>("inset");
        QTest::newRow("contain") << 0 << 0;
        QTest::newRow("cover") << 1 << 0;
        QTest::newRow("fill") << 2 << 0;
        QTest::newRow("contain, surface inside the window") << 0 << 100;
        QTest::newRow("cover, surface inside the window") << 1 << 100;
    }

    void screenAndScreenshotShowTheSameFittedPicture()
    {
        QFETCH(int, fitPresses);
        QFETCH(int, inset);
        m_window->setProperty("inset", inset);
        for (int i = 0; i < fitPresses; ++i)
            m_state->_cycleFit();
        openPlaying(testMedia(u"clip.mkv"_s));
        pause();
        const QRect surface(inset, inset, 1100 - 2 * inset, 680 - 2 * inset);

        const QString folder = m_tmp.filePath(u"fit"_s);
        QDir(folder).removeRecursively();
        m_state->preferences()->setScreenshotDir(folder);
        QCoro::waitFor(m_state->capture()->takeScreenshotAsync());
        const QStringList shots = QDir(folder).entryList({u"*.png"_s});
        QCOMPARE(shots.size(), 1);
        const QImage shot = QImage(QDir(folder).filePath(shots.first()), "PNG")
                                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), surface.size());

        QImage screen;
        QTRY_VERIFY_WITH_TIMEOUT(!(screen = m_window->grabWindow()).isNull(), 20000);
        screen = screen.convertToFormat(QImage::Format_RGB32).scaled(m_window->size());
        if (inset > 0) {
            for (const QPoint p : {QPoint(inset / 2, inset / 2), QPoint(550, 680 - inset / 2),
                                   QPoint(1100 - inset / 2, 340)})
                QCOMPARE(QColor(screen.pixel(p)), QColor(0x20, 0x30, 0x40));
        }

        // The picture's bars, where the mode leaves any, are black on screen.
        const QRectF picture = core::fittedRect(QSizeF(1280, 720), surface.size(), m_state->fit());
        if (picture.top() > 4) {
            QCOMPARE(litShare(screen.copy(surface.left(), surface.top(), surface.width(),
                                          int(picture.top()) - 2)),
                     0.0);
        }
        QVERIFY2(litShare(screen.copy(surface)) > 0.3, "the picture is black");

        // Two ways of drawing the same frame: they differ only by scaling and rounding.
        const QImage shown = screen.copy(surface);
        const double mean = meanDifference(shown, shot, shown.rect(), 3);
        QVERIFY2(mean < 12, qPrintable(u"mean difference %1"_s.arg(mean)));
    }

    // The subtitle text over the picture is in the screenshot; with none shown, the shot is the
    // engine's frame alone, pixel for pixel the same elsewhere.
    void screenshotsCarryTheSubtitlesShownOverThePicture()
    {
        m_window->setProperty("subtitles", true);
        openPlaying(testMedia(u"clip.mkv"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!m_state->videoController()->subtitleText().isEmpty(), 10000);
        pause();
        const QString folder = m_tmp.filePath(u"subs"_s);
        QDir(folder).removeRecursively();
        m_state->preferences()->setScreenshotDir(folder);
        const auto shoot = [&] {
            const QStringList before = QDir(folder).entryList({u"*.png"_s});
            QCoro::waitFor(m_state->capture()->takeScreenshotAsync());
            QStringList after = QDir(folder).entryList({u"*.png"_s});
            for (const QString &name : before)
                after.removeAll(name);
            return after.size() == 1 ? QImage(QDir(folder).filePath(after.first()), "PNG")
                                           .convertToFormat(QImage::Format_RGB32)
                                     : QImage();
        };
        // Both shots name the same second: the second one needs a later one.
        m_set.now = QDateTime(QDate(2024, 5, 1), QTime(9, 0, 0));
        const QImage withText = shoot();
        m_state->_toggleSubtitle();
        QTRY_VERIFY_WITH_TIMEOUT(m_state->videoController()->subtitleText().isEmpty(), 10000);
        m_set.now = QDateTime(QDate(2024, 5, 1), QTime(9, 0, 1));
        const QImage without = shoot();
        QCOMPARE(withText.size(), QSize(1100, 680));
        QCOMPARE(without.size(), QSize(1100, 680));

        // The text's band stands 24 px above the bottom edge, centred.
        const double band =
            meanDifference(withText, without, QRect(400, 680 - 24 - 30, 300, 24), 2);
        const double above = meanDifference(withText, without, QRect(0, 0, 1100, 400), 2);
        QVERIFY2(band > 20, qPrintable(u"band %1"_s.arg(band)));
        QVERIFY2(above < 1, qPrintable(u"above %1"_s.arg(above)));
    }

    void pausingSavesTheShownFrameAsTheThumbnail()
    {
        const QString path = testMedia(u"clip.mkv"_s);
        const QString file = ThumbCache::fileFor(path);
        QFile::remove(file);
        openPlaying(path);
        QSignalSpy saved(ThumbCache::events(), &ThumbCacheEvents::saved);

        pause();
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
        const QImage first(file, "PNG");
        QCOMPARE(first.size(), QSize(440, 272));
        QVERIFY2(litShare(first) > 0.3, "the thumbnail is black");

        // Later frames replace the picture.
        play(3 * kSecond);
        pause();
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 2, 10000);
        const QImage second(file, "PNG");
        QCOMPARE(second.size(), QSize(440, 272));
        QVERIFY(second != first);
    }

    void transientPausesSaveNothing_data()
    {
        QTest::addColumn<bool>("seekDrag");
        QTest::newRow("seek drag") << true;
        QTest::newRow("backward fast play") << false;
    }

    void transientPausesSaveNothing()
    {
        QFETCH(bool, seekDrag);
        openPlaying(testMedia(u"clip.mkv"_s));
        QSignalSpy saved(ThumbCache::events(), &ThumbCacheEvents::saved);
        if (seekDrag) {
            m_state->_seekStart();
            pause();
        } else {
            // Backward fast play pauses the engine itself.
            m_state->gestures()->startFast(-1);
            QTRY_VERIFY_WITH_TIMEOUT(!m_state->playing(), 20000);
        }
        // Long enough for a capture and a write to land.
        QTest::qWait(1500);
        QCOMPARE(saved.size(), 0);
        if (seekDrag)
            m_state->_seekEnd(0);
        else
            m_state->gestures()->stopFast();
    }

    // While a file opens, the surface still shows the file being left (or black) until the
    // new one's first frame: the file being left gets its picture, the one being opened keeps
    // its own, and reopening the file on screen takes none.
    void aPictureIsOnlyEverSavedForTheFileItShows()
    {
        const QString red = testMedia(u"red.mkv"_s);
        const QString blue = testMedia(u"blue.mkv"_s);
        QImage own(64, 36, QImage::Format_RGB32);
        own.fill(Qt::green);
        QDir().mkpath(ThumbCache::_dir());
        QVERIFY(own.save(ThumbCache::fileFor(blue), "PNG"));
        QSignalSpy saved(ThumbCache::events(), &ThumbCacheEvents::saved);
        const auto savedPaths = [&saved] {
            QStringList paths;
            for (const QList<QVariant> &args : std::as_const(saved))
                paths.append(args.at(0).toString());
            return paths;
        };
        for (int round = 0; round < 6; ++round) {
            openPlaying(red);
            saved.clear();
            openPlaying(blue);
            // Time for a late picture to land.
            QTest::qWait(800);
            QVERIFY2(!savedPaths().contains(blue), qPrintable(u"round %1"_s.arg(round)));
            QCOMPARE(savedPaths(), QStringList{red});
            QCOMPARE(dominantColour(QImage(ThumbCache::fileFor(red), "PNG")), 'r');
            QCOMPARE(dominantColour(QImage(ThumbCache::fileFor(blue), "PNG")),
                     round == 0 ? 'g' : 'b');

            saved.clear();
            openPlaying(blue);
            QTest::qWait(800);
            QCOMPARE(savedPaths(), QStringList{});
        }
    }

    // A new picture from the engine is drawn by the render thread on its own: with nothing else
    // changing in the scene, the window shows frame after frame while the UI thread is hardly
    // ever held in a synchronization of the scene.
    void controlsMoveInTheVideoFrames()
    {
        m_window->setProperty("follow", true);
        openPlaying(testMedia(u"clip.mkv"_s));
        auto *surface = m_window->findChild<MpvVideoItem *>();
        QVERIFY(surface);
        struct Counts
        {
            std::atomic<int> swapped = 0;
            std::atomic<int> pictures = 0;
        };
        auto counts = std::make_shared<Counts>();
        const QList<QMetaObject::Connection> links = {
            connect(
                m_window.get(), &QQuickWindow::frameSwapped, this, [counts] { ++counts->swapped; },
                Qt::DirectConnection),
            connect(surface, &MpvVideoItem::frameShown, this, [counts] { ++counts->pictures; }),
        };
        QTRY_VERIFY_WITH_TIMEOUT(counts->pictures.load() >= 60, 20000);
        for (const QMetaObject::Connection &link : links)
            disconnect(link);
        // A position that reached the window apart from its frame would have it draw a frame of
        // its own, with the same picture, for about every other picture.
        const int own = counts->swapped.load() - counts->pictures.load();
        QVERIFY2(own * 5 < counts->pictures.load(),
                 qPrintable(u"%1 frames for %2 pictures"_s.arg(counts->swapped.load())
                                .arg(counts->pictures.load())));
    }

private:
    void openPlaying(const QString &path)
    {
        QCoro::waitFor(m_state->openFileAsync(path));
        QVERIFY(m_state->hasMedia());
        QTRY_VERIFY_WITH_TIMEOUT(m_state->playing() && m_state->positionUs() > kSecond / 2, 10000);
    }

    void pause()
    {
        QCoro::waitFor(m_state->service()->pause());
        QTRY_VERIFY_WITH_TIMEOUT(!m_state->playing(), 20000);
    }

    void play(qint64 untilUs)
    {
        QCoro::waitFor(m_state->service()->play());
        QTRY_VERIFY_WITH_TIMEOUT(m_state->playing() && m_state->positionUs() > untilUs, 10000);
    }

    QTemporaryDir m_tmp;
    ScreenTestSet m_set;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    PlayerScreenState *m_state = nullptr;
};

QTEST_MAIN(TestX11Capture)
#include "tst_x11_capture.moc"
