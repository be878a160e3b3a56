// Frame capture, thumbnails and screenshots.
#include "screens/player_screen_state.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {
// Holds an optional fixed time that tests can set, and builds the default screenshot folder path
// from the user's profile folder.
std::optional<QDateTime> &fixedClock()
{
    static std::optional<QDateTime> clock;
    return clock;
}
} // namespace

void PlayerScreenState::setClockForTesting(std::optional<QDateTime> now)
{
    fixedClock() = std::move(now);
}

QString PlayerScreenState::_defaultShotDir()
{
    QString base = qEnvironmentVariable("USERPROFILE");
    // Without the profile variable the path starts at the process's working directory; the folder
    // is only named here, not created.
    if (base.isEmpty())
        base = QDir::currentPath();
    return QDir(QDir(base).filePath(u"Pictures"_s)).filePath(u"Veltrix Player"_s);
}

QCoro::Task<std::optional<QByteArray>> PlayerScreenState::_captureFrame(double)
{
    co_return std::nullopt;
}

QCoro::Task<> PlayerScreenState::_grabThumb(QString)
{
    co_return;
}

void PlayerScreenState::_takeScreenshot()
{
    takeScreenshotAsync();
}

QCoro::Task<> PlayerScreenState::takeScreenshotAsync()
{
    co_return;
}
