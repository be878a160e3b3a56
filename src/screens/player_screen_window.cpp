// Seeking, window and outside-world commands.
#include "screens/player_screen_state.h"

#include "core/external_url.h"
#include "core/version.h"
#include "platform/platform.h"
#include "services/player_service.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Between maximizing and entering fullscreen, so the user sees the window grow first.
constexpr std::chrono::milliseconds kMaximizeToFullscreen{350};
} // namespace

qint64 PlayerScreenState::_fracToPos(double fraction) const
{
    if (!std::isfinite(fraction))
        fraction = 0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    const qint64 durationMs = _dur / 1000;
    return std::llround(double(durationMs) * fraction) * 1000;
}

void PlayerScreenState::_seekStart()
{
    _seekDragging = true;
    _seekDragTicks = 0;
    _playAfterScrub = _playing;
    if (_svc)
        _svc->setFastSeek(true);
}

void PlayerScreenState::_seek(double fraction)
{
    if (!_svc)
        return;
    const qint64 position = _fracToPos(fraction);
    if (!_seekDragging) {
        _svc->seekTo(position);
        return;
    }
    // The first update comes with the press itself; only the first real movement pauses, so
    // a plain click never interrupts playback.
    ++_seekDragTicks;
    if (_seekDragTicks == 2 && _playing)
        _svc->pause();
    _svc->scrubTo(position);
}

void PlayerScreenState::_seekEnd(double fraction)
{
    if (!_seekDragging)
        return;
    _seekDragging = false;
    _endScrub(_fracToPos(fraction));
}

QCoro::Task<> PlayerScreenState::_endScrub(qint64 positionUs)
{
    QPointer<PlayerScreenState> self(this);
    QPointer<PlayerService> svc = _svc;
    if (!svc)
        co_return;
    // Taken now: a new press during the final seek starts its own scrub with its own state.
    const bool resume = _playAfterScrub;
    // One precise seek to where the pointer let go, then the playing state of the press.
    svc->setFastSeek(false);
    auto sought = svc->scrubTo(positionUs);
    co_await sought;
    if (!self || !svc || !resume)
        co_return;
    auto played = svc->play();
    co_await played;
}

void PlayerScreenState::_seekFraction(double fraction)
{
    if (_svc)
        _svc->seekTo(_fracToPos(fraction));
}

void PlayerScreenState::minimize()
{
    if (WindowControl *window = windowControl())
        window->minimize();
}

void PlayerScreenState::_onMaximize()
{
    onMaximizeAsync();
}

QCoro::Task<> PlayerScreenState::onMaximizeAsync()
{
    QPointer<PlayerScreenState> self(this);
    if (_fullscreen)
        co_return;
    WindowControl *window = windowControl();
    if (!window)
        co_return;
    if (window->isMaximized()) {
        window->restore();
        co_return;
    }
    window->maximize();
    auto waited = QCoro::sleepFor(kMaximizeToFullscreen);
    co_await waited;
    if (!self || !m_mounted || _fullscreen)
        co_return;
    auto toggled = toggleFullscreenAsync();
    co_await toggled;
}

void PlayerScreenState::_exit()
{
    if (WindowControl *window = windowControl())
        window->close();
}

void PlayerScreenState::_openExternalUrl(const QString &text)
{
    // Only web and mail addresses reach the launcher; anything else is dropped quietly.
    const QUrl url = core::externalUrl(text);
    if (!url.isValid())
        return;
    // The launcher's answer is of no use here: a failure to open is not reported.
    (void)m_deps.urls->openUrl(url);
}

void PlayerScreenState::_openWebsite()
{
    _openExternalUrl(QString::fromUtf16(core::kWebsiteUrl));
}

void PlayerScreenState::_openInExplorer(const QString &folder)
{
    openInExplorerAsync(folder);
}

QCoro::Task<> PlayerScreenState::openInExplorerAsync(QString folder)
{
    if (folder.trimmed().isEmpty())
        co_return;
    QPointer<PlayerScreenState> self(this);
    // The folder may be on a slow or absent drive: it is made off the UI thread.
    auto made = QtConcurrent::run([folder] {
        QDir().mkpath(folder);
        return QFileInfo(folder).isDir();
    });
    const bool exists = co_await made;
    // A folder that could not be made has nothing to show.
    if (!self || !exists)
        co_return;
    m_deps.files->openFolder(folder);
}

void PlayerScreenState::_revealInExplorer(const QString &file)
{
    if (file.trimmed().isEmpty())
        return;
    m_deps.files->revealFile(file);
}

bool PlayerScreenState::startWindowMove()
{
    WindowControl *window = windowControl();
    return window && window->startSystemMove();
}

void PlayerScreenState::toggleMaximized()
{
    if (_fullscreen)
        return;
    WindowControl *window = windowControl();
    if (!window)
        return;
    if (window->isMaximized())
        window->restore();
    else
        window->maximize();
}
