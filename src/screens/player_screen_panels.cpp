// The settings and shortcuts dialogs: what their controls do.
#include "screens/player_screen_state.h"

#include "platform/platform.h"
#include "services/signal_wait.h"

using namespace Qt::StringLiterals;

namespace {
// Carries out what the settings and shortcuts dialogs ask for, storing choices in the preferences
// and applying them to the running screen. A change of the acceleration switch rebuilds the
// engine, so such a step first waits in _reloadFinished for a rebuild under way and then tests
// that the screen is still mounted.
constexpr double kDefaultVolume = 80;
}

void PlayerScreenState::_openSettings()
{
    Q_EMIT settingsRequested(m_capture->shotFolder(), _hwAccel);
}

void PlayerScreenState::_openShortcuts()
{
    Q_EMIT shortcutsRequested();
}

void PlayerScreenState::settingsShotDirChanged(const QString &folder)
{
    if (folder.isEmpty())
        return;
    m_prefs->setScreenshotDir(folder);
}

void PlayerScreenState::settingsBrowse()
{
    settingsBrowseAsync();
}

QCoro::Task<> PlayerScreenState::settingsBrowseAsync()
{
    QPointer<PlayerScreenState> self(this);
    auto picked = m_deps.dialogs->chooseFolder(_t(u"saveFolder"_s));
    const QString folder = co_await picked;
    if (!self || !m_mounted || folder.isEmpty())
        co_return;
    settingsShotDirChanged(folder);
    // Sent only for a folder picked in the chooser; a direct call of settingsShotDirChanged gives
    // no such signal.
    Q_EMIT settingsShotDirPicked(folder);
}

void PlayerScreenState::settingsShowShotDir()
{
    _openInExplorer(m_capture->shotFolder());
}

void PlayerScreenState::settingsHwAccelChanged(bool on)
{
    settingsHwAccelChangedAsync(on);
}

QCoro::Task<> PlayerScreenState::_reloadFinished()
{
    QPointer<PlayerScreenState> self(this);
    // A loop, because reloadingChanged is also emitted when a rebuild starts, and another may have
    // begun before this coroutine resumes.
    while (self && _reloading) {
        auto rebuilt = nextEmission(this, &PlayerScreenState::reloadingChanged);
        co_await rebuilt;
    }
}

QCoro::Task<> PlayerScreenState::settingsHwAccelChangedAsync(bool on)
{
    QPointer<PlayerScreenState> self(this);
    // Stored before any wait, so the choice is recorded even if the screen closes before the
    // engine is rebuilt.
    m_prefs->setHwAccel(on);
    // A rebuild still under way (the switch moved twice, or the start-up one) finishes first.
    auto idle = _reloadFinished();
    co_await idle;
    if (!self || !m_mounted)
        co_return;
    auto applied = _applyHwAccel(on);
    co_await applied;
    if (self && m_mounted)
        _toast(_t(u"hwApplied"_s));
}

void PlayerScreenState::_resetAll()
{
    resetAllAsync();
}

QCoro::Task<> PlayerScreenState::resetAllAsync()
{
    QPointer<PlayerScreenState> self(this);
    const QString defaultDir = CaptureController::_defaultShotDir();
    m_prefs->setScreenshotDir(defaultDir);
    m_prefs->setVolume(kDefaultVolume);
    m_prefs->setLanguage(u"en"_s);
    m_prefs->setHwAccel(false);
    if (_svc) {
        auto volumeSet = _svc->setVolume(kDefaultVolume);
        co_await volumeSet;
    }
    if (!self || !m_mounted)
        co_return;
    setVolumeLevel(kDefaultVolume);
    // The engine was given its volume above regardless of mute, so the flag is cleared to match.
    setMuted(false);
    Q_EMIT languageRequested(u"en"_s);
    auto idle = _reloadFinished();
    co_await idle;
    if (!self || !m_mounted)
        co_return;
    // Tested after the wait, as the rebuild that just ended may itself have switched acceleration
    // on.
    if (_hwAccel) {
        auto rebuilt = _applyHwAccel(false);
        co_await rebuilt;
        if (!self || !m_mounted)
            co_return;
    }
    _toast(_t(u"settingsReset"_s));
}
