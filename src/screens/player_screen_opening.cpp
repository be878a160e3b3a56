// Opening media, the folder playlist and what happens at the end of a file.
#include "screens/player_screen_state.h"

#include "core/natural_order.h"
#include "core/path_rules.h"
#include "core/version.h"
#include "core/video_files.h"
#include "platform/platform.h"
#include "services/media_files.h"
#include "services/player_service.h"
#include "services/signal_wait.h"

#include <QFileInfo>
#include <QUrl>

#include <QCoro/QCoroFuture>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kResumeToastMs = 5000;
constexpr qint64 kResumeMinUs = 1000000;
constexpr std::chrono::milliseconds kDurationWait{6000};

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}
} // namespace

void PlayerScreenState::openFile(const QString &path)
{
    openFileAsync(path);
}

QCoro::Task<> PlayerScreenState::openFileAsync(QString path)
{
    QPointer<PlayerScreenState> self(this);
    if (path.isEmpty()) {
        auto chosen = m_deps.dialogs->openFile(_t(u"openFile"_s), core::videoNameFilters());
        path = co_await chosen;
        if (!self || path.isEmpty())
            co_return;
    }
    const quint64 request = ++m_openRequests;
    auto checked = MediaFiles::exists(path);
    const bool exists = co_await checked;
    if (!self)
        co_return;
    auto loaded = m_prefs->load();
    co_await loaded;
    // A later request went ahead while this one waited: the user has moved on. Requests are
    // served in the order they were made, not in the order their waits happened to end.
    if (!self || m_servedRequest > request)
        co_return;
    if (!exists) {
        m_prefs->removeRecent(path);
        if (m_mounted)
            _toast(_t(u"errFile"_s), false);
        co_return;
    }
    m_servedRequest = request;
    // An engine rebuild under way reopens the current file on its new engine; this open comes
    // after it, or the rebuild would bring back the file the user just left.
    auto idle = _reloadFinished();
    co_await idle;
    if (!self || m_servedRequest != request)
        co_return;
    if (_currentPath && *_currentPath != path && _hasMedia) {
        // The picture of the file being left, before the new one replaces it on screen.
        auto grabbed = _grabThumb(*_currentPath);
        co_await grabbed;
        if (!self || m_servedRequest != request)
            co_return;
    }
    setCurrentPath(path);
    _lastResumeSave = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    const qint64 resumeMs = m_prefs->resumeMs(path);
    auto opened = _openAt(path, resumeMs * 1000, true);
    co_await opened;
    if (!self)
        co_return;
    m_prefs->addRecent(path);
    // Another file was opened meanwhile: title, playlist and toast are that one's.
    const bool current = _currentPath == path;
    if (current) {
        auto scanned = _scanFolder(path);
        co_await scanned;
        if (!self)
            co_return;
    }
    if (!m_mounted || !current || _currentPath != path)
        co_return;
    setTitle(core::lastPathSegment(path));
    setHasMedia(true);
    setEnded(false);
    if (WindowControl *window = windowControl())
        window->setTitle(_title + u" \u2014 "_s + QString::fromUtf16(core::kAppTitle));
    if (resumeMs > kResumeToastMs)
        _toast(_t(u"resumed"_s));
    _refreshProgress();
    _pollBroadcasts(true);
}

QCoro::Task<> PlayerScreenState::_openAt(QString path, qint64 positionUs, bool play)
{
    auto opened = openAt(std::move(path), positionUs, play, ++m_openTicket);
    co_await opened;
}

QCoro::Task<> PlayerScreenState::openAt(QString path, qint64 positionUs, bool play, quint64 ticket)
{
    QPointer<PlayerScreenState> self(this);
    QPointer<PlayerService> svc = _svc;
    if (!svc)
        co_return;
    // A later open took over: its file is loading, and this one's seek or play would land on it.
    const auto superseded = [this, &self, &svc, ticket] {
        return !self || !svc || _svc != svc || m_openTicket != ticket;
    };
    auto opened = svc->open(path);
    co_await opened;
    if (superseded())
        co_return;
    if (positionUs > kResumeMinUs) {
        // Seeking before the engine knows the duration would be lost; wait a bounded time.
        auto reported = emissionsUntil(svc.data(), &PlayerService::durationChanged, kDurationWait,
                                       [this, &superseded] { return superseded() || _dur > 0; });
        co_await reported;
        if (superseded())
            co_return;
        auto sought = svc->seekTo(positionUs);
        co_await sought;
        if (superseded())
            co_return;
    }
    if (play) {
        auto started = svc->play();
        co_await started;
    }
}

QCoro::Task<> PlayerScreenState::_scanFolder(QString path)
{
    QPointer<PlayerScreenState> self(this);
    auto listing = MediaFiles::listFolder(folderOf(path), path);
    const MediaFiles::Listing listed = co_await listing;
    if (!self || _currentPath != path)
        co_return;
    if (!listed.ok) {
        m_playlist->setPlaylist({path}, 0);
        co_return;
    }
    m_playlist->setPlaylist(listed.files, listed.index);
}

int PlayerScreenState::_naturalCompare(const QString &a, const QString &b)
{
    return core::naturalCompare(a, b);
}

void PlayerScreenState::openFolder()
{
    openFolderAsync();
}

QCoro::Task<> PlayerScreenState::openFolderAsync()
{
    QPointer<PlayerScreenState> self(this);
    auto chosen = m_deps.dialogs->chooseFolder(_t(u"openFolder"_s));
    const QString folder = co_await chosen;
    if (!self || folder.isEmpty())
        co_return;
    auto checked = MediaFiles::isFolder(folder);
    const bool isFolder = co_await checked;
    if (!self || !isFolder)
        co_return;
    auto listing = MediaFiles::listFolder(folder);
    const MediaFiles::Listing listed = co_await listing;
    if (!self || !listed.ok)
        co_return;
    const QStringList &files = listed.files;
    if (files.isEmpty()) {
        _toast(_t(u"errFile"_s), false);
        co_return;
    }
    m_playlist->setPlaylist(files, 0);
    openFile(files.first());
}

void PlayerScreenState::_playNext()
{
    if (m_playlist->hasNext())
        openFile(m_playlist->nextPath());
}

void PlayerScreenState::_playPrev()
{
    const QString previous = m_playlist->prevPath();
    if (!previous.isEmpty())
        openFile(previous);
}

void PlayerScreenState::_onCompleted()
{
    if (_currentPath)
        m_prefs->clearResume(*_currentPath);
    setPosition(0);
    if (_loop) {
        _svc->seekTo(0);
        _svc->play();
        return;
    }
    if (m_playlist->hasNext()) {
        _playNext();
        return;
    }
    if (m_mounted) {
        setPlaying(false);
        setEnded(true);
    }
}

void PlayerScreenState::_replay()
{
    setEnded(false);
    _svc->seekTo(0);
    _svc->play();
}

void PlayerScreenState::_toggleLoop()
{
    setLoop(!_loop);
}

void PlayerScreenState::_clearRecent()
{
    clearRecentAsync();
}

QCoro::Task<> PlayerScreenState::clearRecentAsync()
{
    auto cleared = m_prefs->clearRecent();
    co_await cleared;
}

void PlayerScreenState::_changeLanguage(const QString &code)
{
    Q_EMIT languageRequested(code);
    m_prefs->setLanguage(code);
}

void PlayerScreenState::openDropped(const QList<QUrl> &urls)
{
    setDragOver(false);
    const QString path = core::firstVideoOf(urls);
    if (!path.isEmpty())
        openFile(path);
}

void PlayerScreenState::setDragOver(bool over)
{
    assign(_dragOver, over, &PlayerScreenState::dragOverChanged);
}
