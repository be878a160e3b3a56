#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class MprisPlayerAdaptor;
class MprisTarget;
class PlayerService;

// Publishes the player screen to the desktop's media controls: the MPRIS 2 interfaces
// org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player at /org/mpris/MediaPlayer2, under
// the bus name org.mpris.MediaPlayer2.veltrix (with ".instance<pid>" appended when another
// player process already holds it, as MPRIS asks of a second instance).
//
// Every request from the bus goes through the target's commands, so the screen behind it stays
// the one owner of the state; what targetChanged() reports goes out as PropertiesChanged
// signals, and every seek as Seeked (clients interpolate the position between them).
//
// The UI thread never waits on the bus: the service has its own connection, made on a worker
// thread, and asks for its name asynchronously. Closing that connection takes the name off
// the bus at once. Without a session bus nothing is published and nothing is reported.
class MprisService : public QObject, protected QDBusContext
{
    Q_OBJECT

public:
    // Starts publishing the target; the service is a child of owner and keeps the target.
    // nullptr when owner already publishes one, or where there is no such bus.
    static MprisService *attach(QObject *owner, std::unique_ptr<MprisTarget> target);
    // The owner is going away: its name leaves the bus now, the service soon after.
    static void detach(QObject *owner);

    static QString busName();
    static QString objectPath();

    MprisService(QObject *owner, std::unique_ptr<MprisTarget> target);
    ~MprisService() override;

    // The bus name held; empty until the bus granted one, and after unpublish().
    QString ownedName() const { return m_ownedName; }

    // ---- org.mpris.MediaPlayer2 ---------------------------------------------------------------
    bool canRaise() const;
    void raise();
    void quit();

    // ---- org.mpris.MediaPlayer2.Player --------------------------------------------------------
    QString playbackStatus() const;
    QVariantMap metadata();
    double volume() const;
    void setVolume(double volume);
    double rate() const;
    void setRate(double rate);
    double minimumRate() const;
    double maximumRate() const;
    qlonglong position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;

    void next();
    void previous();
    void pause();
    void playPause();
    void stop();
    void play();
    void seek(qlonglong offsetUs);
    void setPosition(const QString &trackId, qlonglong positionUs);
    // Only local files; any other address is refused (a caller on the bus gets an error).
    bool openUri(const QString &uri);

public Q_SLOTS:
    // Something the desktop shows changed, or the target's engine was replaced.
    void targetChanged();

private Q_SLOTS:
    void onCommandSignal(const QDBusMessage &message);

private:
    QCoro::Task<> publish();
    void listenForCommandSignals(QDBusConnection &bus);
    void unpublish();
    void followService();
    void scheduleChanges();
    void sendChanges();
    void sendChanged(const QString &interface, QVariantMap *sent, const QVariantMap &now);
    QVariantMap rootProperties() const;
    QVariantMap playerProperties();
    QString trackId();

    QPointer<QObject> m_owner;
    std::unique_ptr<MprisTarget> m_target;
    MprisPlayerAdaptor *m_player = nullptr;
    std::optional<QDBusConnection> m_bus;
    QString m_connectionName;
    QString m_ownedName;
    bool m_closed = false;
    QTimer m_changeTimer;
    QVariantMap m_sentRoot;
    QVariantMap m_sentPlayer;
    QPointer<PlayerService> m_followed;
    QMetaObject::Connection m_seekConnection;
    QString m_trackPath;
    quint64 m_trackNumber = 0;
};
