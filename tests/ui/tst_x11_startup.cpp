// The program's own root window with a file named at start: the player screen is made
// behind the splash with its engine, takes no input and opens nothing until the switch, and
// plays the file once it is on view.

#include "app/veltrix_app.h"
#include "find_item.h"
#include "platform/platform.h"
#include "screen_test_set.h"
#include "screens/player_screen_state.h"
#include "services/player_service.h"
#include "services/preference_store.h"
#include "test_media.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

using namespace Qt::StringLiterals;

namespace {

// The opacity the item is drawn with, its ancestors' included.
double drawnOpacity(const QQuickItem *item)
{
    double opacity = item->isVisible() ? 1 : 0;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenWaitsBehindTheSplash()
    {
        QTemporaryDir profile;
        PreferenceStore::setLocationForTesting(profile.path());
        ScreenTestSet set;
        set.headless = false;
        const QString clip = testMedia(u"clip.mkv"_s);
        VeltrixApp::setInitialFile(clip);

        QQmlApplicationEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        ScreenDependencies::provide(&engine, set.dependencies());
        engine.load(QUrl(u"qrc:/Veltrix/Main.qml"_s));
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(window);
        VeltrixApp *app = VeltrixApp::instance();
        QVERIFY(app);
        QVERIFY(app->showSplash());

        // What the screen had done by the moment the splash gave way.
        struct AtSwitch
        {
            bool recorded = false;
            bool screen = false;
            bool engine = false;
            double barOpacity = 0;
            bool hasMedia = true;
            QString path = u"?"_s;
            QString title = u"?"_s;
            double position = -1;
        } atSwitch;
        connect(app, &VeltrixApp::showSplashChanged, window, [&] {
            atSwitch.recorded = true;
            auto *st = window->findChild<PlayerScreenState *>();
            if (!st)
                return;
            atSwitch.screen = true;
            atSwitch.engine = st->service() && st->videoController();
            if (QQuickItem *bar = findItem(window->contentItem(), u"controlBar"_s))
                atSwitch.barOpacity = drawnOpacity(bar);
            atSwitch.hasMedia = st->hasMedia();
            atSwitch.path = st->currentPath();
            atSwitch.title = set.platform.window.title;
            atSwitch.position = st->position();
        });

        window->resize(1100, 680);
        window->show();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(window->findChild<PlayerScreenState *>());
        auto *st = window->findChild<PlayerScreenState *>();

        // Keys meant for the screen do nothing while the splash covers it. The splash's time
        // is fixed (past it, it waits only for the screen): on a machine too slow to get here
        // within it, this part has nothing to check.
        // Nor does the pointer (a click on the empty picture would ask for a file), though the
        // chrome is drawn enabled, as it will be seen.
        if (app->showSplash()) {
            QTest::keyClick(window, Qt::Key_M);
            const QPoint middle(window->width() / 2, window->height() / 2);
            QTest::mouseClick(window, Qt::LeftButton, {}, middle);
            QTest::qWait(600);
            if (app->showSplash()) {
                QVERIFY2(!st->muted(), "the screen took a key under the splash");
                QVERIFY2(set.platform.dialogs.requests.isEmpty(),
                         "the screen took a click under the splash");
                QQuickItem *bar = findItem(window->contentItem(), u"controlBar"_s);
                QVERIFY(bar);
                QVERIFY(bar->isEnabled());
            }
        } else {
            qWarning("the splash was over before the screen was made");
        }

        // The screen, its engine and its chrome were there, drawn under the splash, and
        // nothing was open yet, however long the screen took to make.
        QTRY_VERIFY_WITH_TIMEOUT(!app->showSplash(), 5000);
        QVERIFY(atSwitch.recorded);
        QVERIFY(atSwitch.screen);
        QVERIFY(atSwitch.engine);
        QCOMPARE(atSwitch.barOpacity, 1.0);
        QVERIFY(!atSwitch.hasMedia);
        QCOMPARE(atSwitch.path, QString());
        QCOMPARE(atSwitch.title, QString());
        QCOMPARE(atSwitch.position, 0.0);

        // On view: the file plays, and input reaches the screen.
        QTRY_VERIFY_WITH_TIMEOUT(st->hasMedia() && st->playing() && st->position() > 0, 15000);
        QCOMPARE(st->currentPath(), clip);
        QCOMPARE(set.platform.window.title, u"clip.mkv — Veltrix Player"_s);
        const bool muted = st->muted();
        QTest::keyClick(window, Qt::Key_M);
        QTRY_COMPARE(st->muted(), !muted);

        st->dispose();
    }

    void cleanupTestCase() { PlayerService::shutdownAll(); }
};

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    qputenv("VELTRIX_AUDIO_OUTPUT", "null");
    // The screen polls the announcement feed: a closed local port, never the network.
    qputenv("VELTRIX_FEED_URL", "http://127.0.0.1:9/announcements.json");
    QGuiApplication app(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_startup.moc"
