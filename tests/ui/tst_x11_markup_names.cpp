// Names and titles that come from files are shown as the very text they are. A clip whose
// file name and track titles are markup, some of it pointing at a local server, goes through
// every view that shows such text: the title bar, the track menus, the toasts of the track
// keys, the playlist drawer and the recent files. Nothing is fetched and the markup is shown
// as written.

#include "app/veltrix_app.h"
#include "connection_counter.h"
#include "find_item.h"
#include "screens/player_screen_state.h"
#include "screens/screen_dependencies.h"
#include "services/preference_store.h"
#include "services/preferences.h"
#include "test_media.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <utility>

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

using namespace Qt::StringLiterals;

// Stops the test at the first text shown otherwise.
#define EXPECT_SHOWN_AS_WRITTEN(...)                                                               \
    do {                                                                                           \
        expectShownAsWritten(__VA_ARGS__);                                                         \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

namespace {

// The file name, with no "/" (it cannot hold one), and the track titles.
const QString kName = u"<b>Bold &lt;3 <i>.mkv"_s;
const QString kNameMark = u"<b>Bold &lt;3"_s;
const QString kAudioMark = u"<img src=\"{server}/audio.png\">Main"_s;
const QString kSecondAudioMark = u"<b>Commentary</b> &amp;"_s;
const QString kSubtitleMark = u"<img src=\"{server}/subtitle.png\" width=\"900\">English"_s;

// Every text item of the window (popups included) whose text holds the mark.
void collectTexts(QQuickItem *item, const QString &mark, QList<QQuickItem *> *out)
{
    if (!item)
        return;
    if (item->inherits("QQuickText") && item->isVisible() &&
        item->property("text").toString().contains(mark))
        out->append(item);
    for (QQuickItem *child : item->childItems())
        collectTexts(child, mark, out);
}

QObject *findPopup(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (QObject *found = item->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return found;
    for (QQuickItem *child : item->childItems()) {
        if (QObject *found = findPopup(child, name))
            return found;
    }
    return nullptr;
}

// The menu row with this label.
QQuickItem *findEntry(QQuickItem *root, const QString &label)
{
    if (!root)
        return nullptr;
    if (root->objectName() == u"menuEntry" && root->property("label").toString() == label)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findEntry(child, label))
            return found;
    }
    return nullptr;
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

class MarkupNamesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_clip;
    ConnectionCounter m_server;
    Preferences m_prefs;
    std::unique_ptr<QQuickView> m_view;
    PlayerScreenState *m_st = nullptr;

    QString withServer(QString text) const { return text.replace(u"{server}"_s, m_server.base()); }

    QStringList textsWith(const QString &mark) const
    {
        QList<QQuickItem *> items;
        collectTexts(m_view->contentItem(), mark, &items);
        QStringList texts;
        for (QQuickItem *item : std::as_const(items))
            texts.append(item->property("text").toString());
        return texts;
    }

    // The mark is on screen, in as many text items as expected at least, and each shows it
    // as plain text: any other text format reads it as markup.
    void expectShownAsWritten(const QString &mark, int atLeast = 1)
    {
        QList<QQuickItem *> items;
        QTRY_VERIFY_WITH_TIMEOUT((items.clear(), collectTexts(m_view->contentItem(), mark, &items),
                                  items.size() >= atLeast),
                                 5000);
        for (QQuickItem *item : std::as_const(items)) {
            // 0 is Text.PlainText.
            QVERIFY2(item->property("textFormat").toInt() == 0,
                     qPrintable(u"shown as markup: "_s + item->property("text").toString()));
        }
    }

    // A popup by name: a child of some item in the tree (views made by a Repeater are not
    // QObject children of the root).
    QObject *popup(const char *name) const
    {
        return findPopup(m_view->contentItem(), QString::fromLatin1(name));
    }
    bool opened(const char *name) const
    {
        const QObject *menu = popup(name);
        return menu && menu->property("opened").toBool();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.isListening());
        PreferenceStore::setLocationForTesting(m_dir.filePath(u"prefs"_s));
        // Thumbnails go to the test's own folder; set before the first engine starts.
        qputenv("LOCALAPPDATA", m_dir.filePath(u"cache"_s).toUtf8());

        // The generated clip with its track titles replaced, under the markup name.
        const QString made = m_dir.filePath(u"made.mkv"_s);
        QProcess ffmpeg;
        ffmpeg.start(u"ffmpeg"_s,
                     {u"-hide_banner"_s, u"-loglevel"_s, u"error"_s, u"-y"_s, u"-i"_s,
                      testMedia(u"clip.mkv"_s), u"-map"_s, u"0"_s, u"-c"_s, u"copy"_s,
                      u"-metadata:s:a:0"_s, u"title="_s + withServer(kAudioMark),
                      u"-metadata:s:a:1"_s, u"title="_s + kSecondAudioMark, u"-metadata:s:s:0"_s,
                      u"title="_s + withServer(kSubtitleMark), made});
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
        QVERIFY(QDir().mkpath(m_dir.filePath(u"media"_s)));
        m_clip = m_dir.filePath(u"media/"_s + kName);
        QVERIFY(QFile::rename(made, m_clip));
    }

    void cleanupTestCase()
    {
        if (m_st)
            m_st->dispose();
        m_view.reset();
        PlayerService::shutdownAll();
    }

    void namesAndTitlesShowAsWritten()
    {
        m_view = std::make_unique<QQuickView>();
        m_view->engine()->addImportPath(u"qrc:/"_s);
        ScreenDependencies::provide(m_view->engine(), ScreenDependencies::system(&m_prefs));
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setInitialProperties({{u"initialFile"_s, QString()}});
        m_view->resize(1100, 680);
        m_view->setSource(QUrl(u"qrc:/Veltrix/PlayerScreen.qml"_s));
        QVERIFY2(m_view->status() == QQuickView::Ready,
                 qPrintable(m_view->errors().value(0).toString()));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
        m_st = m_view->rootObject()->findChild<PlayerScreenState *>();
        QVERIFY(m_st);
        VeltrixApp::instance()->setLocale(u"en"_s);

        m_st->openFile(m_clip);
        QTRY_VERIFY_WITH_TIMEOUT(m_st->playing() && m_st->position() > 300'000, 15000);
        QTRY_VERIFY(m_st->tracks()->audioTracks()->count() == 2);

        // The title bar.
        EXPECT_SHOWN_AS_WRITTEN(kNameMark);

        // The track menus.
        for (const auto &[name, mark] : {std::pair{"audioMenu", u"audio.png"_s},
                                         std::pair{"subtitleMenu", u"subtitle.png"_s}}) {
            QObject *menu = popup(name);
            QVERIFY2(menu, name);
            QMetaObject::invokeMethod(menu, "open");
            QTRY_VERIFY(menu->property("visible").toBool());
            EXPECT_SHOWN_AS_WRITTEN(mark);
            QMetaObject::invokeMethod(menu, "close");
            QTRY_VERIFY(!menu->property("visible").toBool());
        }

        // The toasts of the audio key name the track chosen: each of the two in turn.
        QTRY_VERIFY(m_view->rootObject()->hasActiveFocus());
        const QString toastMark = u"Audio Track: "_s;
        QTest::keyClick(m_view.get(), Qt::Key_B);
        EXPECT_SHOWN_AS_WRITTEN(toastMark);
        const QStringList first = textsWith(toastMark);
        QTest::keyClick(m_view.get(), Qt::Key_B);
        QTRY_VERIFY(!textsWith(toastMark).isEmpty() && textsWith(toastMark) != first);
        EXPECT_SHOWN_AS_WRITTEN(toastMark);
        const QString both = first.join(u' ') + textsWith(toastMark).join(u' ');
        QVERIFY2(both.contains(kSecondAudioMark) && both.contains(u"audio.png"_s),
                 qPrintable(both));

        // The playlist drawer lists the file under its name.
        m_st->_togglePlaylist();
        EXPECT_SHOWN_AS_WRITTEN(kNameMark, 2);
        m_st->_togglePlaylist();

        // The recent files.
        // The pointer brings back the title bar, which hides while the clip plays.
        const QPoint fileButton = centreOf(findItem(m_view->contentItem(), u"fileMenuButton"_s));
        QTest::mouseMove(m_view.get(), fileButton - QPoint(0, 1));
        QTest::mouseMove(m_view.get(), fileButton);
        QTRY_VERIFY(m_st->controlsVisible());
        QTest::qWait(400);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, fileButton);
        QQuickItem *recentEntry = nullptr;
        QTRY_VERIFY(opened("menuPopup"));
        QTRY_VERIFY((recentEntry = findEntry(m_view->contentItem(), u"Recent Files"_s)));
        QTest::qWait(400);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(recentEntry));
        QTRY_VERIFY(opened("submenuPopup"));
        EXPECT_SHOWN_AS_WRITTEN(kNameMark, 2);

        // Whatever a view asked for would have arrived by now.
        QTest::qWait(1000);
        QCOMPARE(m_server.count(), 0);
    }
};

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    qputenv("VELTRIX_AUDIO_OUTPUT", "null");
    // The screen polls the announcement feed: a closed local port, never the network.
    qputenv("VELTRIX_FEED_URL", "http://127.0.0.1:9/announcements.json");
    QGuiApplication app(argc, argv);
    MarkupNamesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_markup_names.moc"
