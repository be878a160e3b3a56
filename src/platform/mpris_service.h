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

#include <optional>

class MprisPlayerAdaptor;
class PlayerScreenState;
class PlayerService;

// Publishes the player screen to the desktop's media controls: the MPRIS 2 interfaces
// org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player at /org/mpris/MediaPlayer2, under
// the bus name org.mpris.MediaPlayer2.veltrix (with ".instance<pid>" appended when another
// player process already holds it, as MPRIS asks of a second instance).
//
// Every request from the bus goes through the screen's own commands, so the screen stays the
// one owner of the state; the screen's changes go out as PropertiesChanged signals, and every
// seek as Seeked (clients interpolate the position between them).
//
// The UI thread never waits on the bus: the service has its own connection, made on a worker
// thread, and asks for its name asynchronously. Closing that connection takes the name off
// the bus at once. Without a session bus nothing is published and nothing is reported.
class MprisService : public QObject, protected QDBusContext
{
    Q_OBJECT

public:
    // Starts publishing the screen; the service is a child of the screen.
    static MprisService *attach(PlayerScreenState *screen);
    // The screen is going away: its name leaves the bus now, the service soon after.
    static void detach(PlayerScreenState *screen);

    static QString busName();
    static QString objectPath();

    explicit MprisService(PlayerScreenState *screen);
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

    QPointer<PlayerScreenState> m_screen;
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
