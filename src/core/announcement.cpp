/*
 * Turns the JSON of the remote feed and of the stored inbox into Announcement values, writes them
 * back, and decides whether one applies here and now. readFeed parses a document, looks the system
 * zone up once and passes each object to fromRemoteIn, where a wrongly typed member ends the whole
 * read. fromStore uses the same value readers but puts defaults in place of failures. toStore and
 * toStoreJson write the same members, so a key changed in one has to change in the other and in
 * fromStore. announcementEligible is a separate step that readFeed does not call.
 */
#include "core/announcement.h"

#include "core/version.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLatin1String>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

using namespace announcement_readers;

namespace {

bool isAbsent(const QJsonValue &v)
{
    return v.isNull() || v.isUndefined();
}

// The value under key, or under alt when key is missing or null.
QJsonValue pick(const QJsonObject &o, QLatin1String key, QLatin1String alt = {})
{
    // Only a missing or null value gives way to alt. A value of the wrong type under key is still
    // returned, so an "icon" of 5 beside a valid "image" makes fromRemoteIn fail.
    QJsonValue v = o.value(key);
    if (!isAbsent(v) || alt.isEmpty())
        return v;
    return o.value(alt);
}

// A string or nothing; false for any other type.
bool readOptionalString(const QJsonValue &v, std::optional<QString> &out)
{
    if (isAbsent(v)) {
        out.reset();
        return true;
    }
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

std::optional<QString> lenientString(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

int clampToInt(qint64 n)
{
    // Out-of-range values stop at the nearest end instead of wrapping: 3000000000 becomes
    // 2147483647.
    return int(
        std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Converting a double that does not fit an integer type is undefined in C++, so NaN and both ends
// are dealt with before the cast. Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
// The value -2^63 itself fits and goes through the cast.
qint64 truncateToInt64(double d, qint64 fallback)
{
    if (std::isnan(d))
        return fallback;
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (d >= limit)
        return std::numeric_limits<qint64>::max();
    if (d < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(d));
}

// The wall time of `wall` (a UTC value) in the given zone, as UTC; Qt's local time when the
// system zone could not be looked up.
std::optional<QDateTime> inZone(const QDateTime &wall, const QTimeZone &local)
{
    // Only the date and clock time of wall are used; its UTC label is dropped. 12:00 placed in a
    // zone two hours ahead of UTC comes out as 10:00 UTC.
    const QDateTime dt = local.isValid() ? QDateTime(wall.date(), wall.time(), local)
                                         : QDateTime(wall.date(), wall.time(), Qt::LocalTime);
    if (!dt.isValid())
        return std::nullopt;
    return dt.toUTC();
}

// Dates without a zone are read in the given one; the feed reader looks the system zone up
// once, as every lookup costs a time-zone database query.
std::optional<QDateTime> readDateIn(const QJsonValue &value, const QTimeZone &local)
{
    if (!value.isString())
        return std::nullopt;
    QString text = value.toString().trimmed();
    // ISO 8601 allows a space between date and time by agreement; Qt wants the "T".
    if (text.size() > 10 && text.at(10) == u' ')
        text[10] = u'T';
    const qsizetype timeStart = text.indexOf(u'T');
    if (timeStart < 0) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        // A bare date means midnight at the start of that day in the zone. Two hours ahead of UTC,
        // "2024-05-01" becomes 2024-04-30 22:00 UTC, and as an end date it excludes nearly all of
        // the named day.
        return inZone(QDateTime(day, QTime(0, 0), Qt::UTC), local);
    }
    const QStringView time = QStringView(text).mid(timeStart);
    // The search for a sign begins at the "T" because the date part has hyphens of its own, which
    // would make "2024-05-01T10:00" look as if it carried an offset.
    const bool zoned = time.endsWith(u'Z') || time.contains(u'+') || time.contains(u'-');
    // Without a zone the text is local time. It is read as UTC first and then placed in the
    // zone, since Qt's own local-time reading asks the C library for the zone every time.
    const QDateTime dt = QDateTime::fromString(zoned ? text : text + u'Z', Qt::ISODate);
    if (!dt.isValid())
        return std::nullopt;
    return zoned ? dt.toUTC() : inZone(dt, local);
}

// The text as UTF-8 with JSON's escapes; it holds no unpaired surrogate.
void appendEscapedUtf8(QByteArray &out, QStringView s)
{
    const QByteArray utf8 = s.toUtf8();
    for (char ch : utf8) {
        // Bytes of multi-byte UTF-8 characters are 0x80 and above. Where plain char is signed they
        // would be negative and fall under the control-character test below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out.append("\\u00");
                out.append(hex[c >> 4]);
                out.append(hex[c & 0xf]);
            } else {
                out.append(ch);
            }
        }
    }
}

void appendJsonString(QByteArray &out, const QString &s)
{
    out.append('"');
    // JSON text may carry an unpaired surrogate as an escape (the feed can), and UTF-8 cannot:
    // it is written as \uXXXX so that the stored text reads back exactly. So is U+FEFF: Qt's
    // JSON reader drops it as a byte-order mark when it starts a string in UTF-8.
    qsizetype from = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        if (!QChar::isSurrogate(u) && u != 0xfeff)
            continue;
        // A proper pair stays in the run, and stepping over its second half keeps that half from
        // being taken for an unpaired one on the next turn.
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        appendEscapedUtf8(out, QStringView(s).mid(from, i - from));
        out.append("\\u");
        // No zero padding is needed: the units that get here are 0xd800 to 0xdfff or 0xfeff, which
        // always have four hex digits.
        out.append(QByteArray::number(u, 16));
        from = i + 1;
    }
    appendEscapedUtf8(out, QStringView(s).mid(from));
    out.append('"');
}

void appendJsonOptionalString(QByteArray &out, const std::optional<QString> &s)
{
    if (s)
        appendJsonString(out, *s);
    else
        out.append("null");
}

} // namespace

namespace announcement_readers {

// Numbers too large for 64 bits are limited to the range, while text must be a whole decimal
// integer that fits: " 12 " gives 12, but "12.5", an empty text or too many digits give the
// fallback.
qint64 readInt64(const QJsonValue &value, qint64 fallback)
{
    if (value.isDouble()) {
        // Integers that fit come back exactly; only fractions and huge values are doubles.
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return v.toLongLong();
        return truncateToInt64(value.toDouble(), fallback);
    }
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        const qint64 n = text.toLongLong(&ok, 10);
        return ok ? n : fallback;
    }
    return fallback;
}

// The value is read at 64 bits first, so that one too large for int is limited by clampToInt and
// not cut down to its low bits.
int readInt(const QJsonValue &value, int fallback)
{
    return clampToInt(readInt64(value, fallback));
}

// Looks the system zone up on each call. Code that reads many dates should look it up once and use
// readDateIn, as readFeed does through fromRemoteIn.
std::optional<QDateTime> readDate(const QJsonValue &value)
{
    return readDateIn(value, QTimeZone::systemTimeZone());
}

QList<AnnouncementButton> readButtons(const QJsonValue &value)
{
    QList<AnnouncementButton> out;
    auto take = [&out](const QJsonValue &v) {
        if (!v.isObject())
            return;
        const QJsonObject o = v.toObject();
        auto text = [&o](QLatin1String key) {
            const QJsonValue x = o.value(key);
            // textForm turns a missing or null value into the word "null", which would then appear
            // as the button's label or address, so absence is checked first.
            return isAbsent(x) ? QString() : textForm(x).trimmed();
        };
        AnnouncementButton b{text(QLatin1String("label")), text(QLatin1String("url"))};
        if (!b.label.isEmpty() || !b.url.isEmpty())
            out.append(b);
    };
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &v : array)
            take(v);
    } else {
        // A missing or null value also comes this way; take ignores it as a non-object and the
        // list stays empty.
        take(value);
    }
    return out;
}

QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return QString::number(v.toLongLong());
        const double d = value.toDouble();
        // Whole values below 2^53 are printed as plain digits without an exponent. Others get the
        // shortest text that reads back as the same double, such as "0.5".
        if (std::trunc(d) == d && std::abs(d) < 9007199254740992.0)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    // An id that is missing from the JSON thus becomes the text "null", which
    // isUsableAnnouncementId turns down.
    return QStringLiteral("null");
}

} // namespace announcement_readers

std::optional<Announcement> Announcement::fromRemote(const QJsonObject &object)
{
    return fromRemoteIn(object, QTimeZone::systemTimeZone());
}

std::optional<Announcement> Announcement::fromRemoteIn(const QJsonObject &o, const QTimeZone &local)
{
    Announcement a;
    // Any JSON type is accepted here, so the ids 7 and "7" are the same announcement, and a
    // missing id does not fail the record.
    a.id = textForm(o.value(QLatin1String("id")));
    if (!readOptionalString(o.value(QLatin1String("title")), a.title) ||
        !readOptionalString(o.value(QLatin1String("body")), a.body) ||
        !readOptionalString(pick(o, QLatin1String("icon"), QLatin1String("image")), a.icon) ||
        !readOptionalString(o.value(QLatin1String("accent")), a.accent) ||
        !readOptionalString(pick(o, QLatin1String("minVersion"), QLatin1String("min_version")),
                            a.minVersion) ||
        !readOptionalString(pick(o, QLatin1String("maxVersion"), QLatin1String("max_version")),
                            a.maxVersion))
        return std::nullopt;

    // From here on only "dismissible" and "platforms" can still fail the record. The number given
    // to readInt is used both for a missing value and for an unreadable one.
    a.buttons = readButtons(pick(o, QLatin1String("buttons"), QLatin1String("button")));
    a.secs = readInt(pick(o, QLatin1String("showSeconds"), QLatin1String("show_seconds")), 10);
    a.gap = readInt(pick(o, QLatin1String("gapSeconds"), QLatin1String("gap_seconds")), 2);

    const QJsonValue dismissible = o.value(QLatin1String("dismissible"));
    if (!isAbsent(dismissible)) {
        if (!dismissible.isBool())
            return std::nullopt;
        a.dismissible = dismissible.toBool();
    }

    const QJsonValue platforms = o.value(QLatin1String("platforms"));
    if (!isAbsent(platforms)) {
        if (!platforms.isArray())
            return std::nullopt;
        const QJsonArray list = platforms.toArray();
        for (const QJsonValue &p : list)
            a.platforms.append(textForm(p));
    }

    // An unreadable date is stored as none, which announcementEligible treats as no bound on that
    // side.
    a.startAt = readDateIn(pick(o, QLatin1String("startAt"), QLatin1String("start_at")), local);
    a.endAt = readDateIn(pick(o, QLatin1String("endAt"), QLatin1String("end_at")), local);
    return a;
}

// The keys are those toStore writes, not the feed's: "secs" here is "showSeconds" there.
// Platforms, versions and dates stay empty, so a stored record passes every test of
// announcementEligible.
Announcement Announcement::fromStore(const QJsonObject &o)
{
    Announcement a;
    a.id = textForm(o.value(QLatin1String("id")));
    a.title = lenientString(o.value(QLatin1String("title")));
    a.body = lenientString(o.value(QLatin1String("body")));
    a.icon = lenientString(o.value(QLatin1String("icon")));
    a.accent = lenientString(o.value(QLatin1String("accent")));
    a.buttons = readButtons(o.value(QLatin1String("buttons")));
    a.secs = readInt(o.value(QLatin1String("secs")), 10);
    a.gap = readInt(o.value(QLatin1String("gap")), 2);
    const QJsonValue dismiss = o.value(QLatin1String("dismiss"));
    // Anything but a boolean counts as dismissible, while "read" below needs a real true, so a
    // damaged record shows up as unread.
    a.dismissible = dismiss.isBool() ? dismiss.toBool() : true;
    a.ts = readInt64(o.value(QLatin1String("ts")), 0);
    const QJsonValue read = o.value(QLatin1String("read"));
    a.read = read.isBool() && read.toBool();
    return a;
}

QJsonObject Announcement::toStore() const
{
    auto optional = [](const std::optional<QString> &s) {
        // None is written as null and not as an empty string, so that the two stay distinct when
        // fromStore reads them back.
        return s ? QJsonValue(*s) : QJsonValue(QJsonValue::Null);
    };
    QJsonArray buttonArray;
    for (const AnnouncementButton &b : buttons)
        buttonArray.append(
            QJsonObject{{QStringLiteral("label"), b.label}, {QStringLiteral("url"), b.url}});
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), optional(title)},
        {QStringLiteral("body"), optional(body)},
        {QStringLiteral("icon"), optional(icon)},
        {QStringLiteral("accent"), optional(accent)},
        {QStringLiteral("buttons"), buttonArray},
        {QStringLiteral("secs"), secs},
        {QStringLiteral("gap"), gap},
        {QStringLiteral("dismiss"), dismissible},
        {QStringLiteral("ts"), ts},
        {QStringLiteral("read"), read},
    };
}

QByteArray Announcement::toStoreJson() const
{
    QByteArray out;
    // Only a starting capacity; longer records make the array grow.
    out.reserve(256);
    out.append("{\"id\":");
    appendJsonString(out, id);
    out.append(",\"title\":");
    appendJsonOptionalString(out, title);
    out.append(",\"body\":");
    appendJsonOptionalString(out, body);
    out.append(",\"icon\":");
    appendJsonOptionalString(out, icon);
    out.append(",\"accent\":");
    appendJsonOptionalString(out, accent);
    out.append(",\"buttons\":[");
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append("{\"label\":");
        appendJsonString(out, buttons.at(i).label);
        out.append(",\"url\":");
        appendJsonString(out, buttons.at(i).url);
        out.append('}');
    }
    out.append("],\"secs\":");
    out.append(QByteArray::number(secs));
    out.append(",\"gap\":");
    out.append(QByteArray::number(gap));
    out.append(",\"dismiss\":");
    out.append(dismissible ? "true" : "false");
    out.append(",\"ts\":");
    out.append(QByteArray::number(ts));
    out.append(",\"read\":");
    out.append(read ? "true" : "false");
    out.append('}');
    return out;
}

bool Announcement::hasContent() const
{
    // A text of nothing but spaces counts as empty. The accent is left out of the test, since a
    // colour alone shows nothing.
    auto filled = [](const std::optional<QString> &s) { return s && !s->trimmed().isEmpty(); };
    return filled(title) || filled(body) || filled(icon) || !buttons.isEmpty();
}

QByteArray inboxToJson(const QList<Announcement> &inbox)
{
    QByteArray out("[");
    for (qsizetype i = 0; i < inbox.size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append(inbox.at(i).toStoreJson());
    }
    out.append(']');
    return out;
}

FeedReadResult readFeed(const QByteArray &json)
{
    FeedReadResult result;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.error = QStringLiteral("not JSON: ") + parseError.errorString();
        return result;
    }
    QJsonArray list;
    if (doc.isArray()) {
        list = doc.array();
    } else if (doc.isObject()) {
        const QJsonValue member = doc.object().value(QLatin1String("announcements"));
        if (isAbsent(member)) {
            // An object without the member, or with null there, is a valid feed with no
            // announcements and not an error.
            result.ok = true;
            return result;
        }
        if (!member.isArray()) {
            result.error = QStringLiteral("\"announcements\" is not an array");
            return result;
        }
        list = member.toArray();
    } else {
        result.error = QStringLiteral("the document is neither an object nor an array");
        return result;
    }

    const QTimeZone local = QTimeZone::systemTimeZone();
    result.announcements.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue element = list.at(i);
        // Elements that are not objects are passed over without an error, unlike an object with a
        // wrongly typed member, which rejects the feed.
        if (!element.isObject())
            continue;
        std::optional<Announcement> a = Announcement::fromRemoteIn(element.toObject(), local);
        if (!a) {
            // Announcements read before the bad one are dropped too, so a failed result never
            // carries part of a feed. The index in the message counts from 0 and includes skipped
            // elements.
            result.announcements.clear();
            result.error = QStringLiteral("announcement %1 has a member of the wrong type").arg(i);
            return result;
        }
        result.announcements.append(std::move(*a));
    }
    result.ok = true;
    return result;
}

bool isUsableAnnouncementId(const QString &id)
{
    return !id.isEmpty() && id != u"null";
}

QString announcementPlatform()
{
#ifdef Q_OS_WIN
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

// Absent limits and an empty platform list restrict nothing. The bounds are inclusive: a
// comparison result of 0 passes both version tests, and the exact start and end moments still
// count as inside.
bool announcementEligible(const Announcement &a, const QString &platform, const QString &appVersion,
                          const QDateTime &nowUtc)
{
    if (!a.platforms.isEmpty() && !a.platforms.contains(platform))
        return false;
    if (a.minVersion && compareVersion(appVersion, *a.minVersion) < 0)
        return false;
    if (a.maxVersion && compareVersion(appVersion, *a.maxVersion) > 0)
        return false;
    if (a.startAt && nowUtc < *a.startAt)
        return false;
    if (a.endAt && nowUtc > *a.endAt)
        return false;
    return true;
}

} // namespace core
