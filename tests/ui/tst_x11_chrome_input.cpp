// The chrome of the whole player screen as a user meets it, with real pointer and key events in
// a real window: what the bars, the drawer and the menus leave never reaches the picture, the
// keys always come back to the screen, the key hints follow the Control key, and toasts stand
// above the dialogs.

#include "app/veltrix_app.h"
#include "platform/platform.h"
#include "screen_test_set.h"
#include "screens/player_screen_state.h"
#include "services/preference_store.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

using namespace Qt::StringLiterals;

namespace {

// Items by object name, the pop-ups' own objects and their contents in the overlay included.
QObject *findObject(QObject *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems()) {
            if (QObject *found = findObject(child, name))
                return found;
        }
    }
    for (QObject *child : root->children()) {
        if (QObject *found = findObject(child, name))
            return found;
    }
    return nullptr;
}

QPoint sceneAt(QQuickItem *item, QPointF local)
{
    return item->mapToScene(local).toPoint();
}

QPoint centreOf(QQuickItem *item)
{
    return sceneAt(item, QPointF(item->width() / 2, item->height() / 2));
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

class ChromeInputTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_profile;
    std::unique_ptr<ScreenTestSet> m_set;
    // The program's own file dialog in the window instead of the double.
    bool m_systemDialogs = false;
    std::unique_ptr<QQuickView> m_view;
    PlayerScreenState *m_st = nullptr;

    QQuickItem *item(const QString &name)
    {
        auto *found = qobject_cast<QQuickItem *>(findObject(m_view->contentItem(), name));
        if (!found)
            qWarning("no item named %s", qPrintable(name));
        return found;
    }

    QQuickItem *root() const { return m_view->rootObject(); }

    void show(QSize size)
    {
        m_view = std::make_unique<QQuickView>();
        m_view->engine()->addImportPath(u"qrc:/"_s);
        ScreenDependencies dependencies = m_set->dependencies();
        if (m_systemDialogs)
            dependencies.dialogs = Platform::dialogs();
        ScreenDependencies::provide(m_view->engine(), dependencies);
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setInitialProperties({{u"initialFile"_s, QString()}});
        m_view->resize(size);
        m_view->setSource(QUrl(u"qrc:/Veltrix/PlayerScreen.qml"_s));
        QVERIFY2(m_view->status() == QQuickView::Ready,
                 qPrintable(m_view->errors().value(0).toString()));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
        m_st = root()->findChild<PlayerScreenState *>();
        QVERIFY(m_st);
        QVERIFY(VeltrixApp::instance());
        VeltrixApp::instance()->setLocale(u"en"_s);
        QTRY_VERIFY(root()->hasActiveFocus());
    }

    int doubleClickMs() const { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

    // Whether the wheel turned at a point was taken by something.
    bool wheelTaken(QPoint at)
    {
        QWheelEvent wheel(at, m_view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_view.get(), &wheel);
        return wheel.isAccepted();
    }

    // A vertical drag with the left button, as one changes volume or brightness on the picture.
    void dragUp(QPoint from)
    {
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, from);
        for (int dy = 10; dy <= 80; dy += 10)
            QTest::mouseMove(m_view.get(), from - QPoint(0, dy), 15);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, from - QPoint(0, 80), 15);
    }

    // What the view is handed to show its key hints.
    bool hintsShown()
    {
        const bool bar = item(u"controlBar"_s)->property("keyHeld").toBool();
        const bool title = item(u"titleBar"_s)->property("keyHeld").toBool();
        if (bar != title)
            qWarning("the control bar and the title bar disagree on the key hints");
        return bar && title;
    }

    bool popupVisible(const QString &name)
    {
        QObject *popup = findObject(m_view->contentItem(), name);
        return popup && popup->property("visible").toBool();
    }

    // Every gesture that the picture's surface reports.
    struct GestureSpies
    {
        explicit GestureSpies(QObject *surface)
            : tap(surface, SIGNAL(tap())), doubleTap(surface, SIGNAL(doubleTap())),
              pan(surface, SIGNAL(panStart(double, double))),
              longPress(surface, SIGNAL(longPressStart(double)))
        {}
        int total() const
        {
            return tap.count() + doubleTap.count() + pan.count() + longPress.count();
        }
        QSignalSpy tap, doubleTap, pan, longPress;
    };

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<QTemporaryDir>();
        QVERIFY(m_profile->isValid());
        PreferenceStore::setLocationForTesting(m_profile->path());
        m_set = std::make_unique<ScreenTestSet>();
        m_set->headless = false;
        m_systemDialogs = false;
    }

    void cleanup()
    {
        if (m_st)
            m_st->dispose();
        m_st = nullptr;
        m_view.reset();
        m_set.reset();
        Platform::setQmlEngine(nullptr);
        Platform::setMainWindow(nullptr);
    }

    void cleanupTestCase() { PlayerService::shutdownAll(); }

    // With nothing open a tap on the picture opens the file dialog, so any press that slips
    // through the chrome shows as a dialog request.
    void chromeShieldsThePicture_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("drawer");
        QTest::addColumn<bool>("leftButtonToo");
        // The band of the title bar moves the window and maximizes by design with the left
        // button; the rest of it must not reach the picture.
        QTest::newRow("control bar panel edge") << u"panelEdge"_s << false << true;
        QTest::newRow("control bar time label") << u"positionText"_s << false << true;
        QTest::newRow("control bar shade") << u"shade"_s << false << true;
        QTest::newRow("title bar") << u"titleText"_s << false << false;
        QTest::newRow("drawer header") << u"drawerTitle"_s << true << true;
    }
    void chromeShieldsThePicture()
    {
        QFETCH(QString, where);
        QFETCH(bool, drawer);
        QFETCH(bool, leftButtonToo);
        show(QSize(1000, 600));
        if (drawer) {
            m_st->_togglePlaylist();
            QTRY_COMPARE(item(u"drawerSlot"_s)->x(), 0.0);
        }
        QQuickItem *bar = item(u"controlBar"_s);
        QPoint at;
        if (where == u"panelEdge"_s)
            at = sceneAt(bar, QPointF(24, bar->height() - 60)); // inside the glass, left of its row
        else if (where == u"shade"_s)
            at = sceneAt(bar, QPointF(bar->width() / 2, 20));
        else
            at = centreOf(item(where));

        GestureSpies gestures(item(u"gestureSurface"_s));
        if (leftButtonToo) {
            QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at);
            QTest::qWait(doubleClickMs() + 100);
            QTest::mouseDClick(m_view.get(), Qt::LeftButton, {}, at);
            QTest::qWait(doubleClickMs() + 100);
            dragUp(at);
        }
        QTest::mouseClick(m_view.get(), Qt::RightButton, {}, at);
        QTest::mouseClick(m_view.get(), Qt::MiddleButton, {}, at);
        QTest::qWait(doubleClickMs() + 150);

        QCOMPARE(gestures.total(), 0);
        QCOMPARE(m_set->platform.dialogs.requests.size(), 0);
        QCOMPARE(m_st->playlistOpen(), drawer);
        QVERIFY(!m_st->fullscreen());
        QVERIFY2(wheelTaken(at), "the wheel passes through");
    }

    void pressOutsideAMenuOnlyClosesIt_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("pressOn"); // an item's name, or "picture"
        QTest::newRow("speed panel, picture")
            << u"speedButton"_s << u"speedPanel"_s << u"picture"_s;
        QTest::newRow("speed panel, its own button")
            << u"speedButton"_s << u"speedPanel"_s << u"speedButton"_s;
        QTest::newRow("more menu, fullscreen button")
            << u"moreButton"_s << u"moreMenu"_s << u"fullscreenButton"_s;
        QTest::newRow("more menu, picture") << u"moreButton"_s << u"moreMenu"_s << u"picture"_s;
        QTest::newRow("file menu, picture")
            << u"fileMenuButton"_s << u"menuPopup"_s << u"picture"_s;
        QTest::newRow("language menu, settings button")
            << u"languageMenuButton"_s << u"menuPopup"_s << u"settingsButton"_s;
        QTest::newRow("file menu, its own button")
            << u"fileMenuButton"_s << u"menuPopup"_s << u"fileMenuButton"_s;
    }
    void pressOutsideAMenuOnlyClosesIt()
    {
        QFETCH(QString, opener);
        QFETCH(QString, menu);
        QFETCH(QString, pressOn);
        show(QSize(1000, 600));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(item(opener)));
        QTRY_VERIFY(popupVisible(menu));
        // The menu settles into place before the press.
        QTest::qWait(300);

        GestureSpies gestures(item(u"gestureSurface"_s));
        QSignalSpy settings(m_st, &PlayerScreenState::settingsRequested);
        const QPoint at = pressOn == u"picture"_s ? QPoint(500, 300) : centreOf(item(pressOn));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!popupVisible(menu));
        QTest::qWait(doubleClickMs() + 150);

        QVERIFY(!popupVisible(menu));
        QCOMPARE(gestures.total(), 0);
        QCOMPARE(m_set->platform.dialogs.requests.size(), 0);
        QCOMPARE(settings.count(), 0);
        QVERIFY(!m_set->platform.window.names().contains(u"fullscreen on"_s));
    }

    void keyHintsFollowControl()
    {
        show(QSize(1000, 600));
        QTest::keyPress(m_view.get(), Qt::Key_Control);
        QTRY_VERIFY(hintsShown());
        QTest::keyRelease(m_view.get(), Qt::Key_Control);
        QTRY_VERIFY(!hintsShown());

        // An open menu hides them, for as long as it is open.
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(item(u"speedButton"_s)));
        QTRY_VERIFY(popupVisible(u"speedPanel"_s));
        QTest::keyPress(m_view.get(), Qt::Key_Control);
        QTest::qWait(100);
        QVERIFY(!hintsShown());
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(500, 300));
        QTRY_VERIFY(!popupVisible(u"speedPanel"_s));
        QTRY_VERIFY(hintsShown());
        QTest::keyRelease(m_view.get(), Qt::Key_Control);
        QTRY_VERIFY(!hintsShown());
    }

    // Control + S and Control + 0 open a dialog while Control is down; the release goes to the
    // dialog.
    void keyHintsGoWithADialog_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("settings") << int(Qt::Key_S) << u"settingsDialog"_s;
        QTest::newRow("shortcuts") << int(Qt::Key_0) << u"shortcutsDialog"_s;
    }
    void keyHintsGoWithADialog()
    {
        QFETCH(int, key);
        QFETCH(QString, dialog);
        show(QSize(1000, 600));
        QTest::keyPress(m_view.get(), Qt::Key_Control);
        QTRY_VERIFY(hintsShown());
        QTest::keyClick(m_view.get(), Qt::Key(key), Qt::ControlModifier);
        QTRY_VERIFY(root()->property(dialog.toUtf8().constData()).value<QObject *>());
        QObject *open = root()->property(dialog.toUtf8().constData()).value<QObject *>();
        QTRY_VERIFY(open->property("opened").toBool());
        QVERIFY(!hintsShown());
        QTest::keyRelease(m_view.get(), Qt::Key_Control);
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!root()->property(dialog.toUtf8().constData()).value<QObject *>());
        QTRY_VERIFY(root()->hasActiveFocus());
        QTest::qWait(100);
        QVERIFY(!hintsShown());
        // Control works as before.
        QTest::keyPress(m_view.get(), Qt::Key_Control);
        QTRY_VERIFY(hintsShown());
        QTest::keyRelease(m_view.get(), Qt::Key_Control);
        QTRY_VERIFY(!hintsShown());
    }

    void keyHintsGoWithTheFileDialog()
    {
        // The program's own file dialog in the window, not the double.
        m_systemDialogs = true;
        show(QSize(1000, 600));
        Platform::setQmlEngine(m_view->engine());
        Platform::setMainWindow(m_view.get());
        QTest::keyPress(m_view.get(), Qt::Key_Control);
        QTRY_VERIFY(hintsShown());
        QTest::keyClick(m_view.get(), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(findObject(m_view->contentItem(), u"fileDialogListView"_s));
        QVERIFY(!hintsShown());
        QTest::keyRelease(m_view.get(), Qt::Key_Control);
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(root()->hasActiveFocus());
        QTest::qWait(100);
        QVERIFY(!hintsShown());
    }

    void keyHintsGoWhenTheWindowLosesTheKeys()
    {
        show(QSize(1000, 600));
        QTest::keyPress(m_view.get(), Qt::Key_Control);
        QTRY_VERIFY(hintsShown());
        // The release goes to another window.
        QWindow other;
        other.resize(200, 200);
        other.show();
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!hintsShown());
        other.hide();
        m_view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
        QTRY_VERIFY(root()->hasActiveFocus());
        QTest::qWait(100);
        QVERIFY(!hintsShown());
    }

    // After a slider was used or Tab pressed, the arrows still seek and set the volume through
    // the screen: Left and Right leave the volume alone, Up and Down move it by 5.
    void keysAlwaysReachTheScreen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("volume slider clicked") << u"volumeClick"_s;
        QTest::newRow("volume slider dragged") << u"volumeDrag"_s;
        QTest::newRow("tab") << u"tab"_s;
        QTest::newRow("speed slider") << u"speedSlider"_s;
    }
    void keysAlwaysReachTheScreen()
    {
        QFETCH(QString, how);
        show(QSize(1000, 600));
        QQuickItem *volume = item(u"volumeSlider"_s);
        if (how == u"volumeClick"_s) {
            QTest::mouseClick(
                m_view.get(), Qt::LeftButton, {},
                sceneAt(volume, QPointF(volume->width() * 0.3, volume->height() / 2)));
            QTRY_VERIFY(qAbs(m_st->volume() - 80) > 1);
        } else if (how == u"volumeDrag"_s) {
            const QPoint from = centreOf(volume);
            QTest::mousePress(m_view.get(), Qt::LeftButton, {}, from);
            for (int dx = 5; dx <= 30; dx += 5)
                QTest::mouseMove(m_view.get(), from - QPoint(dx, 0), 15);
            QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, from - QPoint(30, 0), 15);
            QTRY_VERIFY(qAbs(m_st->volume() - 80) > 1);
        } else if (how == u"tab"_s) {
            QTest::keyClick(m_view.get(), Qt::Key_Tab);
            QTest::keyClick(m_view.get(), Qt::Key_Tab);
        } else {
            QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(item(u"speedButton"_s)));
            QTRY_VERIFY(popupVisible(u"speedPanel"_s));
            QTest::qWait(300);
            QQuickItem *slider = item(u"speedSlider"_s);
            QTest::mouseClick(
                m_view.get(), Qt::LeftButton, {},
                sceneAt(slider, QPointF(slider->width() * 0.6, slider->height() / 2)));
            QTRY_VERIFY(m_st->rate() > 2.0);
            // The panel stays open: its slider does not take the keys either.
        }
        QTest::qWait(100);
        const double level = m_st->volume();
        const double rate = m_st->rate();
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
            QTest::keyClick(m_view.get(), key);
            QTest::qWait(100);
            QCOMPARE(m_st->volume(), level);
            QCOMPARE(m_st->rate(), rate);
        }
        QTest::keyClick(m_view.get(), Qt::Key_Down);
        QTRY_COMPARE(m_st->volume(), qMax(0.0, level - 5));
        QTest::keyClick(m_view.get(), Qt::Key_Up);
        QTRY_COMPARE(m_st->volume(), qMin(100.0, qMax(0.0, level - 5) + 5));
        QCOMPARE(m_view->activeFocusItem(), root());
    }

    // The About box has the keys while it is open, like the other dialogs, and gives them back.
    void aboutBoxHoldsTheKeys()
    {
        show(QSize(1000, 600));
        const double level = m_st->volume();
        QVERIFY(QMetaObject::invokeMethod(item(u"titleBar"_s), "showAbout"));
        QObject *about = findObject(m_view->contentItem(), u"aboutDialog"_s);
        QVERIFY(about);
        QTRY_VERIFY(about->property("opened").toBool());
        QTest::keyClick(m_view.get(), Qt::Key_Down);
        QTest::qWait(100);
        QCOMPARE(m_st->volume(), level);
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!about->property("visible").toBool());
        QTRY_VERIFY(root()->hasActiveFocus());
        QTest::keyClick(m_view.get(), Qt::Key_Down);
        QTRY_COMPARE(m_st->volume(), qMax(0.0, level - 5));
    }

    // "Playback engine reloaded" reports on the open settings dialog's own switch: the toast
    // stands above the dialog and its dimming, in a wide window and in one the dialog fills.
    void toastsStandAboveDialogs_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1000, 600);
        QTest::newRow("narrow") << QSize(400, 500);
    }
    void toastsStandAboveDialogs()
    {
        QFETCH(QSize, size);
        show(size);
        m_st->_openSettings();
        QObject *dialog = nullptr;
        QTRY_VERIFY((dialog = root()->property("settingsDialog").value<QObject *>()));
        QTRY_VERIFY(dialog->property("opened").toBool());
        // A failure toast: its red icon tells it from the dialog's own colours.
        m_st->_toast(u"Playback engine reloaded"_s, false);
        QQuickItem *icon = nullptr;
        QTRY_VERIFY((icon = item(u"toastIcon"_s)));
        QTest::qWait(500);
        const QImage shot = m_view->grabWindow();
        const qreal ratio = m_view->devicePixelRatio();
        // Within the filled circle, left of the exclamation mark.
        const QPoint inRed = sceneAt(icon, QPointF(icon->width() * 0.25, icon->height() * 0.5));
        const QRgb pixel = shot.pixel(qRound(inRed.x() * ratio), qRound(inRed.y() * ratio));
        QVERIFY2(near(pixel, qRgb(0xE9, 0x45, 0x60), 24),
                 qPrintable(u"the icon shows as #%1"_s.arg(pixel & 0xFFFFFF, 6, 16, QChar(u'0'))));
    }
};

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    qputenv("VELTRIX_AUDIO_OUTPUT", "null");
    // The screen polls the announcement feed: a closed local port, never the network.
    qputenv("VELTRIX_FEED_URL", "http://127.0.0.1:9/announcements.json");
    QGuiApplication app(argc, argv);
    ChromeInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_chrome_input.moc"
