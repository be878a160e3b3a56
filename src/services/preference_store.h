#pragma once

#include <QByteArray>
#include <QFuture>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

// The per-user preferences: one JSON object in one file, holding bools, integers, doubles,
// texts and lists of texts. The file is read once, at the first access; reads come from
// memory. Every write changes memory at once and in one step on the calling thread (the UI
// thread), and one background writer replaces the file atomically (temporary file, flush,
// rename), writing only the newest state when several writes are waiting. The future of a
// write finishes once the file holds that write, or once writing has failed: failures leave
// the previous file whole and the values live on in memory.
//
// A file that is not a JSON object is moved aside to "preferences.json.bad-<UTC time>" (the
// newest five are kept) and the store starts empty. A file that cannot be read at all (its
// permissions, an I/O error) is left as it is: the store starts empty and writes nothing over it
// in this run. A value of another kind than the one asked for reads as missing.
class PreferenceStore
{
public:
    static PreferenceStore &instance();

    // The folder that holds preferences.json: %APPDATA%/VeltrixPlayer on Windows,
    // $XDG_CONFIG_HOME/VeltrixPlayer (default ~/.config/VeltrixPlayer) elsewhere.
    static QString defaultFolder();

    // Finishes pending writes, forgets what was loaded and makes the next access load
    // <folder>/preferences.json. An empty folder goes back to the default one.
    static void setLocationForTesting(const QString &folder);

    QString filePath();

    // Reads the file on a worker unless it has been read already; the future finishes once the
    // values are in memory. A read that comes first (from any thread) waits for it instead of
    // reading twice. The UI thread waits for this future before its first read, so a slow or
    // hung disk never holds the window.
    QFuture<void> load();

    bool contains(const QString &key);
    std::optional<bool> boolValue(const QString &key);
    std::optional<qint64> intValue(const QString &key);
    std::optional<double> doubleValue(const QString &key);
    std::optional<QString> textValue(const QString &key);
    std::optional<QStringList> textListValue(const QString &key);

    QFuture<void> setBool(const QString &key, bool value);
    QFuture<void> setInt(const QString &key, qint64 value);
    QFuture<void> setDouble(const QString &key, double value);
    QFuture<void> setText(const QString &key, const QString &value);
    QFuture<void> setTextList(const QString &key, const QStringList &value);
    QFuture<void> remove(const QString &key);

    // Finishes once the writes asked for so far are on disk; for an operation that ends up
    // changing nothing but whose caller still waits for the file to hold the current state.
    QFuture<void> whenWritten();

    // Blocks until every write asked for so far has been written (or has failed).
    void flush();

    // The file's bytes read into values (see m_values); none when they are not a JSON object.
    static std::optional<QMap<QString, QVariant>> parseFile(const QByteArray &bytes);
    // The values as the file's bytes; parseFile reads them back unchanged.
    static QByteArray fileBytes(const QMap<QString, QVariant> &values);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

private:
    PreferenceStore();
    void ensureLoaded();
    void readFile();
    QFuture<void> set(const QString &key, QVariant value);
    QFuture<void> scheduleWrite();

    class Writer;
    std::unique_ptr<Writer> m_writer;
    QString m_folder;
    bool m_loaded = false;
    // The first read may run on a worker: it holds the lock while it reads, and sets m_ready
    // once the values are complete.
    std::mutex m_loadMutex;
    std::atomic<bool> m_ready = false;
    QFuture<void> m_loading;
    // False when the file could not be read, or was unreadable and could not be moved aside:
    // it is never overwritten.
    bool m_writable = true;
    // Values as loaded or set: bool, qint64, double, QString, QStringList; values of other
    // JSON kinds (kept so that a rewrite does not drop them) as QJsonValue.
    QMap<QString, QVariant> m_values;
};
