/*
 * Gives the store's untyped keys their names, defaults and limits. Getters replace a missing or
 * wrongly typed value, and setters return the store's future. Lists are read, edited and written
 * back whole, so two threads must not change the same key at once. Resume positions go through
 * ResumeCache, which keeps a parsed copy in step with the stored text.
 */
#include "services/prefs_service.h"

#include "core/announcement_limits.h"
#include "core/resume_positions.h"
#include "services/preference_store.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

// These are the names in the JSON file: after renaming one, the value in an existing file reads as
// missing.
const QString volumeKey = QStringLiteral("volume");
const QString hwAccelKey = QStringLiteral("hw_accel");
const QString languageKey = QStringLiteral("language");
const QString screenshotDirKey = QStringLiteral("screenshot_dir");
const QString recentKey = QStringLiteral("recent_files");
const QString resumeKey = QStringLiteral("resume_positions");
const QString inboxKey = QStringLiteral("bc_inbox");
const QString seenKey = QStringLiteral("bc_seen_ids");

constexpr double defaultVolume = 80;
constexpr qsizetype maxRecent = 10;
constexpr qsizetype maxResume = 300;
constexpr qsizetype maxInbox = 60;
constexpr qsizetype maxSeen = 500;

PreferenceStore &store()
{
    return PreferenceStore::instance();
}

// The resume positions are saved every few seconds during playback. Parsing and indexing the
// stored text once, and again only when the stored text changes behind this cache's back (a
// reload), keeps a save to one lookup and one encoding.
class ResumeCache
{
public:
    // Access to the cache goes through here, so the entries are checked against the stored text
    // before use. After a save the texts are equal and only a comparison is paid; after a reload
    // they may differ, and the entries are parsed again.
    static ResumeCache &current()
    {
        static ResumeCache cache;
        const QString text = store().textValue(resumeKey).value_or(QString());
        if (!cache.m_valid || cache.m_text != text) {
            cache.m_text = text;
            cache.m_entries = core::parseResumePositions(text);
            cache.reindex();
            cache.m_valid = true;
        }
        return cache;
    }

    const ProgressList &entries() const { return m_entries; }
    std::optional<ProgressPair> find(const QString &path) const
    {
        const auto it = m_index.constFind(path);
        if (it == m_index.cend())
            return std::nullopt;
        return m_entries.at(*it).second;
    }

    // A known path is updated in place and keeps its position; a new one goes to the end.
    QFuture<void> set(const QString &path, ProgressPair progress)
    {
        const auto it = m_index.constFind(path);
        if (it != m_index.cend()) {
            m_entries[*it].second = progress;
        } else {
            // The size before the append is the position the new entry will get: with 3 entries it
            // is 3.
            m_index.insert(path, m_entries.size());
            m_entries.append({path, progress});
            if (m_entries.size() > maxResume) {
                // the paths first stored longest ago, however recently they were updated
                m_entries.remove(0, m_entries.size() - maxResume);
                // Cutting the front shifts every position: of 301 entries one goes, and the entry
                // indexed at 300 now sits at 299.
                reindex();
            }
        }
        return save();
    }

    QFuture<void> remove(const QString &path)
    {
        const auto it = m_index.constFind(path);
        // Nothing to write for an unknown path, yet the caller can still wait for earlier saves.
        if (it == m_index.cend())
            return store().whenWritten();
        // The position is read from the index before reindex() clears it.
        m_entries.removeAt(*it);
        reindex();
        return save();
    }

private:
    void reindex()
    {
        m_index.clear();
        m_index.reserve(m_entries.size());
        // Should a path occur twice, its later position wins, because insert() replaces the
        // earlier one.
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            m_index.insert(m_entries.at(i).first, i);
    }

    QFuture<void> save()
    {
        // m_text takes exactly what the store receives, so the next current() sees no difference
        // and skips parsing.
        m_text = core::encodeResumePositions(m_entries);
        return store().setText(resumeKey, m_text);
    }

    bool m_valid = false;
    QString m_text; // the stored text that m_entries were read from or written as
    ProgressList m_entries;
    // Path to position in m_entries. Appending keeps the positions right; removing does not, hence
    // reindex().
    QHash<QString, qsizetype> m_index;
};

} // namespace

QFuture<void> PrefsService::load()
{
    return store().load();
}

double PrefsService::getVolume()
{
    return store().doubleValue(volumeKey).value_or(defaultVolume);
}

QFuture<void> PrefsService::setVolume(double volume)
{
    return store().setDouble(volumeKey, volume);
}

bool PrefsService::getHwAccel()
{
    return store().boolValue(hwAccelKey).value_or(false);
}

QFuture<void> PrefsService::setHwAccel(bool on)
{
    return store().setBool(hwAccelKey, on);
}

QString PrefsService::getLanguage()
{
    return store().textValue(languageKey).value_or(QStringLiteral("en"));
}

QFuture<void> PrefsService::setLanguage(const QString &code)
{
    return store().setText(languageKey, code);
}

std::optional<QString> PrefsService::getScreenshotDir()
{
    std::optional<QString> dir = store().textValue(screenshotDirKey);
    // An empty text counts as no folder, so setting an empty one clears the choice.
    if (dir && dir->isEmpty())
        return std::nullopt;
    return dir;
}

QFuture<void> PrefsService::setScreenshotDir(const QString &dir)
{
    return store().setText(screenshotDirKey, dir);
}

QStringList PrefsService::getRecent()
{
    return store().textListValue(recentKey).value_or(QStringList());
}

QFuture<void> PrefsService::addRecent(const QString &path)
{
    QStringList list = getRecent();
    // Removing before prepending moves a known path to the front instead of listing it twice. A
    // new path on a full list makes 11, and resize() drops the last.
    list.removeOne(path);
    list.prepend(path);
    if (list.size() > maxRecent)
        list.resize(maxRecent);
    return store().setTextList(recentKey, list);
}

QFuture<void> PrefsService::removeRecent(const QString &path)
{
    QStringList list = getRecent();
    list.removeOne(path);
    return store().setTextList(recentKey, list);
}

QFuture<void> PrefsService::clearRecent()
{
    // Drops the key rather than storing an empty list; getRecent() returns an empty list either
    // way.
    return store().remove(recentKey);
}

qint64 PrefsService::getResume(const QString &path)
{
    const std::optional<ProgressPair> progress = ResumeCache::current().find(path);
    // 0 means an unknown path as well as a position saved at the start.
    return progress ? progress->first : 0;
}

QFuture<void> PrefsService::setProgress(const QString &path, qint64 positionMs, qint64 durationMs)
{
    return ResumeCache::current().set(path, {positionMs, durationMs});
}

QFuture<void> PrefsService::clearResume(const QString &path)
{
    return ResumeCache::current().remove(path);
}

ProgressList PrefsService::getAllProgress()
{
    // Returned by value, so later saves do not alter the caller's list.
    return ResumeCache::current().entries();
}

QList<QJsonObject> PrefsService::getBroadcastInbox()
{
    const QString text = store().textValue(inboxKey).value_or(QString());
    if (text.isEmpty())
        return {};
    // The inbox is a JSON array kept as text inside a string value, so it needs a parse of its
    // own.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        return {};
    QList<QJsonObject> records;
    const QJsonArray array = document.array();
    records.reserve(array.size());
    for (const QJsonValue &element : array) {
        // All or nothing: one element that is not an object makes the whole inbox read as empty.
        if (!element.isObject())
            return {};
        records.append(element.toObject());
    }
    return records;
}

QFuture<void> PrefsService::setBroadcastInbox(const QList<QJsonObject> &records)
{
    QJsonArray array;
    // Keeps the first 60 in the given order, so the records worth keeping must come first.
    for (qsizetype i = 0; i < records.size() && i < maxInbox; ++i)
        array.append(records.at(i));
    const QByteArray json = QJsonDocument(array).toJson(QJsonDocument::Compact);
    return store().setText(inboxKey, QString::fromUtf8(json));
}

QFuture<void> PrefsService::storeBroadcastInbox(const QList<core::Announcement> &inbox)
{
    // first() must not be asked for more than the list holds: 5 entries give 5, and 75 give 60.
    const QByteArray json = core::inboxToJson(inbox.first(std::min(inbox.size(), maxInbox)));
    return store().setText(inboxKey, QString::fromUtf8(json));
}

// The set loses the order, so addBroadcastSeen() works on the stored list, where position tells
// age.
QSet<QString> PrefsService::getBroadcastSeen()
{
    const QStringList list = store().textListValue(seenKey).value_or(QStringList());
    return QSet<QString>(list.cbegin(), list.cend());
}

QFuture<void> PrefsService::addBroadcastSeen(const QString &id)
{
    // An id over the limit is never taken in, so it need not be remembered; ids over it that
    // a file written before the limit still holds are dropped with the next change.
    auto oversized = [](const QString &seen) {
        return core::utf8Size(seen) > core::kMaxAnnouncementIdBytes;
    };
    QStringList list = store().textListValue(seenKey).value_or(QStringList());
    // A repeated id keeps its old place and starts no write.
    if (oversized(id) || list.contains(id))
        return store().whenWritten();
    list.removeIf(oversized);
    list.append(id);
    // The newest id is last, so the excess is cut from the front: 501 ids lose the first one.
    if (list.size() > maxSeen)
        list.remove(0, list.size() - maxSeen);
    return store().setTextList(seenKey, list);
}
