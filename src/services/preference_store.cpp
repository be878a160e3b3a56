/*
 * Settings live in memory as a map of variants, and one JSON file mirrors them. Getters and
 * setters first pass through ensureLoaded(), which reads and parses the file once under a lock. A
 * setter then changes the map and submits a snapshot of it with the path to Writer, whose thread
 * encodes it with fileBytes() and replaces the file. fromJson() and toJson() must agree on the
 * types they exchange, or a value would change kind after a restart. Once loaded, m_values is used
 * without a lock, so changes belong on one thread.
 */
#include "services/preference_store.h"

#include "services/file_writer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcPreferences, "veltrix.prefs")

const QString fileName = QStringLiteral("preferences.json");
// An unreadable file is kept as preferences.json.bad-<UTC time of the move>.
const QString asideMark = QStringLiteral(".bad-");
constexpr qsizetype keptAside = 5;

// Moves an unreadable file aside under a name of its own, so that a later unreadable file
// never replaces an earlier one, and keeps only the newest few of them. The new name, or none
// when the file could not be moved.
std::optional<QString> moveAside(const QString &path)
{
    // Fixed-width fields from year down to millisecond make text order equal time order, and UTC
    // keeps a daylight saving change from reversing it.
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString aside = path + asideMark + stamp;
    // QFileInfo::exists() follows links and is false for a dangling one, so the link itself has to
    // be tested as well.
    auto taken = [](const QString &name) {
        const QFileInfo info(name);
        return info.exists() || info.isSymLink();
    };
    // The first try has no number; if that name is taken, -1, -2 and so on follow until one is
    // free.
    for (int n = 1; taken(aside); ++n)
        aside = path + asideMark + stamp + u'-' + QString::number(n);
    // Qt's rename never replaces an existing file either.
    if (!QFile::rename(path, aside))
        return std::nullopt;

    // The stamps sort by time.
    const QFileInfo info(path);
    QDir folder = info.dir();
    // Hidden and system files are listed too, so they count towards the limit. Sorting by name
    // puts the oldest stamp first.
    const QStringList kept =
        folder.entryList({info.fileName() + asideMark + u'*'},
                         QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // Removes from the front until five are left: with 7 names, 0 + 5 and 1 + 5 are below 7, so
    // the two oldest go. A failed removal is only logged, as the move itself has succeeded.
    for (qsizetype i = 0; i + keptAside < kept.size(); ++i) {
        if (!folder.remove(kept.at(i)))
            qCWarning(lcPreferences) << "cannot remove an old unreadable file" << kept.at(i);
    }
    return aside;
}

// Gives each value the type that the getters test for. Null, objects and mixed arrays stay wrapped
// as QJsonValue, so that toJson() can write them back.
QVariant fromJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        // qint64 for integers, double otherwise
        return value.toVariant();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        QStringList texts;
        texts.reserve(array.size());
        // One element that is not a string keeps the whole array raw, because a list without it
        // would lose it at the next write. An empty array becomes an empty list.
        for (const QJsonValue &element : array) {
            if (!element.isString())
                return QVariant::fromValue(value);
            texts.append(element.toString());
        }
        return texts;
    }
    default:
        return QVariant::fromValue(value);
    }
}

// Matches exact type ids: the five kinds that the setters store each have a case, and the default
// unwraps the QJsonValue that fromJson() kept.
QJsonValue toJson(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        return QJsonArray::fromStringList(value.toStringList());
    default:
        return value.value<QJsonValue>();
    }
}

QFuture<void> finishedFuture()
{
    return QtFuture::makeReadyFuture();
}

} // namespace

// One thread that owns every file write. A write waiting for it is replaced by a newer one:
// the newer snapshot holds the older changes too, so both callers' futures finish with it.
class PreferenceStore::Writer
{
public:
    Writer() : m_thread([this] { run(); }) {}

    // The flag is set under the lock so that run() cannot miss it between testing its condition
    // and falling asleep. join() then waits for a write still under way.
    ~Writer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Overwrites the waiting snapshot but adds to its promises: three calls during one slow write
    // leave a single job with the third call's values and three promises.
    QFuture<void> submit(const QString &path, const QMap<QString, QVariant> &values)
    {
        QPromise<void> promise;
        promise.start();
        // Taken before the promise is moved into the list, since the local one is empty
        // afterwards.
        QFuture<void> future = promise.future();
        {
            std::lock_guard lock(m_mutex);
            m_pending.path = path;
            m_pending.values = values;
            m_pending.waiting = true;
            m_pending.promises.push_back(std::move(promise));
        }
        m_wake.notify_all();
        return future;
    }

    // A future that finishes when the writes asked for so far are on disk.
    QFuture<void> whenWritten()
    {
        std::lock_guard lock(m_mutex);
        std::vector<QPromise<void>> *list = nullptr;
        // A waiting job comes first, because the running write began with an older snapshot and
        // does not cover the latest request. With neither, there is nothing left to wait for.
        if (m_pending.waiting)
            list = &m_pending.promises;
        else if (m_busy)
            list = &m_running;
        if (!list)
            return finishedFuture();
        QPromise<void> promise;
        promise.start();
        QFuture<void> future = promise.future();
        // An entry added to m_running is not missed: run() checks that list again under this lock
        // before it clears m_busy.
        list->push_back(std::move(promise));
        return future;
    }

    // Tests both states, as the waiting slot is emptied when run() takes the job, long before the
    // write is done. Must not be called from a continuation on the writer thread, since m_busy
    // stays set until that continuation returns.
    void flush()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_pending.waiting && !m_busy; });
    }

private:
    // What one write needs and who waits for it. The waiting flag tells an empty slot from a job
    // whose map is empty, which is written as well.
    struct Job
    {
        bool waiting = false;
        QString path;
        QMap<QString, QVariant> values;
        std::vector<QPromise<void>> promises;
    };

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_pending.waiting || m_stopping; });
            // Pending work is tested before the stop flag, so a snapshot submitted just before
            // destruction is still written.
            if (!m_pending.waiting)
                return;
            Job job = std::move(m_pending);
            // Moving a bool copies it, so the old slot would still say waiting and the same job
            // would be taken again without end.
            m_pending = Job{};
            m_running = std::move(job.promises);
            // Set under the same lock that empties the slot, so flush() and whenWritten() find no
            // gap in which the job seems finished.
            m_busy = true;
            lock.unlock();

            write(job.path, job.values);
            // Releases the implicitly shared map data, so a setter called from now on need not
            // copy the map on account of this job.
            job.values.clear();

            // Futures are finished outside the lock: a continuation may write again. Those
            // that whenWritten() attached meanwhile are finished too before going idle, so
            // flush() returns only once every future it covers has finished.
            lock.lock();
            while (!m_running.empty()) {
                std::vector<QPromise<void>> done = std::move(m_running);
                // A moved-from vector has unspecified content; the loop's end depends on this one
                // being empty until whenWritten() adds to it.
                m_running.clear();
                lock.unlock();
                for (QPromise<void> &promise : done)
                    promise.finish();
                lock.lock();
            }
            m_busy = false;
            m_idle.notify_all();
        }
    }

    static void write(const QString &path, const QMap<QString, QVariant> &values)
    {
        // Encoding happens here on the writer thread, so the caller of a setter waits for neither
        // JSON nor disk.
        const QByteArray bytes = PreferenceStore::fileBytes(values);

        // Only the rename makes the new file visible; a failure anywhere before it (a full
        // disk included) leaves the previous file as it was. Failures are not reported: memory
        // still holds the values.
        FileWriter::writeNow(path, bytes);
    }

    // Guards the two promise lists, the waiting job and both flags.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    Job m_pending;
    std::vector<QPromise<void>> m_running;
    // True from taking a job until its last promise is finished, which is longer than the disk
    // write itself.
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once the members above exist
};

PreferenceStore::PreferenceStore() : m_writer(std::make_unique<Writer>()) {}

// Defined here because unique_ptr needs the complete Writer type to delete it.
PreferenceStore::~PreferenceStore() = default;

PreferenceStore &PreferenceStore::instance()
{
    // Built at first use, by one thread even if several arrive together, and destroyed at normal
    // program exit, where Writer drains its last job.
    static PreferenceStore store;
    return store;
}

QString PreferenceStore::defaultFolder()
{
#ifdef Q_OS_WIN
    QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/AppData/Roaming");
#else
    // The XDG rule: a relative value is invalid and ignored.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
#endif
    return QDir::cleanPath(base + QStringLiteral("/VeltrixPlayer"));
}

void PreferenceStore::setLocationForTesting(const QString &folder)
{
    PreferenceStore &store = instance();
    // A load still running could fill m_values after the reset, so it has to end first; flush()
    // then completes the old folder's file. Lowering m_ready sends the next access back through
    // the lock, where m_loaded is false.
    store.m_loading.waitForFinished();
    store.flush();
    std::lock_guard lock(store.m_loadMutex);
    store.m_ready = false;
    store.m_folder = folder;
    store.m_loaded = false;
    store.m_writable = true;
    store.m_values.clear();
}

QString PreferenceStore::filePath()
{
    // Resolved at first use, so a folder set beforehand wins.
    if (m_folder.isEmpty())
        m_folder = defaultFolder();
    return QDir(m_folder).filePath(fileName);
}

QFuture<void> PreferenceStore::load()
{
    if (m_ready.load(std::memory_order_acquire))
        return finishedFuture();
    // Callers during a running read share its future instead of starting a second worker. After a
    // reset the old future is finished, and a new read starts.
    if (!m_loading.isValid() || m_loading.isFinished())
        m_loading = QtConcurrent::run([this] { ensureLoaded(); });
    return m_loading;
}

// The atomic spares later calls the lock. Threads arriving during the first read wait at the mutex
// and then find m_loaded set. The release store pairs with the acquire load, so whoever sees true
// also sees the complete map.
void PreferenceStore::ensureLoaded()
{
    if (m_ready.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(m_loadMutex);
    if (!m_loaded)
        readFile();
    m_ready.store(true, std::memory_order_release);
}

// Runs with m_loadMutex held. m_loaded is set before anything can fail, so a failed read is not
// repeated at every access.
void PreferenceStore::readFile()
{
    m_loaded = true;
    m_values.clear();
    m_writable = true;

    const QString path = filePath();
    QFile file(path);
    // No file is a normal first start: the map is empty and writing stays allowed.
    if (!file.exists())
        return;

    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // isOpen() catches a failed open, error() a read that broke off halfway. Partial bytes must
    // not reach parseFile(), which would take them for garbage.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        // Not garbage: the file may be whole and readable again next time (permissions, a
        // failing disk). It stays as it is, and nothing is written over it in this run.
        qCWarning(lcPreferences).noquote()
            << "cannot read" << path << "-" << file.errorString()
            << "- starting from the defaults and leaving the file untouched";
        m_writable = false;
        return;
    }
    // Windows does not rename a file held open this way, so it is closed before moveAside() needs
    // it.
    file.close();
    std::optional<QMap<QString, QVariant>> values = parseFile(bytes);
    if (!values) {
        // Keep the user's data for inspection instead of overwriting it with defaults.
        const std::optional<QString> aside = moveAside(path);
        if (aside) {
            qCWarning(lcPreferences).noquote()
                << path << "is not a preferences file; moved to" << *aside;
        } else {
            qCWarning(lcPreferences).noquote()
                << path << "is not a preferences file and cannot be moved aside;"
                << "starting from the defaults and leaving it untouched";
            // From here on scheduleWrite() submits nothing, and setters change memory alone.
            m_writable = false;
        }
        return;
    }
    m_values = std::move(*values);
}

// No result and an empty map differ: {} gives an empty map, while zero bytes, broken syntax or a
// top-level array give none and lead readFile() to moveAside().
std::optional<QMap<QString, QVariant>> PreferenceStore::parseFile(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QMap<QString, QVariant> values;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        values.insert(it.key(), fromJson(it.value()));
    return values;
}

// Works from its argument alone, so the writer thread can call it while m_values changes.
QByteArray PreferenceStore::fileBytes(const QMap<QString, QVariant> &values)
{
    QJsonObject object;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object.insert(it.key(), toJson(it.value()));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// True for a value of whatever kind, even one that the typed getters report as missing.
bool PreferenceStore::contains(const QString &key)
{
    ensureLoaded();
    return m_values.contains(key);
}

std::optional<bool> PreferenceStore::boolValue(const QString &key)
{
    ensureLoaded();
    // A missing key yields an invalid variant, so it fails the type test just as a value of
    // another kind does.
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<qint64> PreferenceStore::intValue(const QString &key)
{
    ensureLoaded();
    const QVariant value = m_values.value(key);
    if (value.typeId() == QMetaType::LongLong)
        return value.toLongLong();
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        // Whole doubles count as integers: 5.0 gives 5, while 5.5 gives none. The bounds are 2 to
        // the power of 53, up to which a double holds every integer exactly; they also keep the
        // cast within range.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9007199254740992.0 &&
            d <= 9007199254740992.0)
            return qint64(d);
    }
    return std::nullopt;
}

std::optional<double> PreferenceStore::doubleValue(const QString &key)
{
    ensureLoaded();
    const QVariant value = m_values.value(key);
    // A stored 80.0 is written as 80 and comes back as a qint64, so testing for Double alone would
    // lose whole numbers after a restart.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
        return value.toDouble();
    return std::nullopt;
}

std::optional<QString> PreferenceStore::textValue(const QString &key)
{
    ensureLoaded();
    const auto it = m_values.constFind(key);
    if (it == m_values.cend() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

std::optional<QStringList> PreferenceStore::textListValue(const QString &key)
{
    ensureLoaded();
    const auto it = m_values.constFind(key);
    if (it == m_values.cend() || it->typeId() != QMetaType::QStringList)
        return std::nullopt;
    return it->toStringList();
}

QFuture<void> PreferenceStore::setBool(const QString &key, bool value)
{
    return set(key, value);
}

QFuture<void> PreferenceStore::setInt(const QString &key, qint64 value)
{
    // The qint64 becomes a LongLong variant, the id that intValue() and toJson() look for.
    return set(key, value);
}

QFuture<void> PreferenceStore::setDouble(const QString &key, double value)
{
    return set(key, value);
}

QFuture<void> PreferenceStore::setText(const QString &key, const QString &value)
{
    return set(key, value);
}

QFuture<void> PreferenceStore::setTextList(const QString &key, const QStringList &value)
{
    return set(key, value);
}

QFuture<void> PreferenceStore::remove(const QString &key)
{
    ensureLoaded();
    // Removing a missing key starts no write, but the future still covers earlier changes that are
    // on their way to disk.
    if (!m_values.remove(key))
        return m_writer->whenWritten();
    return scheduleWrite();
}

// Memory changes before the snapshot is taken, so the write includes this value. Setting an equal
// value submits a write too.
QFuture<void> PreferenceStore::set(const QString &key, QVariant value)
{
    ensureLoaded();
    m_values.insert(key, std::move(value));
    return scheduleWrite();
}

QFuture<void> PreferenceStore::scheduleWrite()
{
    // The future is finished although nothing is written, so callers waiting for it are not held
    // up.
    if (!m_writable)
        return finishedFuture();
    // The snapshot shares the map's data until the next change, which detaches m_values and leaves
    // the snapshot as it was.
    return m_writer->submit(filePath(), m_values);
}

QFuture<void> PreferenceStore::whenWritten()
{
    return m_writer->whenWritten();
}

void PreferenceStore::flush()
{
    m_writer->flush();
}
