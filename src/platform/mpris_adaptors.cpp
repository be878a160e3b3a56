/*
 * Connects D-Bus to MprisService: QtDBus turns property reads and method calls from the bus into
 * calls on these two adaptors, and they forward them to the service. Values pass through
 * unchecked, so range and state checks belong in the service. Both adaptors are children of the
 * service, which QtDBus requires for exporting them with it, and they are deleted along with it.
 */
#include "platform/mpris_adaptors.h"

#include "core/desktop_entry.h"
#include "core/version.h"
#include "platform/mpris_service.h"

MprisRootAdaptor::MprisRootAdaptor(MprisService *service)
    : QDBusAbstractAdaptor(service), m_service(service)
{}

bool MprisRootAdaptor::canRaise() const
{
    return m_service->canRaise();
}

QString MprisRootAdaptor::identity() const
{
    return QString::fromUtf16(core::kAppTitle);
}

QString MprisRootAdaptor::desktopEntry() const
{
    return QString::fromUtf16(core::kDesktopEntryId);
}

QStringList MprisRootAdaptor::supportedUriSchemes() const
{
    // Matches openUri(), which refuses an address that names no local file; a further scheme here
    // needs support there first.
    return {QStringLiteral("file")};
}

QStringList MprisRootAdaptor::supportedMimeTypes() const
{
    return core::videoMimeTypes();
}

void MprisRootAdaptor::Raise()
{
    m_service->raise();
}

void MprisRootAdaptor::Quit()
{
    m_service->quit();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService *service)
    : QDBusAbstractAdaptor(service), m_service(service)
{}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_service->playbackStatus();
}

double MprisPlayerAdaptor::rate() const
{
    return m_service->rate();
}

void MprisPlayerAdaptor::setRate(double rate)
{
    m_service->setRate(rate);
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return m_service->metadata();
}

double MprisPlayerAdaptor::volume() const
{
    return m_service->volume();
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    m_service->setVolume(volume);
}

// In microseconds, read afresh on each request; the service sends no change signal for it.
qlonglong MprisPlayerAdaptor::position() const
{
    return m_service->position();
}

double MprisPlayerAdaptor::minimumRate() const
{
    return m_service->minimumRate();
}

double MprisPlayerAdaptor::maximumRate() const
{
    return m_service->maximumRate();
}

bool MprisPlayerAdaptor::canGoNext() const
{
    return m_service->canGoNext();
}

bool MprisPlayerAdaptor::canGoPrevious() const
{
    return m_service->canGoPrevious();
}

bool MprisPlayerAdaptor::canPlay() const
{
    return m_service->canPlay();
}

bool MprisPlayerAdaptor::canPause() const
{
    return m_service->canPause();
}

bool MprisPlayerAdaptor::canSeek() const
{
    return m_service->canSeek();
}

void MprisPlayerAdaptor::Next()
{
    m_service->next();
}

void MprisPlayerAdaptor::Previous()
{
    m_service->previous();
}

void MprisPlayerAdaptor::Pause()
{
    m_service->pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    m_service->playPause();
}

void MprisPlayerAdaptor::Stop()
{
    m_service->stop();
}

void MprisPlayerAdaptor::Play()
{
    m_service->play();
}

void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    m_service->seek(Offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    // Unwraps the object path to plain text, because the service compares track ids as strings.
    m_service->setPosition(TrackId.path(), Position);
}

void MprisPlayerAdaptor::OpenUri(const QString &Uri)
{
    // The returned bool is dropped: the service sends the error reply for a refusal itself.
    m_service->openUri(Uri);
}
