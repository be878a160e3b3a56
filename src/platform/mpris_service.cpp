/*
 * Runs the player's media-control presence on the session bus from connection to shutdown. The
 * constructor starts publish(), a coroutine that connects on a worker thread, exports the object
 * and then asks for a name; unpublish() ends it for good by setting m_closed. Commands arrive as
 * method calls through the adaptors or as signals through onCommandSignal(), and both end in the
 * same methods, which act on the target or its engine. In the other direction, targetChanged()
 * leads through a zero-length timer to a comparison with the properties last sent, and just the
 * differences go out.
 */
#include "platform/mpris_service.h"

#include "core/media_controls.h"
#include "core/path_rules.h"
#include "platform/mpris_adaptors.h"
#include "platform/mpris_target.h"
#include "services/player_service.h"
#include "services/thumb_cache.h"
#include "services/video_controller.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QThreadPool>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroFuture>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace mc = core::media_controls;

Q_LOGGING_CATEGORY(lcMpris, "veltrix.mpris")

namespace {

const QString kRootInterface = u"org.mpris.MediaPlayer2"_s;
const QString kPlayerInterface = u"org.mpris.MediaPlayer2.Player"_s;
const QString kNoTrack = u"/org/mpris/MediaPlayer2/TrackList/NoTrack"_s;
constexpr uint kDoNotQueue = 0x4; // DBUS_NAME_FLAG_DO_NOT_QUEUE
constexpr uint kPrimaryOwner = 1; // DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER
constexpr int kNameRequestTimeoutMs = 10000;

// Each service has a connection of its own, so closing it takes exactly its name away.
QString nextConnectionName()
{
    // Relaxed order is enough: the counter guards no other data and only has to give distinct
    // numbers.
    static QAtomicInteger<quint64> counter;
    return u"veltrix-mpris-"_s + QString::number(counter.fetchAndAddRelaxed(1));
}

// publish() tries these in order. For process 4242 the second ends in ".instance4242"; the word is
// needed because no element of a bus name may begin with a digit.
QStringList candidateNames()
{
    QStringList names;
    names.append(MprisService::busName());
    names.append(MprisService::busName() + u".instance"_s +
                 QString::number(QCoreApplication::applicationPid()));
    return names;
}

QDBusMessage requestNameCall(const QString &name)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                       u"org.freedesktop.DBus"_s, u"RequestName"_s);
    // Without this flag the bus would queue the caller for a taken name; with it the request fails
    // at once and publish() can try the next.
    call << name << kDoNotQueue;
    return call;
}

// Opening and closing the named connections both happen on this one thread: Qt's bus manager
// has crashed when a connection was closed on one thread while another was being opened on a
// second. It belongs to the application, which waits for a pending close before it goes.
QThreadPool *busThread()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
    }
    return pool;
}

void closeConnection(const QString &name)
{
    QThreadPool *pool = busThread();
    if (!pool) {
        QDBusConnection::disconnectFromBus(name);
        return;
    }
    // Captured by value, because the task may run after the service that held the name is gone.
    pool->start([name] { QDBusConnection::disconnectFromBus(name); });
}

} // namespace

MprisService *MprisService::attach(QObject *owner, std::unique_ptr<MprisTarget> target)
{
#ifdef Q_OS_WIN
    Q_UNUSED(owner);
    Q_UNUSED(target);
    return nullptr;
#else
    // At most one service per owner, counting direct children. On a refusal the target is
    // destroyed with the parameter.
    if (!owner || !target ||
        owner->findChild<MprisService *>(QString(), Qt::FindDirectChildrenOnly))
        return nullptr;
    return new MprisService(owner, std::move(target));
#endif
}

void MprisService::detach(QObject *owner)
{
    if (!owner)
        return;
    const auto services = owner->findChildren<MprisService *>(Qt::FindDirectChildrenOnly);
    for (MprisService *service : services) {
        service->unpublish();
        // Later: the request that closed the screen may be running inside this very service.
        service->deleteLater();
    }
}

QString MprisService::busName()
{
    return u"org.mpris.MediaPlayer2.veltrix"_s;
}

QString MprisService::objectPath()
{
    return u"/org/mpris/MediaPlayer2"_s;
}

MprisService::MprisService(QObject *owner, std::unique_ptr<MprisTarget> target)
    : QObject(owner), m_owner(owner), m_target(std::move(target)),
      m_player(new MprisPlayerAdaptor(this))
{
    // Must exist before publish() registers the object, since ExportAdaptors exports the adaptors
    // found among its children.
    new MprisRootAdaptor(this);
    // Several changes of one turn of the event loop go out as one signal.
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(0);
    connect(&m_changeTimer, &QTimer::timeout, this, &MprisService::sendChanges);
    followService();
    publish();
}

MprisService::~MprisService()
{
    unpublish();
}

// Goes onto the bus in a fixed order: connect, export the object, follow command signals, take the
// property snapshot, ask for a name. The name comes last, so a client that sees it appear finds a
// working object behind it. The service may be closed or destroyed during each co_await, hence the
// checks right after; self is tested first because m_closed is a member.
QCoro::Task<> MprisService::publish()
{
    QPointer<MprisService> self(this);
    const QString connectionName = nextConnectionName();
    // Connecting talks to the bus and waits for its answer: never on the UI thread.
    auto connecting = QtConcurrent::run(busThread(), [connectionName] {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)
            .isConnected();
    });
    const bool connected = co_await connecting;
    // An unpublish() during the wait found no m_bus to close, so closing falls to this branch. It
    // uses the local name, as the members may be gone.
    if (!self || m_closed || !connected) {
        closeConnection(connectionName);
        co_return;
    }
    // The connection made on the worker, looked up by its name.
    QDBusConnection bus(connectionName);
    m_bus = bus;
    m_connectionName = connectionName;
    if (!bus.registerObject(objectPath(), this, QDBusConnection::ExportAdaptors)) {
        unpublish();
        co_return;
    }
    listenForCommandSignals(bus);
    // The baseline for later comparisons. Changes made while the name is being granted are
    // measured against it too, because m_bus is already set.
    m_sentRoot = rootProperties();
    m_sentPlayer = playerProperties();
    const QStringList names = candidateNames();
    for (const QString &name : names) {
        auto requested = bus.asyncCall(requestNameCall(name), kNameRequestTimeoutMs);
        const QDBusMessage reply = co_await requested;
        if (!self || m_closed)
            co_return;
        // A reply can also say that the name is taken, which leads on to the next candidate. One
        // without arguments reads as 0 and does not count as ownership.
        if (reply.type() == QDBusMessage::ReplyMessage &&
            reply.arguments().value(0).toUInt() == kPrimaryOwner) {
            m_ownedName = name;
            co_return;
        }
        // A bus that refuses outright (not "taken") will not grant the other name either.
        if (reply.type() != QDBusMessage::ReplyMessage)
            break;
    }
    unpublish();
}

// Key bindings of many window managers send these commands with dbus-send and no
// --print-reply, which makes each one a signal addressed to the player rather than a method
// call. Such a signal counts as the call it names, with the same arguments.
void MprisService::listenForCommandSignals(QDBusConnection &bus)
{
    for (const auto &[interface, methods] :
         {std::pair{kRootInterface, QStringList{u"Raise"_s, u"Quit"_s}},
          std::pair{kPlayerInterface,
                    QStringList{u"Next"_s, u"Previous"_s, u"Pause"_s, u"PlayPause"_s, u"Stop"_s,
                                u"Play"_s, u"Seek"_s, u"SetPosition"_s, u"OpenUri"_s}}}) {
        for (const QString &method : methods) {
            // The empty sender accepts these signals from any program. A failed subscription costs
            // that one command, while the others are still connected.
            if (!bus.connect(QString(), objectPath(), interface, method, this,
                             SLOT(onCommandSignal(QDBusMessage))))
                qCWarning(lcMpris) << "cannot follow" << method << "signals:" << bus.lastError();
        }
    }
}

void MprisService::onCommandSignal(const QDBusMessage &message)
{
    if (m_closed)
        return;
    const QString member = message.member();
    const QString signature = message.signature();
    const QVariantList args = message.arguments();
    if (message.interface() == kRootInterface) {
        if (!signature.isEmpty())
            qCInfo(lcMpris) << "ignored" << member << "signal with arguments" << signature;
        else if (member == u"Raise")
            raise();
        else if (member == u"Quit")
            quit();
        return;
    }
    // The signature is checked before the arguments are read, so the ones used here exist and have
    // the expected type. A Seek signal with the int64 (x) -5000000 asks to go back five seconds;
    // the same number sent as an int32 (i) is only logged.
    if (member == u"Seek" && signature == u"x") {
        seek(args.at(0).toLongLong());
    } else if (member == u"SetPosition" && signature == u"ox") {
        setPosition(args.at(0).value<QDBusObjectPath>().path(), args.at(1).toLongLong());
    } else if (member == u"OpenUri" && signature == u"s") {
        // A signal has no one to answer: a refused address is only logged.
        if (mc::localFileFromUri(args.at(0).toString()))
            openUri(args.at(0).toString());
        else
            qCInfo(lcMpris) << "ignored OpenUri signal for" << args.at(0).toString();
    } else if (!signature.isEmpty()) {
        qCInfo(lcMpris) << "ignored" << member << "signal with arguments" << signature;
    } else if (member == u"Next") {
        next();
    } else if (member == u"Previous") {
        previous();
    } else if (member == u"Pause") {
        pause();
    } else if (member == u"PlayPause") {
        playPause();
    } else if (member == u"Stop") {
        stop();
    } else if (member == u"Play") {
        play();
    } else {
        qCInfo(lcMpris) << "ignored" << member << "signal without arguments";
    }
}

// Both detach() and the destructor may get here; the second call stops at the empty m_bus.
// m_closed is set before that check, so a publish() still waiting for its connection sees it and
// cleans up. Nothing sets it back: a closed service stays closed.
void MprisService::unpublish()
{
    m_closed = true;
    m_changeTimer.stop();
    m_ownedName.clear();
    if (!m_bus)
        return;
    m_bus->unregisterObject(objectPath());
    // This handle must go before the close below, because Qt keeps a connection open until its
    // last QDBusConnection object is gone.
    m_bus.reset();
    // Closing the connection releases its names on the bus.
    closeConnection(m_connectionName);
}

void MprisService::targetChanged()
{
    followService();
    scheduleChanges();
}

void MprisService::followService()
{
    PlayerService *svc = m_owner ? m_target->service() : nullptr;
    // m_followed is a QPointer and turns null when its engine is destroyed, so a new engine is
    // noticed even at the same address. An unchanged engine keeps its one connection; a second
    // would announce each seek twice.
    if (svc == m_followed)
        return;
    disconnect(m_seekConnection);
    m_followed = svc;
    if (svc)
        m_seekConnection = connect(svc, &PlayerService::seekIssued, this, [this](qint64 us) {
            // QtDBus relays the signals of an exported adaptor, so this emission is what puts
            // Seeked on the bus.
            if (!m_closed)
                Q_EMIT m_player->Seeked(qlonglong(us));
        });
}

void MprisService::scheduleChanges()
{
    // Before m_bus is set nothing needs sending: the snapshot in publish() will hold the values
    // current by then.
    if (m_bus && !m_closed)
        m_changeTimer.start();
}

void MprisService::sendChanges()
{
    if (!m_bus || m_closed || !m_owner)
        return;
    sendChanged(kRootInterface, &m_sentRoot, rootProperties());
    sendChanged(kPlayerInterface, &m_sentPlayer, playerProperties());
}

// Sends just the properties that differ from those last sent. If Volume goes from 0.5 to 0.6 and
// nothing else moves, the signal carries Volume alone; a value that changed and changed back
// before the timer fired sends nothing. Metadata counts as one property, so a new duration sends
// the whole map again.
void MprisService::sendChanged(const QString &interface, QVariantMap *sent, const QVariantMap &now)
{
    QVariantMap changed;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        if (sent->value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    if (changed.isEmpty())
        return;
    *sent = now;
    QDBusMessage signal = QDBusMessage::createSignal(
        objectPath(), u"org.freedesktop.DBus.Properties"_s, u"PropertiesChanged"_s);
    signal << interface << changed << QStringList();
    m_bus->send(signal);
}

// What changes while the program runs; the other properties are fixed. Position is left out
// on purpose: clients follow it from the rate and the Seeked signal.
QVariantMap MprisService::rootProperties() const
{
    return {{u"CanRaise"_s, canRaise()}};
}

QVariantMap MprisService::playerProperties()
{
    QVariantMap map;
    map.insert(u"PlaybackStatus"_s, playbackStatus());
    map.insert(u"Metadata"_s, metadata());
    map.insert(u"Volume"_s, volume());
    map.insert(u"Rate"_s, rate());
    map.insert(u"CanGoNext"_s, canGoNext());
    map.insert(u"CanGoPrevious"_s, canGoPrevious());
    map.insert(u"CanPlay"_s, canPlay());
    map.insert(u"CanPause"_s, canPause());
    map.insert(u"CanSeek"_s, canSeek());
    return map;
}

// A new id for every file opened, so a client never mistakes one file for another.
QString MprisService::trackId()
{
    const QString path = m_owner ? m_target->currentPath() : QString();
    if (path.isEmpty())
        return kNoTrack;
    // The number moves on when the path differs from the last one seen: the first file gets
    // Track/1, another Track/2, and going back to the first gives Track/3. Repeated queries for
    // one path keep the number, which setPosition() relies on.
    if (path != m_trackPath) {
        m_trackPath = path;
        ++m_trackNumber;
    }
    return u"/org/veltrix/Player/Track/"_s + QString::number(m_trackNumber);
}

// ---- org.mpris.MediaPlayer2 ---------------------------------------------------------------------

bool MprisService::canRaise() const
{
    return m_owner && m_target->window();
}

void MprisService::raise()
{
    QWindow *window = m_owner ? m_target->window() : nullptr;
    if (!window)
        return;
    // Clears the minimized flag alone, so a maximized window comes back maximized.
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->raise();
    window->requestActivate();
}

void MprisService::quit()
{
    // The same as closing the window with Control + W.
    if (m_owner)
        m_target->closeWindow();
}

// ---- org.mpris.MediaPlayer2.Player --------------------------------------------------------------

QString MprisService::playbackStatus() const
{
    if (!m_owner)
        return mc::playbackStatus(false, false, false);
    return mc::playbackStatus(m_target->hasMedia(), m_target->playing(), m_target->ended());
}

// Not const, because trackId() may advance the track number. With no file open the map holds the
// NoTrack id and nothing else.
QVariantMap MprisService::metadata()
{
    QVariantMap map;
    map.insert(u"mpris:trackid"_s, QVariant::fromValue(QDBusObjectPath(trackId())));
    const QString path = m_owner ? m_target->currentPath() : QString();
    if (path.isEmpty())
        return map;
    map.insert(u"xesam:title"_s, core::lastPathSegment(path));
    map.insert(u"xesam:url"_s, mc::fileUri(path));
    const qint64 duration = m_target->durationUs();
    if (duration > 0)
        map.insert(u"mpris:length"_s, qlonglong(duration));
    // The frame the player cached for its playlist doubles as cover art.
    const QString art = ThumbCache::fileFor(path);
    if (QFileInfo::exists(art))
        map.insert(u"mpris:artUrl"_s, mc::fileUri(art));
    return map;
}

double MprisService::volume() const
{
    return m_owner ? mc::busVolume(m_target->volume(), m_target->muted()) : 0.0;
}

void MprisService::setVolume(double volume)
{
    if (m_owner)
        m_target->setVolume(mc::screenVolume(volume));
}

double MprisService::rate() const
{
    return m_owner ? m_target->rate() : 1.0;
}

void MprisService::setRate(double rate)
{
    if (!m_owner)
        return;
    // A pause request goes through pause() and its checks, a set request applies request.rate and
    // not the raw number, and any other kind changes nothing.
    const mc::RateRequest request = mc::rateRequest(rate, minimumRate(), maximumRate());
    if (request.kind == mc::RateRequest::Kind::Pause)
        pause();
    else if (request.kind == mc::RateRequest::Kind::Set)
        m_target->setRate(request.rate);
}

double MprisService::minimumRate() const
{
    if (!m_owner || m_target->rates().isEmpty())
        return 1.0;
    // rates() returns a list by value, so both iterators must come from one stored copy. The empty
    // list is handled above, as its end iterator must not be dereferenced. Rates 1.0, 0.5 and 2.0
    // give 0.5.
    const QList<double> rates = m_target->rates();
    return *std::min_element(rates.cbegin(), rates.cend());
}

double MprisService::maximumRate() const
{
    if (!m_owner || m_target->rates().isEmpty())
        return 1.0;
    const QList<double> rates = m_target->rates();
    return *std::max_element(rates.cbegin(), rates.cend());
}

qlonglong MprisService::position() const
{
    return m_owner ? qlonglong(m_target->positionUs()) : 0;
}

bool MprisService::canGoNext() const
{
    return m_owner && m_target->hasNext();
}

bool MprisService::canGoPrevious() const
{
    return m_owner && m_target->hasPrevious();
}

bool MprisService::canPlay() const
{
    return m_owner && m_target->hasMedia();
}

bool MprisService::canPause() const
{
    return canPlay();
}

bool MprisService::canSeek() const
{
    return canPlay() && m_target->durationUs() > 0;
}

void MprisService::next()
{
    if (m_owner)
        m_target->playNext();
}

void MprisService::previous()
{
    if (m_owner)
        m_target->playPrevious();
}

void MprisService::pause()
{
    // An ended file is left alone here; play() and playPause() ask the target to replay it.
    if (!canPause() || m_target->ended())
        return;
    if (PlayerService *svc = m_target->service())
        svc->pause();
}

void MprisService::playPause()
{
    if (!canPlay())
        return;
    if (m_target->ended()) {
        m_target->replay();
        return;
    }
    if (PlayerService *svc = m_target->service())
        svc->playPause();
}

// The player has no stopped state of its own: stopping pauses at the start of the file.
void MprisService::stop()
{
    if (!canPlay() || m_target->ended())
        return;
    if (PlayerService *svc = m_target->service()) {
        // Pausing first keeps the start of the file from playing between the two calls.
        svc->pause();
        svc->seekTo(0);
    }
}

void MprisService::play()
{
    if (!canPlay())
        return;
    if (m_target->ended()) {
        m_target->replay();
        return;
    }
    if (PlayerService *svc = m_target->service())
        svc->play();
}

void MprisService::seek(qlonglong offsetUs)
{
    if (!canSeek())
        return;
    const mc::RelativeSeek seek =
        mc::relativeSeek(m_target->positionUs(), offsetUs, m_target->durationUs());
    // MPRIS wants a seek past the end to act like Next, so no position is set in this case.
    if (seek.kind == mc::RelativeSeek::Kind::Next) {
        next();
        return;
    }
    if (PlayerService *svc = m_target->service())
        svc->seekTo(seek.target);
}

void MprisService::setPosition(const QString &trackId, qlonglong positionUs)
{
    // The id tells which file the client meant. If Track/2 has been opened since a client read
    // Track/1, its request is dropped and the new file does not jump.
    if (!canSeek() || trackId != this->trackId())
        return;
    const std::optional<qint64> target = mc::absolutePosition(positionUs, m_target->durationUs());
    if (!target)
        return;
    if (PlayerService *svc = m_target->service())
        svc->seekTo(*target);
}

bool MprisService::openUri(const QString &uri)
{
    const std::optional<QString> path = mc::localFileFromUri(uri);
    if (!path || !m_owner) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::NotSupported, u"Only local files can be opened"_s);
        return false;
    }
    m_target->openFile(*path);
    // True means that the path was handed to the target, not that the file could be opened.
    return true;
}
