// Renders the control bar, the toasts, the announcement views, the playlist drawer and the
// dialogs in their typical states into PNG files, for a person to look at. Usage:
// veltrix_gallery OUTDIR (needs a real display: run it under xvfb-run).

#include "l10n/app_localizations.h"
#include "services/announcement_images.h"
#include "services/thumb_cache.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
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

struct Shot
{
    QString name;
    QSize size;
    QVariantMap props;
    // What to do once the scene stands: click or hover an item by its object name, or show a
    // toast. Empty for a still frame.
    std::function<void(QQuickView &)> action;
    // The scene file under tests/gallery.
    QString scene = u"GalleryScene.qml"_qs;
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

QQuickItem *item(QQuickView &view, const QString &name)
{
    auto *found = qobject_cast<QQuickItem *>(findByName(view.rootObject(), name));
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

// A picture for the announcement cards, as a data: address: a megaphone-like mark on a
// gradient.
QString samplePicture()
{
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 96, 96);
    gradient.setColorAt(0, QColor(0x00, 0xC9, 0xA7));
    gradient.setColorAt(1, QColor(0x1E, 0x3A, 0x8A));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawPolygon(
        QPolygonF({QPointF(26, 40), QPointF(62, 24), QPointF(62, 72), QPointF(26, 56)}));
    painter.drawRoundedRect(QRectF(18, 40, 12, 16), 3, 3);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return u"data:image/png;base64,"_qs + QString::fromLatin1(png.toBase64());
}

QList<Shot> announcementShots()
{
    const QString scene = u"AnnouncementScene.qml"_qs;
    auto props = [](const QString &lang, const QString &mode, QVariantMap more = {}) {
        more.insert(u"lang"_qs, lang);
        more.insert(u"mode"_qs, mode);
        return more;
    };
    const QVariantMap fixed{{u"dismissible"_qs, false}};
    const QVariantMap none{{u"count"_qs, 0}};
    const QVariantMap many{{u"count"_qs, 12}};
    // The live card enters over a quarter of a second once the window draws.
    const auto settled = [](QQuickView &) { QTest::qWait(500); };
    QList<Shot> list;
    list.append(
        {u"announce-cards-en"_qs, QSize(940, 560), props(u"en"_qs, u"cards"_qs), {}, scene});
    list.append(
        {u"announce-cards-ar"_qs, QSize(940, 560), props(u"ar"_qs, u"cards"_qs), {}, scene});
    list.append(
        {u"announce-live-en"_qs, QSize(1100, 420), props(u"en"_qs, u"live"_qs), settled, scene});
    list.append({u"announce-live-en-fixed"_qs, QSize(1100, 420), props(u"en"_qs, u"live"_qs, fixed),
                 settled, scene});
    list.append(
        {u"announce-live-ar"_qs, QSize(1100, 420), props(u"ar"_qs, u"live"_qs), settled, scene});
    list.append({u"announce-live-narrow-en"_qs, QSize(400, 420), props(u"en"_qs, u"live"_qs),
                 settled, scene});
    list.append({u"announce-live-hover-button"_qs, QSize(1100, 420), props(u"en"_qs, u"live"_qs),
                 hover(u"cardButton"_qs), scene});
    list.append({u"announce-center-en-empty"_qs,
                 QSize(1100, 680),
                 props(u"en"_qs, u"center"_qs, none),
                 {},
                 scene});
    list.append(
        {u"announce-center-en"_qs, QSize(1100, 680), props(u"en"_qs, u"center"_qs), {}, scene});
    list.append({u"announce-center-en-many"_qs,
                 QSize(1100, 680),
                 props(u"en"_qs, u"center"_qs, many),
                 {},
                 scene});
    list.append(
        {u"announce-center-ar"_qs, QSize(1100, 680), props(u"ar"_qs, u"center"_qs), {}, scene});
    list.append({u"announce-center-ar-empty"_qs,
                 QSize(1100, 680),
                 props(u"ar"_qs, u"center"_qs, none),
                 {},
                 scene});
    list.append({u"announce-center-narrow-ar"_qs,
                 QSize(400, 600),
                 props(u"ar"_qs, u"center"_qs),
                 {},
                 scene});
    list.append({u"announce-center-hover-delete"_qs, QSize(1100, 680),
                 props(u"en"_qs, u"center"_qs), hover(u"deleteButton"_qs), scene});
    return list;
}

// A long playlist of varied names, about a third with cached pictures and watched progress.
QStringList galleryPlaylist(int count)
{
    static const QStringList names = {u"The.Long.Journey.S01E%1.1080p.WEB-DL.mkv"_qs,
                                      u"Holiday %1.mp4"_qs,
                                      u"lecture-%1-signals-and-systems.webm"_qs,
                                      u"Concert_Recording_%1.MOV"_qs,
                                      u"رحلة %1.mkv"_qs,
                                      u"clip%1.avi"_qs};
    QStringList list;
    for (int i = 0; i < count; ++i) {
        const QString name = names.at(i % names.size()).arg(i + 1, 2, 10, QLatin1Char('0'));
        list.append(u"/home/user/Videos/"_qs + name);
    }
    return list;
}

QVariantMap galleryProgress(const QStringList &playlist)
{
    QVariantMap progress;
    for (qsizetype i = 0; i < playlist.size(); ++i) {
        if (i % 3 == 2)
            continue;
        const double duration = 600000.0 + 400000.0 * double(i % 11);
        const double position = i % 3 == 0 ? duration * double((i * 37) % 100) / 100.0 : 0;
        progress.insert(playlist.at(i), QVariantList{position, i % 7 == 6 ? 0.0 : duration});
    }
    return progress;
}

// Pictures in the cache for every other entry, each a gradient of its own colour.
void writeGalleryThumbs(const QStringList &playlist)
{
    for (qsizetype i = 0; i < playlist.size(); i += 2) {
        const QString file = ThumbCache::fileFor(playlist.at(i));
        if (QFileInfo::exists(file))
            continue;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImage image(440, 272, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 440, 272);
        gradient.setColorAt(0, QColor::fromHsv(int(i * 47) % 360, 160, 200));
        gradient.setColorAt(1, QColor::fromHsv(int(i * 47 + 120) % 360, 200, 60));
        painter.fillRect(image.rect(), gradient);
        painter.setBrush(QColor(255, 255, 255, 90));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(300, 110), 70, 70);
        painter.end();
        image.save(file, "PNG");
    }
}

QList<Shot> panelShots()
{
    const QSize window(1100, 680);
    const QSize narrow(400, 680);
    const QSize large(1280, 800);
    const QStringList playlist = galleryPlaylist(2000);
    const QVariantMap progress = galleryProgress(playlist);
    // The scene file under tests/gallery comes with the properties.
    auto props = [](const QString &lang, const QString &view, QVariantMap more = {}) {
        more.insert(u"scene"_qs, u"PanelsScene.qml"_qs);
        more.insert(u"lang"_qs, lang);
        more.insert(u"view"_qs, view);
        return more;
    };
    const QVariantMap longList{{u"playlist"_qs, playlist},
                               {u"progress"_qs, progress},
                               {u"currentPath"_qs, playlist.at(1000)}};
    const QVariantMap shortList{{u"playlist"_qs, playlist.mid(0, 5)},
                                {u"progress"_qs, progress},
                                {u"currentPath"_qs, playlist.at(0)}};

    QList<Shot> list;
    list.append({u"drawer-en-empty"_qs, window, props(u"en"_qs, u"drawer"_qs), {}});
    list.append({u"drawer-en-long"_qs, window, props(u"en"_qs, u"drawer"_qs, longList), {}});
    list.append({u"drawer-en-short-hover"_qs, window, props(u"en"_qs, u"drawer"_qs, shortList),
                 hover(u"card_3"_qs, 0.3)});
    list.append({u"drawer-en-hover-reveal"_qs, window, props(u"en"_qs, u"drawer"_qs, shortList),
                 hover(u"revealButton"_qs)});
    list.append({u"drawer-ar-long"_qs, window, props(u"ar"_qs, u"drawer"_qs, longList), {}});
    list.append({u"drawer-ar-empty"_qs, narrow, props(u"ar"_qs, u"drawer"_qs), {}});
    list.append({u"drawer-en-narrow"_qs, narrow, props(u"en"_qs, u"drawer"_qs, longList), {}});

    const QVariantMap longFolder{
        {u"shotDir"_qs,
         u"/home/user/Pictures/Screenshots/Holidays/2024/Summer trip to the mountains/Day 3"_qs},
        {u"hwAccel"_qs, true}};
    for (const QString &lang : {u"en"_qs, u"ar"_qs, u"tr"_qs}) {
        list.append({u"settings-%1-wide"_qs.arg(lang), window, props(lang, u"settings"_qs), {}});
        list.append({u"settings-%1-narrow"_qs.arg(lang),
                     narrow,
                     props(lang, u"settings"_qs, longFolder),
                     {}});
        list.append({u"shortcuts-%1-wide"_qs.arg(lang), window, props(lang, u"shortcuts"_qs), {}});
        list.append(
            {u"shortcuts-%1-narrow"_qs.arg(lang), narrow, props(lang, u"shortcuts"_qs), {}});
    }
    list.append(
        {u"settings-en-long-folder"_qs, window, props(u"en"_qs, u"settings"_qs, longFolder), {}});
    list.append({u"settings-en-busy-hover"_qs, window,
                 props(u"en"_qs, u"settings"_qs, {{u"engineBusy"_qs, true}}),
                 hover(u"showFolderButton"_qs)});
    list.append({u"shortcuts-en-large"_qs, large, props(u"en"_qs, u"shortcuts"_qs), {}});
    return list;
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
    list.append(announcementShots());
    list.append(panelShots());
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: veltrix_gallery OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.absolutePath())) {
        std::fprintf(stderr, "gallery: cannot create %s\n", argv[1]);
        return 1;
    }
    const QDir scenes(QStringLiteral(VELTRIX_SOURCE_DIR "/tests/gallery"));
    const QString picture = samplePicture();
    // Cached pictures for the drawer live in a private folder.
    QTemporaryDir cacheBase;
    qputenv("LOCALAPPDATA", cacheBase.path().toUtf8());

    // The program's own interface texts; the scene falls back to its stand-in without them.
    AppLocalizations english(u"en"_qs);
    AppLocalizations arabic(u"ar"_qs);
    AppLocalizations turkish(u"tr"_qs);

    int failures = 0;
    for (const Shot &shot : shots()) {
        // A fresh scene per shot, so that no popup, hover or toast carries over.
        QQuickView view;
        // The program's QML module lives in the resources under /Veltrix.
        view.engine()->addImportPath(u"qrc:/"_qs);
        view.engine()->addImageProvider(AnnouncementImageProvider::kId,
                                        new AnnouncementImageProvider);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(shot.size);
        const QString sceneFile = shot.props.value(u"scene"_qs, shot.scene).toString();
        view.setSource(QUrl::fromLocalFile(scenes.filePath(sceneFile)));
        if (view.status() != QQuickView::Ready) {
            for (const auto &error : view.errors())
                std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
            return 1;
        }
        if (sceneFile == u"AnnouncementScene.qml"_qs)
            view.rootObject()->setProperty("picture", picture);
        const QString lang = shot.props.value(u"lang"_qs).toString();
        view.rootObject()->setProperty(
            "appL10n", QVariant::fromValue<QObject *>(lang == u"ar"_qs   ? &arabic
                                                      : lang == u"tr"_qs ? &turkish
                                                                         : &english));
        if (shot.props.contains(u"playlist"_qs))
            writeGalleryThumbs(shot.props.value(u"playlist"_qs).toStringList());
        // The view to show comes last, once everything it shows is in place.
        for (auto it = shot.props.begin(); it != shot.props.end(); ++it) {
            if (it.key() != u"view"_qs && it.key() != u"scene"_qs)
                view.rootObject()->setProperty(it.key().toUtf8().constData(), it.value());
        }
        if (shot.props.contains(u"view"_qs))
            view.rootObject()->setProperty("view", shot.props.value(u"view"_qs));
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) {
            std::fprintf(stderr, "gallery: window not shown\n");
            return 1;
        }
        QTest::qWait(400);
        if (shot.props.contains(u"scene"_qs)) {
            // Panels: the pointer out of the way, the drawer's centring and its pictures done.
            QTest::mouseMove(&view, QPoint(view.width() - 2, view.height() - 2));
            QTest::qWait(700);
        }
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
    return failures == 0 ? 0 : 1;
}
