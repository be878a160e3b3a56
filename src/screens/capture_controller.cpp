#include "screens/capture_controller.h"

#include "core/screenshot_name.h"
#include "services/file_writer.h"
#include "services/player_service.h"
#include "services/preferences.h"
#include "services/signal_wait.h"
#include "services/surface_picture.h"
#include "services/thumb_cache.h"
#include "services/video_controller.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLoggingCategory>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcCapture, "veltrix.capture")

namespace {

constexpr double kThumbRatio = 0.4;
// A grab is rendered with the next frame; a window that stops rendering (minimized, covered
// by a lost context) never answers, and the engine's own frame is taken instead.
constexpr std::chrono::milliseconds kGrabWait{1500};

// The boundary can only be rendered while its window shows it.
bool onScreen(const QQuickItem *item)
{
    const QQuickWindow *window = item->window();
    return window && window->isVisible() && window->isExposed() && item->isVisible() &&
           item->width() >= 1 && item->height() >= 1;
}

// Whether the boundary holds anything drawn over the picture (the subtitle text). The surface
// itself draws into the window under the scene, so without such content a grab would read
// back nothing but transparent pixels, and hold up the render thread for a whole frame to do
// it.
bool drawsOverPicture(const QQuickItem *item)
{
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), [](const QQuickItem *child) {
        if (!child->isVisible() || child->opacity() <= 0)
            return false;
        return child->flags().testFlag(QQuickItem::ItemHasContents) || drawsOverPicture(child);
    });
}

// Runs on the thread pool. The surface is opaque video; anything the grab left transparent
// is shown on black, as on screen.
QByteArray encodePng(QImage image)
{
    if (image.isNull())
        return {};
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        qCWarning(lcCapture) << "the picture could not be encoded as PNG";
        return {};
    }
    return bytes;
}

} // namespace

CaptureController::CaptureController(Screen screen, Preferences *preferences,
                                     std::function<QDateTime()> now, QObject *parent)
    : QObject(parent), m_screen(std::move(screen)), m_now(std::move(now)), m_prefs(preferences)
{
    connect(m_prefs, &Preferences::screenshotDirChanged, this, &CaptureController::shotDirChanged);
}

void CaptureController::setCaptureItem(QQuickItem *item)
{
    m_captureItem = item;
}

QString CaptureController::shotDir() const
{
    return m_prefs->screenshotDir();
}

QString CaptureController::shotFolder() const
{
    const QString chosen = shotDir();
    return chosen.isEmpty() ? _defaultShotDir() : chosen;
}

QString CaptureController::_defaultShotDir()
{
    QString base = qEnvironmentVariable("USERPROFILE");
    QString pictures;
    if (!base.isEmpty()) {
        pictures = QDir(base).filePath(u"Pictures"_s);
    } else {
#ifdef Q_OS_WIN
        pictures = QDir(QDir::currentPath()).filePath(u"Pictures"_s);
#else
        // The desktop's own Pictures folder (it may be localized or moved by the user).
        pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (pictures.isEmpty())
            pictures = QDir::home().filePath(u"Pictures"_s);
#endif
    }
    return QDir(pictures).filePath(u"Veltrix Player"_s);
}

QCoro::Task<std::optional<QByteArray>> CaptureController::_captureFrame(double pixelRatio)
{
    QPointer<CaptureController> self(this);
    try {
        QPointer<PlayerService> svc = m_screen.service();
        if (!svc)
            co_return std::nullopt;
        QPointer<QQuickItem> item = m_captureItem.data();
        if (item && pixelRatio > 0 && onScreen(item)) {
            // The engine draws the picture straight into the window, so the boundary holds
            // only what lies over it (the subtitle text): the picture is made again from the
            // engine's own frame, fitted as on screen, with the boundary's content on top.
            const QSize size(std::max(1, int(std::lround(item->width() * pixelRatio))),
                             std::max(1, int(std::lround(item->height() * pixelRatio))));
            const QString fit = m_screen.fit();
            auto grabbedFrame = svc->frame();
            std::optional<QImage> frame = co_await grabbedFrame;
            QImage overlay;
            QSharedPointer<QQuickItemGrabResult> grab;
            if (frame && self && item && onScreen(item) && drawsOverPicture(item))
                grab = item->grabToImage(size);
            if (grab) {
                // The render thread draws the boundary with the next frame and reports back.
                auto rendered = nextEmission(grab.data(), &QQuickItemGrabResult::ready, kGrabWait);
                const bool ready = co_await rendered;
                if (ready)
                    overlay = grab->image();
                else {
                    // The render thread may still pick the grab up and call into it: it must
                    // outlive that, so it keeps itself until it reports.
                    QQuickItemGrabResult *late = grab.data();
                    QObject::connect(late, &QQuickItemGrabResult::ready, late,
                                     [keep = grab]() mutable {
                                         // Not inside its own signal: released a turn later.
                                         QTimer::singleShot(0, qApp, [last = std::move(keep)] {});
                                     });
                }
                grab.reset();
            }
            if (frame) {
                // Without the boundary's content the picture still stands, as the engine
                // shows it.
                auto encoded = QtConcurrent::run(
                    [frame = std::move(*frame), size, fit, overlay = std::move(overlay)] {
                        return encodePng(surfacePicture(frame, size, fit, overlay));
                    });
                frame.reset();
                QByteArray bytes = co_await encoded;
                if (!bytes.isEmpty())
                    co_return bytes;
            }
        }
        if (!self || !svc)
            co_return std::nullopt;
        auto shot = svc->screenshot();
        std::optional<QByteArray> bytes = co_await shot;
        if (bytes && bytes->isEmpty())
            bytes.reset();
        co_return bytes;
    } catch (const std::exception &error) {
        // A capture is a best effort: its callers go on without a picture.
        qCWarning(lcCapture) << "frame capture failed:" << error.what();
    } catch (...) {
        qCWarning(lcCapture) << "frame capture failed";
    }
    co_return std::nullopt;
}

QCoro::Task<> CaptureController::_grabThumb(QString path)
{
    if (path.isEmpty() || !m_screen.hasMedia())
        co_return;
    QPointer<CaptureController> self(this);
    QPointer<PlayerService> svc = m_screen.service();
    // Only a frame of the file the picture is named after: while an open is under way the
    // surface still shows the file being left, or nothing.
    if (!svc || svc->shownFile() != path)
        co_return;
    const quint64 generation = svc->openGeneration();
    auto captured = _captureFrame(kThumbRatio);
    const std::optional<QByteArray> bytes = co_await captured;
    if (!bytes || !self || !svc || m_screen.service() != svc || svc->openGeneration() != generation)
        co_return;
    auto saved = ThumbCache::save(path, *bytes);
    const bool ok = co_await saved;
    if (ok && self)
        Q_EMIT thumbnailSaved(path);
}

void CaptureController::_takeScreenshot()
{
    takeScreenshotAsync();
}

QCoro::Task<> CaptureController::takeScreenshotAsync()
{
    if (!m_screen.hasMedia()) {
        Q_EMIT screenshotReported(u"ssNoVideo"_s, false);
        co_return;
    }
    QPointer<CaptureController> self(this);
    auto captured = _captureFrame(1.0);
    const std::optional<QByteArray> bytes = co_await captured;
    if (!self)
        co_return;
    if (!bytes) {
        Q_EMIT screenshotReported(u"ssFailed"_s, false);
        co_return;
    }
    const QDateTime now = m_now().toLocalTime();
    const QString file =
        QDir(shotFolder()).filePath(core::screenshotFileName(m_screen.title(), now));
    // The folder may be shared: a link planted at the name must not redirect the picture.
    auto written = FileWriter::writeRefusingLinks(file, *bytes);
    const bool ok = co_await written;
    if (!self)
        co_return;
    if (ok)
        Q_EMIT screenshotReported(u"ssSaved"_s, true);
    else
        Q_EMIT screenshotReported(u"ssFailed"_s, false);
}
