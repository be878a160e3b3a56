// Renders the views in their typical states into PNG files, for a person to look at: the control
// bar and the toasts, the announcement views, the playlist drawer, the dialogs, the title bar
// with its menus, and the whole player screen playing a real clip with the real engine.
// Usage: veltrix_gallery OUTDIR [MEDIADIR] (needs a real display: run it under xvfb-run).
// Without MEDIADIR the whole-screen shots are left out.

#include "app/scene_renderer.h"
#include "app/veltrix_app.h"
#include "core/version.h"
#include "l10n/app_localizations.h"
#include "platform/platform.h"
#include "platform_doubles.h"
#include "screens/gesture_controller.h"
#include "screens/gesture_feedback.h"
#include "screens/player_screen_state.h"
#include "screens/screen_dependencies.h"
#include "services/announcement_images.h"
#include "services/broadcast_service.h"
#include "services/preference_store.h"
#include "services/preferences.h"
#include "services/thumb_cache.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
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
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <functional>

// The QML module is linked in as a static plugin, and a linker may drop a static library that
// nothing refers to. This macro makes the reference, so that the module's types are registered
// when a scene or the player screen imports them.
Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

namespace {

// Stands in for the window manager while set.
WindowControl *&windowManager()
{
    // Null means that the real platform control is used. The window hook in renderScreen reads
    // this pointer anew at each call, so setting it around one call redirects just the lookups
    // made during that call.
    static WindowControl *control = nullptr;
    return control;
}

// One still picture of a scene file. The lists below fill it by position, so the order of the
// fields matters; scene comes last with a default because only some lists name one. The name
// becomes the file name, so two shots with the same name would overwrite each other.
struct Shot
{
    QString name;
    QSize size;
    // Each entry is set as a property of the scene's root object, apart from two keys that main
    // treats on its own: "scene" replaces the scene member, and "view" is set after all the
    // others.
    QVariantMap props;
    // What to do once the scene stands: click or hover an item by its object name, or show a
    // toast. Empty for a still frame.
    std::function<void(QQuickView &)> action;
    // The scene file under tests/gallery.
    QString scene = u"GalleryScene.qml"_qs;
};

// One state of the whole player screen: the clip it plays (none for the empty screen), the
// interface language and what to set up once it plays.
struct ScreenShot
{
    QString name;
    QSize size;
    QString lang;
    bool withClip = true;
    // Called by renderScreen without a check for emptiness, so it must hold a function; a state
    // that needs no preparation passes one that does nothing.
    std::function<void(QQuickView &, PlayerScreenState &)> setup;
};

// Depth first, and the first match wins, so a name used by several objects gives whichever comes
// first in the tree. An object that is both a child item and a plain child may be visited twice,
// which costs time but does not change the result.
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

// Follows the child items only, unlike findByName. Every item has one parent item, so it is met
// once and out holds no duplicates. Matches are appended in tree order and out is not cleared
// first.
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
    // A missing name is reported but is not fatal: the callers skip their click or hover, and the
    // picture is still taken and does not count as a failure. The message on stderr is the only
    // sign of it.
    if (!found)
        std::fprintf(stderr, "gallery: no item named %s\n", qPrintable(name));
    return found;
}

// The fractions run from 0 at the left or top edge to 1 at the right or bottom. For an unscaled
// item 200 by 40 placed at (100, 10), fx 0.75 and fy 0.5 give (250, 30) in the window, which is
// what the mouse functions of QTest expect. The target must not be null.
QPoint pointIn(QQuickItem *target, double fx = 0.5, double fy = 0.5)
{
    return target->mapToScene(QPointF(target->width() * fx, target->height() * fy)).toPoint();
}

std::function<void(QQuickView &)> click(const QString &name)
{
    // The name is captured by value and looked up only when the action runs: the lists of shots
    // are built before any window exists, so there is no item to hold on to yet.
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
            // Many entries share one object name, so the label tells them apart. isVisible() also
            // takes the parents into account, which passes over entries that sit in a hidden menu.
            // The label must equal the shown text exactly, in the language of the scene.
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
            // The wait keeps the event loop running, so a menu opened by one step has its entries
            // in place when the next step searches for them. It also follows the last step, on top
            // of the pause main makes after an action.
            QTest::qWait(300);
        }
    };
}

std::function<void(QQuickView &)> hover(const QString &name, double fx = 0.5)
{
    return [name, fx](QQuickView &view) {
        if (QQuickItem *target = item(view, name)) {
            // Two moves, the first at half the distance, so that the item sees the pointer travel
            // inside it and not just appear. With fx 0.75 on a track 800 wide the pointer goes to
            // 300 and then to 600.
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
        // The call goes by name, so the root object of the scene must have a toast method taking a
        // string and two booleans in this order. The result is not looked at; a scene without such
        // a method gives a picture without a toast.
        QMetaObject::invokeMethod(view.rootObject(), "toast", Q_ARG(QString, message),
                                  Q_ARG(bool, success), Q_ARG(bool, rtl));
    };
}

// A toast with the program's own text for key in the language of the scene.
std::function<void(QQuickView &)> toastKey(const QString &key, bool success, bool rtl)
{
    return [key, success, rtl](QQuickView &view) {
        // Read when the action runs, since main sets appL10n only after the scene has loaded.
        // Without a text table there the key itself is shown, so the toast still appears.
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
    // The painter has to be finished before the image is encoded below, as it must not be drawing
    // on the image any more when that is read.
    painter.end();
    QByteArray png;
    // Lets the PNG writer put its bytes into png in memory, with no temporary file. The format is
    // named in the save call because there is no file suffix to tell it from.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return u"data:image/png;base64,"_qs + QString::fromLatin1(png.toBase64());
}

QList<Shot> announcementShots()
{
    const QString scene = u"AnnouncementScene.qml"_qs;
    // The map is taken by value, so the shared maps below stay as they are. The language and mode
    // are inserted last and would replace entries of the same name in more.
    auto props = [](const QString &lang, const QString &mode, QVariantMap more = {}) {
        more.insert(u"lang"_qs, lang);
        more.insert(u"mode"_qs, mode);
        return more;
    };
    const QVariantMap fixed{{u"dismissible"_qs, false}};
    // The centre is taken with none, with twelve and, where count is left out, with whatever
    // number the scene starts with.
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
    // The same live card in a window 400 wide instead of 1100, to show how it fits a small width.
    list.append({u"announce-live-narrow-en"_qs, QSize(400, 420), props(u"en"_qs, u"live"_qs),
                 settled, scene});
    // No settled step is needed here: hover waits 900 ms itself, longer than the card takes to
    // enter.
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
        // The six patterns take turns and the number is i + 1, padded to at least two digits.
        // Entry 0 becomes "The.Long.Journey.S01E01.1080p.WEB-DL.mkv", entry 7 "Holiday 08.mp4" and
        // entry 1999 "Holiday 2000.mp4". The running number keeps the paths distinct, which
        // matters because the progress map is keyed by path.
        const QString name = names.at(i % names.size()).arg(i + 1, 2, 10, QLatin1Char('0'));
        list.append(u"/home/user/Videos/"_qs + name);
    }
    return list;
}

// Maps a path to a list of two numbers, position first and duration second. The remainders of the
// index spread the cases over the playlist, so that neighbouring cards show different states and
// every run gives the same picture.
QVariantMap galleryProgress(const QStringList &playlist)
{
    QVariantMap progress;
    for (qsizetype i = 0; i < playlist.size(); ++i) {
        // Every third entry, starting at index 2, gets no progress at all, which is a different
        // case from a stored position of zero.
        if (i % 3 == 2)
            continue;
        // Runs from 600,000 to 4,600,000 in eleven steps, so the cards show lengths of different
        // sizes.
        const double duration = 600000.0 + 400000.0 * double(i % 11);
        // Only indexes divisible by three get a share of the duration. Index 3 has the duration
        // 1,800,000 and 111 % 100 = 11 percent of it, so 198,000. Indexes with remainder 1 are
        // stored at position 0.
        const double position = i % 3 == 0 ? duration * double((i * 37) % 100) / 100.0 : 0;
        // Every seventh entry is stored with a duration of zero, while its position is still
        // worked out from the real one. Index 6 therefore holds the position 660,000 with the
        // duration 0, a case the drawer has to show without a length to measure against.
        progress.insert(playlist.at(i), QVariantList{position, i % 7 == 6 ? 0.0 : duration});
    }
    return progress;
}

// Pictures in the cache for every other entry, each a gradient of its own colour.
void writeGalleryThumbs(const QStringList &playlist)
{
    for (qsizetype i = 0; i < playlist.size(); i += 2) {
        const QString file = ThumbCache::fileFor(playlist.at(i));
        // Several drawer shots share the same playlist. The first one draws the pictures and the
        // later ones find them here, which saves drawing up to a thousand images again.
        if (QFileInfo::exists(file))
            continue;
        // Saving an image does not create missing folders, so the cache folder has to be made
        // first.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImage image(440, 272, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 440, 272);
        // A hue has to stay within 0 to 359, hence the remainder. Index 8 gives 376 % 360 = 16 for
        // the start and 496 % 360 = 136 for the end. The step of 47 keeps neighbouring pictures
        // apart in colour.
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
    // Long enough that the drawer shows only a small part of it at a time. The list and its
    // progress are built once and then shared by the shots that use them.
    const QStringList playlist = galleryPlaylist(2000);
    const QVariantMap progress = galleryProgress(playlist);
    // The scene file under tests/gallery comes with the properties.
    auto props = [](const QString &lang, const QString &view, QVariantMap more = {}) {
        // The presence of this key does more than choose the file: main also takes it as the mark
        // of a panel shot and gives that shot a longer wait and a parked pointer.
        more.insert(u"scene"_qs, u"PanelsScene.qml"_qs);
        more.insert(u"lang"_qs, lang);
        more.insert(u"view"_qs, view);
        return more;
    };
    // The current entry lies in the middle of the list, so the drawer has to scroll to it and the
    // picture shows entries on both sides.
    const QVariantMap longList{{u"playlist"_qs, playlist},
                               {u"progress"_qs, progress},
                               {u"currentPath"_qs, playlist.at(1000)}};
    // The progress map still covers the long list; entries for paths outside the five are simply
    // extra. At least four cards are needed for the shot that hovers card_3.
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

    // A deep folder path, to see how the settings dialog copes with a text longer than its row, in
    // the narrow window and once in the wide one.
    const QVariantMap longFolder{
        {u"shotDir"_qs,
         u"/home/user/Pictures/Screenshots/Holidays/2024/Summer trip to the mountains/Day 3"_qs},
        {u"hwAccel"_qs, true}};
    // Each language gets both dialogs in both widths, since the length of the texts and the
    // reading direction change the layout. The language is part of the name, so the files do not
    // overwrite each other.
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

// Gathers every shot that loads a scene file from the tests folder, in the order main renders
// them. The shots of the whole player screen are kept in screenShots, because they need a clip and
// another way of setting up.
QList<Shot> shots()
{
    const QSize wide(1100, 420);
    const QSize compact(560, 420);
    const QSize narrow(380, 420);
    const QVariantMap en{{QStringLiteral("lang"), QStringLiteral("en")}};
    const QVariantMap ar{{QStringLiteral("lang"), QStringLiteral("ar")}};
    // Entries of more win over those of base. The base is a copy, so the language maps can be used
    // again for each shot.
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
    // The first pair settles the element type, which is why the second can be a bare list in
    // braces. The body runs once for each language, and the language in the name keeps the two
    // sets of files apart.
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
    // Takes its text from the program's Arabic table, unlike the toasts above, whose texts are
    // written out here.
    list.append(
        {u"toast-narrow-rtl-failure"_qs, compact, ar, toastKey(u"subtitleFailed"_qs, false, true)});
    list.append(announcementShots());
    list.append(panelShots());

    // The title bar: wide (menu bar), compact (one menu) and narrow (no application icon).
    const QSize barWide(1100, 540);
    const QSize barCompact(640, 540);
    const QSize barNarrow(460, 280);
    const QVariantMap unread{{QStringLiteral("unread"), 3}};
    const QVariantMap many{{QStringLiteral("unread"), 24}};
    const QVariantMap untitled{{QStringLiteral("title"), QString()},
                               {QStringLiteral("recentCount"), 0}};
    // Holds a reference to list, so it may only be called while this function runs. It saves
    // naming the title bar scene in each entry, as the scene is the last field and could not be
    // filled without the action before it.
    auto bar = [&list](const QString &name, QSize size, const QVariantMap &props,
                       std::function<void(QQuickView &)> action = {}) {
        list.append({name, size, props, std::move(action), u"TitleBarScene.qml"_qs});
    };
    for (const auto &[lang, base] :
         {std::pair{QStringLiteral("en"), en}, {QStringLiteral("ar"), ar}}) {
        // clickEntry compares whole labels, so these three must stay equal to the program's
        // interface texts in both languages. If one differs, the step only prints a message and
        // the picture shows the menu without its next level.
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
        // The same clicks as in the shot before, but the untitled properties set recentCount to 0,
        // so the submenu is taken in its empty state.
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
        bar(u"titlebar-wide-%1-hover-close"_qs.arg(lang), barWide, base, hover(u"closeButton"_qs));
        bar(u"titlebar-wide-%1-hover-bell"_qs.arg(lang), barWide, with(base, unread),
            hover(u"bellButton"_qs));
    }
    return list;
}

// The setups run in renderScreen once the screen stands and, for shots with a clip, once that
// plays past its start. Some states come about only after a while, so these setups wait for the
// state itself with a time limit. When the limit passes they print a message and the picture is
// taken all the same.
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
        // The screen's side of fullscreen only: the double leaves the real window as it is, so
        // the picture keeps the size it is taken at.
        WindowDouble window;
        // The double lives on the stack of this function, so the pointer must be cleared before it
        // goes out of scope. It is needed only during the toggle, and later lookups get the real
        // control again.
        windowManager() = &window;
        st._toggleFullscreen();
        windowManager() = nullptr;
        if (!QTest::qWaitFor([&st] { return !st.controlsVisible(); }, 8000))
            std::fprintf(stderr, "gallery: the controls did not hide\n");
    };
    auto locked = [](QQuickView &, PlayerScreenState &st) { st._toggleLock(); };
    auto ended = [](QQuickView &, PlayerScreenState &st) {
        // Close to the end, so that the clip runs out within the limit below instead of having to
        // play through.
        st.service()->seekTo(9'300'000);
        if (!QTest::qWaitFor([&st] { return st.ended(); }, 8000))
            std::fprintf(stderr, "gallery: the clip did not end\n");
    };
    auto keysHeld = [](QQuickView &view, PlayerScreenState &st) {
        // The hints stand only while the screen has the keys, so its window must be the active
        // one.
        view.requestActivate();
        if (!QTest::qWaitForWindowActive(&view))
            std::fprintf(stderr, "gallery: the window did not become active\n");
        // Only the press is sent and no release follows, so the key still counts as held when the
        // window is grabbed. The state goes away with the screen after the shot.
        st._handleKey(Qt::Key_Control, PlayerScreenState::KeyDown, false);
    };
    auto volumeHud = [](QQuickView &view, PlayerScreenState &st) {
        // The HUD hides a moment after it was last shown; a drag keeps showing it, so does this.
        const auto show = [&st] {
            st.gestures()->feedback()->show(u"volume_up-fill"_qs, u"64%"_qs, 0.64);
        };
        // The timer belongs to the view and goes with it at the end of renderScreen. With st as
        // the context, the connection is also cut if the state object is destroyed first. The
        // direct call to show() covers the first 200 ms before the timer fires.
        auto *keep = new QTimer(&view);
        QObject::connect(keep, &QTimer::timeout, &st, show);
        keep->start(200);
        show();
    };
    auto seekFlash = [](QQuickView &, PlayerScreenState &st) {
        // Sets the text directly without any seek, so its times need not match the place where the
        // clip stands.
        st.gestures()->feedback()->setSeekFlash(u"00:04 / 00:10   (+00:02)"_qs);
    };
    auto fastBack = [](QQuickView &, PlayerScreenState &st) {
        // From the middle of the clip, so fast play is still running back when the grab comes.
        st.service()->seekTo(6'000'000);
        // The clip stands not far past 1,500,000 before this, so passing 5,500,000 shows that the
        // seek has taken effect. The limit lies a little below the target because a seek may land
        // before the exact place. Starting fast play earlier would run back from the old position.
        if (!QTest::qWaitFor([&st] { return st.position() > 5'500'000; }, 3000))
            std::fprintf(stderr, "gallery: the clip did not seek\n");
        st.gestures()->startFast(-1);
    };
    auto drawer = [](QQuickView &, PlayerScreenState &st) { st._togglePlaylist(); };
    auto dragOver = [](QQuickView &, PlayerScreenState &st) { st.setDragOver(true); };
    // The toast that the settings dialog's switch brings, above the open dialog.
    auto settingsToast = [](QQuickView &, PlayerScreenState &st) {
        // The dialog needs time to open before the toast is sent, so that the toast appears above
        // a dialog that already stands.
        st._openSettings();
        QTest::qWait(400);
        st._toast(st._t(u"hwApplied"_qs));
    };
    // The entries follow the field order of ScreenShot: name, size, language, whether a clip
    // plays, and the setup.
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
        {u"screen-settings-toast"_qs, window, u"en"_qs, true, settingsToast},
        {u"screen-settings-toast-smallest"_qs, smallest, u"en"_qs, true, settingsToast},
    };
}

// Plays the clip in a real player screen, sets the state up and grabs the window.
bool renderScreen(const ScreenShot &shot, const QString &clip, const QDir &out)
{
    // Declared before the view, so it is destroyed after it: the dependencies hold a pointer to
    // it, and the screen inside the view may use it until the end.
    Preferences preferences;
    ScreenDependencies dependencies = ScreenDependencies::system(&preferences);
    // Replaces just the window lookup and keeps the other system services. The pointer is checked
    // at each call, not here, because the fullscreen setup sets the double later.
    dependencies.window = [](QWindow *window) {
        return windowManager() ? windowManager() : Platform::windowFor(window);
    };
    QQuickView view;
    view.engine()->addImportPath(u"qrc:/"_qs);
    // The engine has to have the dependencies before setSource below, since loading the file
    // creates the screen at once. The same holds for the initial properties.
    ScreenDependencies::provide(view.engine(), dependencies);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(shot.size);
    view.setInitialProperties({{u"initialFile"_qs, QString()}});
    view.setSource(QUrl(u"qrc:/Veltrix/PlayerScreen.qml"_qs));
    if (view.status() != QQuickView::Ready) {
        for (const auto &error : view.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return false;
    }
    configureSceneRenderer(&view);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return false;
    // The application root (the engine's singleton, made with the screen) sets the language.
    VeltrixApp::instance()->setLocale(shot.lang);
    // The state object is created by the QML file, so it is searched by type below the root
    // object. Setting the screen up is impossible without it, and the shot counts as failed.
    auto *st = view.rootObject()->findChild<PlayerScreenState *>();
    if (!st)
        return false;
    if (shot.withClip) {
        // Opening takes effect over time, which is why the result is read from the state in the
        // wait below and not from this call.
        st->openFile(clip);
        // Far enough in for a picture that shows what the clip is.
        if (!QTest::qWaitFor([st] { return st->playing() && st->position() > 1'500'000; }, 15000)) {
            std::fprintf(stderr, "gallery: %s did not play\n", qPrintable(clip));
            return false;
        }
    }
    QTest::qWait(600);
    shot.setup(view, *st);
    QTest::qWait(700);
    const QImage image = view.grabWindow();
    const QString path = out.filePath(shot.name + u".png"_qs);
    // Comes after the grab, so that the shutdown cannot show in the picture, and before the view
    // and the preferences are destroyed. It runs whether or not the file can be written.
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
    // The graphics interface has to be chosen before the first Quick window is created; later
    // calls would have no effect.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    // Checked after the application object is made, because that removes the options Qt itself
    // understands, such as -platform, from argc and argv. Exit code 2 stands for wrong usage and 1
    // for a failure while rendering.
    if (argc < 2) {
        std::fprintf(stderr, "usage: veltrix_gallery OUTDIR [MEDIADIR]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.absolutePath())) {
        std::fprintf(stderr, "gallery: cannot create %s\n", argv[1]);
        return 1;
    }
    // The scene files are read from the source tree, whose path the build compiles in, so the tree
    // must still be there when the program runs.
    const QDir scenes(QStringLiteral(VELTRIX_SOURCE_DIR "/tests/gallery"));
    const QString picture = samplePicture();
    // Cached pictures for the drawer live in a private folder.
    QTemporaryDir cacheBase;
    // Set before any shot is rendered, as writeGalleryThumbs and the drawer must agree on the
    // place of a picture. The folder is deleted when main returns.
    qputenv("LOCALAPPDATA", cacheBase.path().toUtf8());
    QGuiApplication::setApplicationVersion(QString::fromUtf16(core::kAppVersion));
    // The player screen keeps its preferences in a folder of its own, not the user's.
    QTemporaryDir profile;
    // Has to come before renderScreen makes its first Preferences object. The folder lasts until
    // main returns, so it is there for all the screens.
    PreferenceStore::setLocationForTesting(profile.path());

    // The program's own interface texts; the scene falls back to its stand-in without them.
    AppLocalizations english(u"en"_qs);
    AppLocalizations arabic(u"ar"_qs);
    AppLocalizations turkish(u"tr"_qs);

    // Counts pictures that could not be made, and the run goes on so that the others are still
    // written. A scene that does not load or a window that does not appear ends the run at once
    // instead.
    int failures = 0;
    for (const Shot &shot : shots()) {
        // A fresh scene per shot, so that no popup, hover or toast carries over.
        QQuickView view;
        // The program's QML module lives in the resources under /Veltrix.
        view.engine()->addImportPath(u"qrc:/"_qs);
        // The engine takes ownership of the provider, so it is not deleted here. It is registered
        // before the source is set, because a scene may ask for pictures while it loads.
        view.engine()->addImageProvider(
            AnnouncementImageProvider::kId,
            new AnnouncementImageProvider(BroadcastService::feedOverride()));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(shot.size);
        // A "scene" entry in the properties wins over the member, which only serves as the
        // default. The panel shots choose their file this way.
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
        // The files must exist before the playlist property is set below, so that a card finds its
        // picture when it is created.
        if (shot.props.contains(u"playlist"_qs))
            writeGalleryThumbs(shot.props.value(u"playlist"_qs).toStringList());
        // The view to show comes last, once everything it shows is in place.
        for (auto it = shot.props.begin(); it != shot.props.end(); ++it) {
            // Setting a name that the root object does not declare raises no error but adds a
            // dynamic property the scene does not use. A misspelt key therefore shows only as a
            // picture in the wrong state.
            if (it.key() != u"view"_qs && it.key() != u"scene"_qs)
                view.rootObject()->setProperty(it.key().toUtf8().constData(), it.value());
        }
        if (shot.props.contains(u"view"_qs))
            view.rootObject()->setProperty("view", shot.props.value(u"view"_qs));
        configureSceneRenderer(&view);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) {
            std::fprintf(stderr, "gallery: window not shown\n");
            return 1;
        }
        QTest::qWait(400);
        // The pointer is moved away before the action and not after it, since a later move would
        // end the hover that the action sets up.
        if (shot.props.contains(u"scene"_qs)) {
            // Panels: the pointer out of the way, the drawer's centring and its pictures done.
            QTest::mouseMove(&view, QPoint(view.width() - 2, view.height() - 2));
            QTest::qWait(700);
        }
        if (shot.action) {
            // The pause after it gives menus and toasts time to finish their entrance before the
            // grab.
            shot.action(view);
            QTest::qWait(450);
        }
        const QImage image = view.grabWindow();
        const QString path = out.filePath(shot.name + u".png"_qs);
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "gallery: could not write %s\n", qPrintable(path));
            ++failures;
        } else {
            // Only the paths of written pictures go to stdout, while the messages go to stderr, so
            // the output can be used as a list of files.
            std::printf("%s\n", qPrintable(path));
        }
    }
    if (argc >= 3) {
        // The clip alone in a folder, so that its end is the end of the playlist.
        QTemporaryDir solo;
        const QString clip = solo.filePath(u"clip.mkv"_qs);
        // MEDIADIR must hold a file named clip.mkv. The copy is removed with its folder once all
        // the screens are done.
        QFile::copy(QDir(QString::fromLocal8Bit(argv[2])).filePath(u"clip.mkv"_qs), clip);
        for (const ScreenShot &shot : screenShots()) {
            if (!renderScreen(shot, clip, out))
                ++failures;
        }
    }
    // A single failed picture is enough for exit code 1, even though the others have been written.
    return failures == 0 ? 0 : 1;
}
