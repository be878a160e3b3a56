#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QtGlobal>

#include <optional>

namespace core {

struct AnnouncementButton
{
    QString label;
    QString url;
    friend bool operator==(const AnnouncementButton &, const AnnouncementButton &) = default;
};

// One announcement of the remote feed, as read from the feed or from the stored inbox.
struct Announcement
{
    QString id;
    std::optional<QString> title;
    std::optional<QString> body;
    std::optional<QString> icon;
    std::optional<QString> accent;
    QList<AnnouncementButton> buttons;
    int secs = 10;
    int gap = 2;
    bool dismissible = true;
    // Only in the feed: the stored form does not keep them.
    QStringList platforms;
    std::optional<QString> minVersion;
    std::optional<QString> maxVersion;
    std::optional<QDateTime> startAt; // UTC
    std::optional<QDateTime> endAt;   // UTC
    // Set when taken in: milliseconds since 1970 UTC, and whether the inbox was opened since.
    qint64 ts = 0;
    bool read = false;

    // None when a member has the wrong JSON type (a numeric "title", a string "dismissible",
    // an object "platforms"...): the feed is then not trusted at all. Unreadable "buttons",
    // seconds and dates fall back to their defaults instead.
    static std::optional<Announcement> fromRemote(const QJsonObject &object);
    // The same, reading dates without a zone in the given zone instead of the system's.
    static std::optional<Announcement> fromRemoteIn(const QJsonObject &object,
                                                    const QTimeZone &local);
    // Lenient: a stored record of the wrong shape reads as defaults, never fails.
    static Announcement fromStore(const QJsonObject &object);

    QJsonObject toStore() const;
    // The stored form as JSON text with its members in their documented order (id, title,
    // body, icon, accent, buttons, secs, gap, dismiss, ts, read), which QJsonObject cannot keep.
    QByteArray toStoreJson() const;

    // Something to show: a non-blank title, body or icon, or at least one button.
    bool hasContent() const;

    friend bool operator==(const Announcement &, const Announcement &) = default;
};

// A whole stored inbox as a JSON array text, each record in its documented member order.
QByteArray inboxToJson(const QList<Announcement> &inbox);

// The feed document read into its announcements, in feed order, before any filtering.
// ok false: not JSON, a root that is neither an object nor an array, an "announcements" member
// that is not an array, or a wrongly typed member in any announcement; error says which.
struct FeedReadResult
{
    bool ok = false;
    QList<Announcement> announcements;
    QString error;
};
FeedReadResult readFeed(const QByteArray &json);

// Whether an id names an announcement at all: an empty id or the text of a missing one
// ("null") does not.
bool isUsableAnnouncementId(const QString &id);

// The platform name announcements target this build with: "windows" or "linux".
QString announcementPlatform();

// Whether the announcement is meant for this platform, this application version and now.
// platforms must hold the exact (lower-case) name; versions compare part by part.
bool announcementEligible(const Announcement &a, const QString &platform, const QString &appVersion,
                          const QDateTime &nowUtc);

// The feed's value readers, shared by the feed and the stored form.
namespace announcement_readers {
// A number truncated, a decimal integer text parsed, anything else the fallback. Values beyond
// the type's range are limited to it.
int readInt(const QJsonValue &value, int fallback);
qint64 readInt64(const QJsonValue &value, qint64 fallback);
// An ISO 8601 date or date-time text (no zone: local time) in UTC; none for anything else.
std::optional<QDateTime> readDate(const QJsonValue &value);
// An array of button objects or one button object; other elements and blank buttons dropped.
QList<AnnouncementButton> readButtons(const QJsonValue &value);
// The value as text: strings as they are, 7 as "7", null as "null", containers as JSON.
QString textForm(const QJsonValue &value);
} // namespace announcement_readers

} // namespace core
