// Renders the views in their typical states into PNG files, for a person to look at: the control
// bar and the toasts, the title bar with its menus, and the whole player screen playing a real
// clip with the real engine. Usage: veltrix_gallery OUTDIR [MEDIADIR] (needs a real display:
// run it under xvfb-run). Without MEDIADIR the whole-screen shots are left out.

#include "app/veltrix_app.h"
#include "core/version.h"
#include "l10n/app_localizations.h"
#include "screens/player_screen_state.h"
#include "services/preference_store.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

namespace {

enum class Scene { ControlBar, TitleBar };

struct Shot
{
    QString name;
    QSize size;
    QVariantMap props;
    // What to do once the scene stands: click or hover an item by its object name, or show a
    // toast. Empty for a still frame.
    std::function<void(QQuickView &)> action;
    Scene scene = Scene::ControlBar;
};

// One state of the whole player screen: the clip it plays (none for the empty screen), the
// interface language and what to set up once it plays.
struct ScreenShot
{
    QString name;
    QSize size;
    QString lang;
    bool withClip = true;
    std::function<void(QQuickView &, PlayerScreenState &)> setup;
};

QObject *findByName(QObject *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Items created by loaders and repeaters are found among the child items, popups among the
    // plain children.
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems())
            if (QObject *found = findByName(child, name))
                return found;
    }
    for (QObject *child : root->children())
        if (QObject *found = findByName(child, name))
            return found;
    return nullptr;
}

void findAllByName(QObject *root, const QString &name, QList<QQuickItem *> &out)
{
    if (!root)
        return;
    if (auto *it = qobject_cast<QQuickItem *>(root); it && root->objectName() == name)
        out.append(it);
    if (auto *it = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : it->childItems())
            findAllByName(child, name, out);
    }
}

QQuickItem *item(QQuickView &view, const QString &name)
{
    // From the window's own root, so that the pop-ups in its overlay are found too.
    auto *found = qobject_cast<QQuickItem *>(findByName(view.contentItem(), name));
    if (!found)
        std::fprintf(stderr, "gallery: no item named %s\n", qPrintable(name));
    return found;
}

QPoint pointIn(QQuickItem *target, double fx = 0.5, double fy = 0.5)
{
    return target->mapToScene(QPointF(target->width() * fx, target->height() * fy)).toPoint();
}

std::function<void(QQuickView &)> click(const QString &name)
{
    return [name](QQuickView &view) {
        if (QQuickItem *target = item(view, name))
            QTest::mouseClick(&view, Qt::LeftButton, {}, pointIn(target));
    };
}

// Clicks the visible menu entry that reads label.
std::function<void(QQuickView &)> clickEntry(const QString &label)
{
    return [label](QQuickView &view) {
        QList<QQuickItem *> entries;
        findAllByName(view.contentItem(), u"menuEntry"_qs, entries);
        for (QQuickItem *entry : entries) {
            if (entry->isVisible() && entry->property("label").toString() == label) {
                QTest::mouseClick(&view, Qt::LeftButton, {}, pointIn(entry));
                return;
            }
        }
        std::fprintf(stderr, "gallery: no menu entry %s\n", qPrintable(label));
    };
}

// Runs the steps one after the other, with a pause for pop-ups to open between them.
std::function<void(QQuickView &)> steps(QList<std::function<void(QQuickView &)>> list)
{
    return [list](QQuickView &view) {
        for (const auto &step : list) {
            step(view);
            QTest::qWait(300);
        }
    };
}

std::function<void(QQuickView &)> hover(const QString &name, double fx = 0.5)
{
    return [name, fx](QQuickView &view) {
        if (QQuickItem *target = item(view, name)) {
            QTest::mouseMove(&view, pointIn(target, fx * 0.5));
            QTest::mouseMove(&view, pointIn(target, fx));
            // Long enough for tooltips, which wait 600 ms.
            QTest::qWait(900);
        }
    };
}

std::function<void(QQuickView &)> toast(const QString &message, bool success, bool rtl)
{
    return [message, success, rtl](QQuickView &view) {
        QMetaObject::invokeMethod(view.rootObject(), "toast", Q_ARG(QString, message),
                                  Q_ARG(bool, success), Q_ARG(bool, rtl));
    };
}

// A toast with the program's own text for key in the language of the scene.
std::function<void(QQuickView &)> toastKey(const QString &key, bool success, bool rtl)
{
    return [key, success, rtl](QQuickView &view) {
        auto *l10n = view.rootObject()->property("appL10n").value<AppLocalizations *>();
        toast(l10n ? l10n->t(key) : key, success, rtl)(view);
    };
}

QList<Shot> shots()
{
    const QSize wide(1100, 420);
    const QSize compact(560, 420);
    const QSize narrow(380, 420);
    const QVariantMap en{{QStringLiteral("lang"), QStringLiteral("en")}};
    const QVariantMap ar{{QStringLiteral("lang"), QStringLiteral("ar")}};
    auto with = [](QVariantMap base, const QVariantMap &more) {
        for (auto it = more.begin(); it != more.end(); ++it)
            base.insert(it.key(), it.value());
        return base;
    };
    const QVariantMap paused{{QStringLiteral("playing"), false},
                             {QStringLiteral("loop"), true},
                             {QStringLiteral("muted"), true},
                             {QStringLiteral("rate"), 1.5},
                             {QStringLiteral("subtitleOn"), false}};
    const QVariantMap keys{{QStringLiteral("keyHeld"), true}};
    const QVariantMap empty{{QStringLiteral("hasMedia"), false},
                            {QStringLiteral("playing"), false}};

    QList<Shot> list;
    for (const auto &[lang, base] :
         {std::pair{QStringLiteral("en"), en}, {QStringLiteral("ar"), ar}}) {
        list.append({u"wide-%1-playing"_qs.arg(lang), wide, base, {}});
        list.append({u"wide-%1-paused"_qs.arg(lang), wide, with(base, paused), {}});
        list.append({u"wide-%1-keys"_qs.arg(lang), wide, with(base, keys), {}});
        list.append({u"wide-%1-no-media"_qs.arg(lang), wide, with(base, empty), {}});
        list.append({u"wide-%1-menu-speed"_qs.arg(lang), wide, base, click(u"speedButton"_qs)});
        list.append(
            {u"wide-%1-menu-subtitle"_qs.arg(lang), wide, base, click(u"subtitleButton"_qs)});
        list.append({u"wide-%1-menu-audio"_qs.arg(lang), wide, base, click(u"audioButton"_qs)});
        list.append({u"wide-%1-menu-more"_qs.arg(lang), wide, base, click(u"moreButton"_qs)});
        list.append({u"wide-%1-hover-seek"_qs.arg(lang), wide, base, hover(u"seekTrack"_qs, 0.75)});
        list.append(
            {u"wide-%1-hover-button"_qs.arg(lang), wide, base, hover(u"fullscreenButton"_qs)});
        list.append({u"wide-%1-hover-play"_qs.arg(lang), wide, base, hover(u"playButton"_qs)});
        list.append({u"compact-%1-playing"_qs.arg(lang), compact, base, {}});
        list.append({u"compact-%1-paused"_qs.arg(lang), compact, with(base, paused), {}});
        list.append({u"compact-%1-keys"_qs.arg(lang), compact, with(base, keys), {}});
        list.append({u"compact-%1-menu-more"_qs.arg(lang), compact, base, click(u"moreButton"_qs)});
        list.append(
            {u"compact-%1-menu-speed"_qs.arg(lang), compact, base, click(u"speedButton"_qs)});
        list.append({u"narrow-%1-playing"_qs.arg(lang), narrow, base, {}});
    }
    list.append(
        {u"toast-success"_qs, wide, en, toast(u"Screenshot saved to Pictures"_qs, true, false)});
    list.append(
        {u"toast-failure"_qs, wide, en, toast(u"Could not load subtitle"_qs, false, false)});
    list.append({u"toast-rtl"_qs, wide, ar, toast(u"تم حفظ اللقطة في مجلد الصور"_qs, true, true)});
    list.append({u"toast-long"_qs, wide, en,
                 toast(u"Could not open the file: the engine reports that the container is "
                       "damaged near its end and no video stream could be found in it."_qs,
                       false, false)});
    list.append(
        {u"toast-narrow-rtl-failure"_qs, compact, ar, toastKey(u"subtitleFailed"_qs, false, true)});

    // The title bar: wide (menu bar), compact (one menu) and narrow (no application icon).
    const QSize barWide(1100, 540);
    const QSize barCompact(640, 540);
    const QSize barNarrow(460, 280);
    const QVariantMap unread{{QStringLiteral("unread"), 3}};
    const QVariantMap many{{QStringLiteral("unread"), 24}};
    const QVariantMap untitled{{QStringLiteral("title"), QString()},
                               {QStringLiteral("recentCount"), 0}};
    auto bar = [&list](const QString &name, QSize size, const QVariantMap &props,
                       std::function<void(QQuickView &)> action = {}) {
        list.append({name, size, props, std::move(action), Scene::TitleBar});
    };
    for (const auto &[lang, base] :
         {std::pair{QStringLiteral("en"), en}, {QStringLiteral("ar"), ar}}) {
        const bool arabic = lang == u"ar"_qs;
        const QString recentLabel = arabic ? u"الملفات الأخيرة"_qs : u"Recent Files"_qs;
        const QString languageLabel = arabic ? u"اللغة"_qs : u"Language"_qs;
        const QString aboutLabel = arabic ? u"حول البرنامج"_qs : u"About"_qs;
        bar(u"titlebar-wide-%1"_qs.arg(lang), barWide, with(base, unread));
        bar(u"titlebar-compact-%1"_qs.arg(lang), barCompact, with(base, many));
        bar(u"titlebar-narrow-%1"_qs.arg(lang), barNarrow, with(base, unread));
        bar(u"titlebar-wide-%1-keys"_qs.arg(lang), barWide, with(base, keys));
        bar(u"titlebar-compact-%1-keys"_qs.arg(lang), barCompact, with(base, keys));
        bar(u"titlebar-wide-%1-untitled"_qs.arg(lang), barWide, with(base, untitled));
        bar(u"titlebar-wide-%1-menu-file-recent"_qs.arg(lang), barWide, base,
            steps({click(u"fileMenuButton"_qs), clickEntry(recentLabel)}));
        bar(u"titlebar-wide-%1-menu-file-empty"_qs.arg(lang), barWide, with(base, untitled),
            steps({click(u"fileMenuButton"_qs), clickEntry(recentLabel)}));
        bar(u"titlebar-wide-%1-menu-language"_qs.arg(lang), barWide, base,
            click(u"languageMenuButton"_qs));
        bar(u"titlebar-compact-%1-menu"_qs.arg(lang), barCompact, base,
            click(u"compactMenuButton"_qs));
        bar(u"titlebar-compact-%1-menu-language"_qs.arg(lang), barCompact, base,
            steps({click(u"compactMenuButton"_qs), clickEntry(languageLabel)}));
        bar(u"titlebar-narrow-%1-menu-recent"_qs.arg(lang), barNarrow, base,
            steps({click(u"compactMenuButton"_qs), clickEntry(recentLabel)}));
        bar(u"titlebar-wide-%1-about"_qs.arg(lang), barWide, base,
            steps({click(u"helpMenuButton"_qs), clickEntry(aboutLabel)}));
        bar(u"titlebar-wide-%1-hover-close"_qs.arg(lang), barWide, base,
            hover(u"closeButton"_qs));
        bar(u"titlebar-wide-%1-hover-bell"_qs.arg(lang), barWide, with(base, unread),
            hover(u"bellButton"_qs));
    }
    return list;
}

void setField(PlayerScreenState &st, const std::function<void()> &change)
{
    change();
    Q_EMIT st.changed();
}

QList<ScreenShot> screenShots()
{
    const QSize window(1100, 680);
    const QSize smallest(400, 280);
    auto still = [](QQuickView &, PlayerScreenState &) {};
    auto paused = [](QQuickView &, PlayerScreenState &st) {
        st.service()->pause();
        if (!QTest::qWaitFor([&st] { return !st.playing(); }, 3000))
            std::fprintf(stderr, "gallery: the clip did not pause\n");
    };
    auto fullscreen = [](QQuickView &, PlayerScreenState &st) {
        setField(st, [&st] {
            st._fullscreen = true;
            st._controlsVisible = false;
        });
    };
    auto locked = [](QQuickView &, PlayerScreenState &st) {
        setField(st, [&st] { st._locked = true; });
    };
    auto ended = [](QQuickView &, PlayerScreenState &st) {
        st.service()->seekTo(9'300'000);
        if (!QTest::qWaitFor([&st] { return st.ended(); }, 8000))
            std::fprintf(stderr, "gallery: the clip did not end\n");
    };
    auto keysHeld = [](QQuickView &, PlayerScreenState &st) {
        setField(st, [&st] { st._keyHeld = true; });
    };
    auto volumeHud = [](QQuickView &, PlayerScreenState &st) {
        setField(st, [&st] {
            st._hudIcon = u"volume_up-fill"_qs;
            st._hudText = u"64%"_qs;
            st._hudValue = 0.64;
        });
    };
    auto seekFlash = [](QQuickView &, PlayerScreenState &st) {
        setField(st, [&st] { st._seekFlash = u"00:04 / 00:10   (+00:02)"_qs; });
    };
    auto fastBack = [](QQuickView &, PlayerScreenState &st) {
        setField(st, [&st] { st._fastDir = -1; });
    };
    auto drawer = [](QQuickView &, PlayerScreenState &st) {
        setField(st, [&st] { st._playlistOpen = true; });
    };
    auto dragOver = [](QQuickView &, PlayerScreenState &st) { st.setDragOver(true); };
    return {
        {u"screen-empty"_qs, window, u"en"_qs, false, still},
        {u"screen-empty-ar"_qs, window, u"ar"_qs, false, still},
        {u"screen-empty-smallest"_qs, smallest, u"en"_qs, false, still},
        {u"screen-playing"_qs, window, u"en"_qs, true, still},
        {u"screen-paused"_qs, window, u"en"_qs, true, paused},
        {u"screen-fullscreen-hidden"_qs, window, u"en"_qs, true, fullscreen},
        {u"screen-locked"_qs, window, u"en"_qs, true, locked},
        {u"screen-ended"_qs, window, u"en"_qs, true, ended},
        {u"screen-keys"_qs, window, u"en"_qs, true, keysHeld},
        {u"screen-hud-volume"_qs, window, u"en"_qs, true, volumeHud},
        {u"screen-seek-flash"_qs, window, u"en"_qs, true, seekFlash},
        {u"screen-fast-back"_qs, window, u"en"_qs, true, fastBack},
        {u"screen-drawer"_qs, window, u"en"_qs, true, drawer},
        {u"screen-drag-over"_qs, window, u"en"_qs, true, dragOver},
        {u"screen-playing-ar"_qs, window, u"ar"_qs, true, still},
        {u"screen-locked-ar"_qs, window, u"ar"_qs, true, locked},
        {u"screen-drawer-ar"_qs, window, u"ar"_qs, true, drawer},
        {u"screen-ended-ar"_qs, window, u"ar"_qs, true, ended},
        {u"screen-playing-smallest"_qs, smallest, u"en"_qs, true, still},
        {u"screen-ended-smallest"_qs, smallest, u"en"_qs, true, ended},
    };
}

// Plays the clip in a real player screen, sets the state up and grabs the window.
bool renderScreen(const ScreenShot &shot, const QString &clip, const QDir &out)
{
    QQuickView view;
    view.engine()->addImportPath(u"qrc:/"_qs);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(shot.size);
    view.setInitialProperties({{u"initialFile"_qs, QString()}});
    view.setSource(QUrl(u"qrc:/Veltrix/PlayerScreen.qml"_qs));
    if (view.status() != QQuickView::Ready) {
        for (const auto &error : view.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return false;
    }
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return false;
    // The application root (the engine's singleton, made with the screen) sets the language.
    VeltrixApp::instance()->setLocale(shot.lang);
    auto *st = view.rootObject()->findChild<PlayerScreenState *>();
    if (!st)
        return false;
    if (shot.withClip) {
        st->openFile(clip);
        // Far enough in for a picture that shows what the clip is.
        if (!QTest::qWaitFor([st] { return st->playing() && st->position() > 1'500'000; },
                             15000)) {
            std::fprintf(stderr, "gallery: %s did not play\n", qPrintable(clip));
            return false;
        }
    }
    QTest::qWait(600);
    shot.setup(view, *st);
    QTest::qWait(700);
    const QImage image = view.grabWindow();
    const QString path = out.filePath(shot.name + u".png"_qs);
    st->dispose();
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "gallery: could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: veltrix_gallery OUTDIR [MEDIADIR]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.absolutePath())) {
        std::fprintf(stderr, "gallery: cannot create %s\n", argv[1]);
        return 1;
    }
    const QUrl controlBarScene =
        QUrl::fromLocalFile(QStringLiteral(VELTRIX_SOURCE_DIR "/tests/gallery/GalleryScene.qml"));
    const QUrl titleBarScene =
        QUrl::fromLocalFile(QStringLiteral(VELTRIX_SOURCE_DIR "/tests/gallery/TitleBarScene.qml"));
    QGuiApplication::setApplicationVersion(QString::fromUtf16(core::kAppVersion));
    // The player screen keeps its preferences in a folder of its own, not the user's.
    QTemporaryDir profile;
    PreferenceStore::setLocationForTesting(profile.path());

    // The program's own interface texts; the scene falls back to its stand-in without them.
    AppLocalizations english(u"en"_qs);
    AppLocalizations arabic(u"ar"_qs);

    int failures = 0;
    for (const Shot &shot : shots()) {
        // A fresh scene per shot, so that no popup, hover or toast carries over.
        QQuickView view;
        // The program's QML module lives in the resources under /Veltrix.
        view.engine()->addImportPath(u"qrc:/"_qs);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(shot.size);
        view.setSource(shot.scene == Scene::TitleBar ? titleBarScene : controlBarScene);
        if (view.status() != QQuickView::Ready) {
            for (const auto &error : view.errors())
                std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
            return 1;
        }
        for (auto it = shot.props.begin(); it != shot.props.end(); ++it)
            view.rootObject()->setProperty(it.key().toUtf8().constData(), it.value());
        const bool inArabic = shot.props.value(u"lang"_qs) == u"ar"_qs;
        view.rootObject()->setProperty(
            "appL10n", QVariant::fromValue<QObject *>(inArabic ? &arabic : &english));
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) {
            std::fprintf(stderr, "gallery: window not shown\n");
            return 1;
        }
        QTest::qWait(400);
        if (shot.action) {
            shot.action(view);
            QTest::qWait(450);
        }
        const QImage image = view.grabWindow();
        const QString path = out.filePath(shot.name + u".png"_qs);
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "gallery: could not write %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
    }
    if (argc >= 3) {
        // The clip alone in a folder, so that its end is the end of the playlist.
        QTemporaryDir solo;
        const QString clip = solo.filePath(u"clip.mkv"_qs);
        QFile::copy(QDir(QString::fromLocal8Bit(argv[2])).filePath(u"clip.mkv"_qs), clip);
        for (const ScreenShot &shot : screenShots()) {
            if (!renderScreen(shot, clip, out))
                ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
