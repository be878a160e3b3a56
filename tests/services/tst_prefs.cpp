/*
 * Runs the preference code against real files in a temporary folder and compares what it answers
 * with what it left on disk. A test usually writes preferences.json, points the shared store at
 * the folder, changes values through PrefsService, waits for a future or flushes, and then parses
 * the file itself. The store must be pointed at the folder again after the file is replaced from
 * outside, or it goes on with what it has loaded. The same program is also started as a child
 * process: main() picks a writer that is killed midway, a single load and save, or the tests.
 */
#include "core/resume_positions.h"
#include "scratch_mount.h"
#include "services/preference_store.h"
#include "services/preferences.h"
#include "services/prefs_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <QCoro/QCoroTask>

#include <cstdio>
#include <functional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// main() compares these two arguments to choose a child role, and the tests pass them when they
// start this program again.
const QString crashWriterArg = u"--write-resume-loop"_s;
const QString loadAndSaveArg = u"--load-and-save"_s;
// Equal to the number of resume entries the store keeps, so the writer reuses its keys without
// ever pushing one out. The checks on entry order in killedWriterLeavesAWholeFile() depend on
// that.
constexpr int crashKeys = 300;

QString fileIn(const QString &folder)
{
    return QDir(folder).filePath(u"preferences.json"_s);
}

// A file that cannot be opened gives the same empty result as an empty file, so a caller that must
// tell them apart has to check for existence too.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A failed check in here marks the test as failed but returns only from this helper; the caller
// carries on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The unreadable files kept aside in the folder, oldest first.
QStringList asideFiles(const QString &folder)
{
    // The digits after "bad-" have a fixed width, so sorting by name is sorting by age. The
    // pattern also matches a plain "preferences.json.bad", which eachUnparseableFileIsKept()
    // counts on.
    return QDir(folder).entryList({u"preferences.json.bad*"_s},
                                  QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson();
}

// Counts from zero: numbered("/p", 3) gives /p0, /p1, /p2.
QStringList numbered(const QString &prefix, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(prefix + QString::number(i));
    return list;
}

// Each entry has its own position, so a test can tell them apart: /v/p299 stands at 299000 of
// 60000. Nothing here needs a position to lie within the duration.
QString resumeText(int count)
{
    core::ResumeEntries entries;
    for (int i = 0; i < count; ++i)
        entries.append({u"/v/p"_s + QString::number(i), {i * 1000, 60000}});
    return core::encodeResumePositions(entries);
}

// The names repeat after 300 saves: 1 gives "clip 1", 300 gives "clip 0", and 301 gives "clip 1"
// again.
QString crashKey(qint64 n)
{
    return u"/videos/clip "_s + QString::number(n % crashKeys);
}

// The child side of the crash test: saves resume positions as fast as it can, continuing
// the numbering found in the file, until it is killed.
int runCrashWriter(const QString &folder)
{
    PreferenceStore::setLocationForTesting(folder);
    qint64 n = 0;
    // Each saved position is the number of its save, so the largest one in the file is the last
    // save that reached the disk. With no file n stays 0 and the first save is number 1.
    for (const auto &entry : PrefsService::getAllProgress())
        n = std::max(n, entry.second.first);
    // Printed after the load, so the parent starts its random delay when the writing begins.
    // Output to a pipe is buffered, and without the flush the line would stay in this process
    // while the parent waits.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        ++n;
        // Position and duration are the same number, which lets the parent notice a pair made up
        // from two different saves.
        QFuture<void> written = PrefsService::setProgress(crashKey(n), n, n);
        // Waiting at every fourth save leaves a few saves pending at a time, so a kill can hit
        // queued work, yet the loop cannot run far ahead of the disk.
        if (n % 4 == 0)
            written.waitForFinished();
    }
}

// One row for operations(): the file before, the calls, and the checks. The check runs twice,
// before and after a reload, so it must only read and must hold for both.
struct Case
{
    const char *name;
    QJsonObject initial; // written as the file before the store loads; empty: no file
    // Futures may be dropped here, because operations() flushes before it checks.
    std::function<void()> act;
    std::function<void(const QJsonObject &onDisk)> check;
};

const std::vector<Case> &cases()
{
    // Built once and kept, so an index given out by operations_data() names the same case when
    // operations() looks it up.
    static const std::vector<Case> table = {
        {"no file gives the defaults",
         {},
         [] {},
         [](const QJsonObject &) {
             // A comparison that fails in one of these lambdas leaves only the lambda, which is
             // why operations() asks afterwards whether the test has failed.
             QCOMPARE(PrefsService::getVolume(), 80.0);
             QCOMPARE(PrefsService::getHwAccel(), false);
             QCOMPARE(PrefsService::getLanguage(), u"en"_s);
             QCOMPARE(PrefsService::getScreenshotDir(), std::nullopt);
             QCOMPARE(PrefsService::getRecent(), QStringList());
             // A path that was never stored reads as position 0, not as an error.
             QCOMPARE(PrefsService::getResume(u"/v/a.mkv"_s), 0);
             QCOMPARE(PrefsService::getAllProgress(), ProgressList());
             QCOMPARE(PrefsService::getBroadcastInbox(), QList<QJsonObject>());
             QCOMPARE(PrefsService::getBroadcastSeen(), QSet<QString>());
         }},
        {"simple values are stored with their own kinds",
         {},
         [] {
             PrefsService::setVolume(42.5);
             PrefsService::setHwAccel(true);
             PrefsService::setLanguage(u"ar"_s);
             PrefsService::setScreenshotDir(u"/home/u/Bilder"_s);
         },
         [](const QJsonObject &disk) {
             QCOMPARE(PrefsService::getVolume(), 42.5);
             QCOMPARE(PrefsService::getHwAccel(), true);
             QCOMPARE(PrefsService::getLanguage(), u"ar"_s);
             QCOMPARE(PrefsService::getScreenshotDir(), u"/home/u/Bilder"_s);
             // Comparing with a QJsonValue checks the kind as well as the content: a number saved
             // as the text "42.5" would fail.
             QCOMPARE(disk.value(u"volume"_s), QJsonValue(42.5));
             QCOMPARE(disk.value(u"hw_accel"_s), QJsonValue(true));
             QCOMPARE(disk.value(u"language"_s), QJsonValue(u"ar"_s));
         }},
        {"an empty screenshot folder reads as none",
         {{u"screenshot_dir"_s, u""_s}},
         [] {},
         [](const QJsonObject &) { QCOMPARE(PrefsService::getScreenshotDir(), std::nullopt); }},
        {"addRecent moves the third path to the front",
         {{u"recent_files"_s, QJsonArray{u"/a"_s, u"/b"_s, u"/c"_s, u"/d"_s}}},
         [] { PrefsService::addRecent(u"/c"_s); },
         [](const QJsonObject &disk) {
             // The path already in the list is moved, not added a second time: /c leaves the third
             // place, the others keep their order, and four entries stay four.
             const QStringList expected{u"/c"_s, u"/a"_s, u"/b"_s, u"/d"_s};
             QCOMPARE(PrefsService::getRecent(), expected);
             QCOMPARE(disk.value(u"recent_files"_s).toVariant().toStringList(), expected);
         }},
        {"addRecent of an 11th path drops the oldest",
         {{u"recent_files"_s, QJsonArray::fromStringList(numbered(u"/p"_s, 10))}},
         [] { PrefsService::addRecent(u"/new"_s); },
         [](const QJsonObject &) {
             // The list runs from newest to oldest, so with /new in front the eleventh entry is
             // /p9, and /p0 to /p8 remain.
             QStringList expected = numbered(u"/p"_s, 9);
             expected.prepend(u"/new"_s);
             QCOMPARE(PrefsService::getRecent(), expected);
         }},
        {"addRecent of another letter case adds an entry",
         {{u"recent_files"_s, QJsonArray{u"/v/Film.mkv"_s}}},
         [] { PrefsService::addRecent(u"/v/film.mkv"_s); },
         [](const QJsonObject &) {
             // Paths are compared with their letter case, so these two count as different files.
             QCOMPARE(PrefsService::getRecent(), (QStringList{u"/v/film.mkv"_s, u"/v/Film.mkv"_s}));
         }},
        {"removeRecent removes only the first occurrence",
         {{u"recent_files"_s, QJsonArray{u"/a"_s, u"/b"_s, u"/a"_s}}},
         [] { PrefsService::removeRecent(u"/a"_s); },
         [](const QJsonObject &) {
             // Of /a, /b, /a the front one goes and the later /a stays behind /b.
             QCOMPARE(PrefsService::getRecent(), (QStringList{u"/b"_s, u"/a"_s}));
         }},
        {"clearRecent removes the key",
         {{u"recent_files"_s, QJsonArray{u"/a"_s}}, {u"volume"_s, 30}},
         [] { PrefsService::clearRecent(); },
         [](const QJsonObject &disk) {
             QCOMPARE(PrefsService::getRecent(), QStringList());
             // Clearing takes the key out of the file instead of storing an empty list, and leaves
             // the other settings alone.
             QVERIFY(!disk.contains(u"recent_files"_s));
             QCOMPARE(disk.value(u"volume"_s).toDouble(), 30.0);
         }},
        {"resume entries keep the order in which paths were first stored",
         {{u"resume_positions"_s, uR"({"/a":[1,2],"/b":[3,4]})"_s}},
         [] {
             // An update keeps its place, while a cleared path loses it. From /a, /b the steps
             // give /a, /b, then /a, /b, /c, then /a, /c, and at last /a, /c, /b.
             PrefsService::setProgress(u"/a"_s, 10, 20);
             PrefsService::setProgress(u"/c"_s, 5, 6);
             PrefsService::clearResume(u"/b"_s);
             PrefsService::setProgress(u"/b"_s, 7, 8);
         },
         [](const QJsonObject &disk) {
             const ProgressList expected{{u"/a"_s, {10, 20}}, {u"/c"_s, {5, 6}}, {u"/b"_s, {7, 8}}};
             QCOMPARE(PrefsService::getAllProgress(), expected);
             QCOMPARE(PrefsService::getResume(u"/c"_s), 5);
             // The map is stored as JSON text inside a string. A QJsonObject would sort its keys
             // to /a, /b, /c and lose the order that decides which entry is dropped first.
             QCOMPARE(disk.value(u"resume_positions"_s).toString(),
                      uR"({"/a":[10,20],"/c":[5,6],"/b":[7,8]})"_s);
         }},
        {"a 301st path removes the first stored, even if just updated",
         {{u"resume_positions"_s, resumeText(300)}},
         [] {
             // Updating /v/p0 does not move it from the front, so it is still the one removed when
             // /v/new would make 301 entries.
             PrefsService::setProgress(u"/v/p0"_s, 99, 100);
             PrefsService::setProgress(u"/v/new"_s, 1, 2);
         },
         [](const QJsonObject &) {
             const ProgressList all = PrefsService::getAllProgress();
             QCOMPARE(all.size(), 300);
             QCOMPARE(all.first().first, u"/v/p1"_s);
             QCOMPARE(all.last(), (std::pair{u"/v/new"_s, ProgressPair{1, 2}}));
             QCOMPARE(PrefsService::getResume(u"/v/p0"_s), 0);
             QCOMPARE(PrefsService::getResume(u"/v/p299"_s), 299000);
         }},
        {"a resume text that is an array reads as empty",
         {{u"resume_positions"_s, u"[[1,2]]"_s}},
         [] {},
         [](const QJsonObject &) { QCOMPARE(PrefsService::getAllProgress(), ProgressList()); }},
        {"a resume member holding a text empties the whole map",
         {{u"resume_positions"_s, uR"({"/a":[1,2],"/b":"x"})"_s}},
         [] {},
         [](const QJsonObject &) {
             // The good member /a is lost along with the bad one: the map is taken whole or not at
             // all.
             QCOMPARE(PrefsService::getAllProgress(), ProgressList());
             QCOMPARE(PrefsService::getResume(u"/a"_s), 0);
         }},
        {"short and fractional resume arrays",
         {{u"resume_positions"_s, uR"({"/one":[65000],"/none":[],"/frac":[1.9,2.5e3,7]})"_s}},
         [] {},
         [](const QJsonObject &) {
             // Missing numbers read as 0, fractions are cut off (1.9 becomes 1), 2.5e3 is read as
             // 2500, and a third number is ignored.
             const ProgressList expected{
                 {u"/one"_s, {65000, 0}}, {u"/none"_s, {0, 0}}, {u"/frac"_s, {1, 2500}}};
             QCOMPARE(PrefsService::getAllProgress(), expected);
         }},
        {"an unreadable resume text is replaced by the next save",
         {{u"resume_positions"_s, u"{\"/a\":[1,2"_s}},
         [] {
             // Reading first shows that the broken text counts as an empty map; the save then
             // builds on that map, so only /n is written.
             QCOMPARE(PrefsService::getAllProgress(), ProgressList());
             PrefsService::setProgress(u"/n"_s, 1, 2);
         },
         [](const QJsonObject &disk) {
             QCOMPARE(disk.value(u"resume_positions"_s).toString(), uR"({"/n":[1,2]})"_s);
         }},
        {"paths with quotes, backslashes and other scripts survive",
         {},
         [] {
             PrefsService::setProgress(u"C:\\Vidéos\\\"q\" 1.mkv"_s, 1, 2);
             PrefsService::setProgress(u"/أفلام/فيلم.mp4"_s, 3, 4);
             PrefsService::setProgress(u"/tab\tnew\nline.mkv"_s, 5, 6);
             // Half of a surrogate pair has no UTF-8 form, and a plain conversion would replace
             // it. The check after the reload proves that it came through the file.
             PrefsService::setProgress(u"/odd\xd800.mkv"_s, 7, 8);
         },
         [](const QJsonObject &) {
             const ProgressList expected{{u"C:\\Vidéos\\\"q\" 1.mkv"_s, {1, 2}},
                                         {u"/أفلام/فيلم.mp4"_s, {3, 4}},
                                         {u"/tab\tnew\nline.mkv"_s, {5, 6}},
                                         {u"/odd\xd800.mkv"_s, {7, 8}}};
             QCOMPARE(PrefsService::getAllProgress(), expected);
         }},
        {"a new seen id at 500 drops the oldest",
         {{u"bc_seen_ids"_s, QJsonArray::fromStringList(numbered(u"s"_s, 500))}},
         [] { PrefsService::addBroadcastSeen(u"new"_s); },
         [](const QJsonObject &disk) {
             // The order is checked on disk because the getter returns a set, which has none. With
             // 501 ids, s0 is dropped and s1 becomes the first.
             const QStringList stored = disk.value(u"bc_seen_ids"_s).toVariant().toStringList();
             QCOMPARE(stored.size(), 500);
             QCOMPARE(stored.first(), u"s1"_s);
             QCOMPARE(stored.last(), u"new"_s);
             const QSet<QString> seen = PrefsService::getBroadcastSeen();
             QVERIFY(seen.contains(u"new"_s) && !seen.contains(u"s0"_s));
         }},
        {"the inbox keeps its first 60 records",
         {},
         [] {
             QList<QJsonObject> records;
             // Ids 60 to 69 are cut off. The inbox drops from its end, whereas the list of seen
             // ids drops from its front.
             for (int i = 0; i < 70; ++i)
                 records.append(QJsonObject{{u"id"_s, QString::number(i)}});
             PrefsService::setBroadcastInbox(records);
         },
         [](const QJsonObject &disk) {
             const QList<QJsonObject> inbox = PrefsService::getBroadcastInbox();
             QCOMPARE(inbox.size(), 60);
             QCOMPARE(inbox.first().value(u"id"_s).toString(), u"0"_s);
             QCOMPARE(inbox.last().value(u"id"_s).toString(), u"59"_s);
             // Like the resume map, the inbox is stored as JSON text in a string, not as an array.
             QVERIFY(disk.value(u"bc_inbox"_s).isString());
         }},
        {"an inbox that is not an array of objects reads as empty",
         {{u"bc_inbox"_s, uR"([{"id":"a"},5])"_s}},
         [] {},
         [](const QJsonObject &) {
             // The 5 makes the whole inbox read as empty, the valid record before it included.
             QCOMPARE(PrefsService::getBroadcastInbox(), QList<QJsonObject>());
         }},
        {"keys the program does not know survive a rewrite",
         {{u"window"_s, QJsonObject{{u"w"_s, 800}}}, {u"flags"_s, QJsonArray{1, 2}}},
         [] { PrefsService::setVolume(5); },
         [](const QJsonObject &disk) {
             // A change of volume rewrites the whole file, so whatever else was loaded must be
             // written back with it, nested values too.
             QCOMPARE(disk.value(u"window"_s), QJsonValue(QJsonObject{{u"w"_s, 800}}));
             QCOMPARE(disk.value(u"flags"_s), QJsonValue(QJsonArray{1, 2}));
         }},
    };
    return table;
}

} // namespace

class TestPrefs : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder() const { return m_dir->path(); }
    QString file() const { return fileIn(folder()); }

    // Parses the file without going through the store, so it shows what was really written. A
    // missing or broken file gives an empty object.
    QJsonObject onDisk() const { return QJsonDocument::fromJson(readBytes(file())).object(); }

private Q_SLOTS:
    // Qt Test runs this before every data row as well, so each row gets a new folder. The store is
    // a single shared instance, and pointing it elsewhere keeps values of the row before from
    // showing up.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        PreferenceStore::setLocationForTesting(folder());
    }

    // Pending writes must end while their folder exists: the next init() replaces m_dir, and that
    // deletes the folder.
    void cleanup() { PreferenceStore::instance().flush(); }

    void operations_data()
    {
        QTest::addColumn<int>("index");
        // Only the index goes through the data table. The cast matters, because the value must
        // have exactly the type declared for the column.
        for (size_t i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].name) << int(i);
    }

    // Each case runs against a real file; the result is checked in memory, then again after
    // the store has reloaded what it wrote.
    void operations()
    {
        QFETCH(int, index);
        const Case &c = cases()[size_t(index)];
        if (!c.initial.isEmpty())
            writeBytes(file(), json(c.initial));
        // init() pointed the store here before the file existed, so it has to be told again to
        // pick up the initial content.
        PreferenceStore::setLocationForTesting(folder());

        c.act();
        PreferenceStore::instance().flush();
        c.check(onDisk());
        // Stops after a failed first check, so the same failure is not reported again for the
        // reloaded values.
        if (QTest::currentTestFailed())
            return;

        PreferenceStore::setLocationForTesting(folder());
        c.check(onDisk());
        // A wrong value inside a readable object is no reason to move the file aside.
        QCOMPARE(asideFiles(folder()), QStringList());
    }

    void theDefaultFileFollowsXdgConfigHome()
    {
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", folder().toLocal8Bit());
        const QString location = PreferenceStore::defaultFolder();
        // Put back before the comparison, because a failed QCOMPARE returns at once and would
        // leave the variable changed for later tests.
        qputenv("XDG_CONFIG_HOME", old);
        QCOMPARE(location, folder() + u"/VeltrixPlayer"_s);
    }

    void eachFutureFinishesWithItsWriteOnDisk()
    {
        QList<QFuture<void>> futures;
        // All forty writes are requested before the first wait, so they can pile up in the store.
        for (int i = 1; i <= 40; ++i)
            futures.append(PrefsService::setVolume(i));
        for (int i = 1; i <= 40; ++i) {
            futures[i - 1].waitForFinished();
            // At least i, not exactly i: when the third future finishes, the file may already hold
            // a later value, such as 7.
            QVERIFY2(onDisk().value(u"volume"_s).toDouble() >= i, qPrintable(QString::number(i)));
        }
    }

    void unparseableFileIsMovedAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("torn") << QByteArray("{\n  \"volume\": 35,\n  \"recent_fi");
        // The length is given because the data starts with a zero byte.
        QTest::newRow("garbage") << QByteArray("\x00\xff\xfe binary \x01", 12);
        QTest::newRow("empty") << QByteArray();
        // This is valid JSON, but the top level must be an object, so it is handled like a torn
        // file.
        QTest::newRow("not an object") << QByteArray("[1, 2, 3]");
    }

    void unparseableFileIsMovedAside()
    {
        QFETCH(QByteArray, bytes);
        writeBytes(file(), bytes);
        PreferenceStore::setLocationForTesting(folder());

        // By the time a getter has answered, the load is over, and the folder can be looked at.
        QCOMPARE(PrefsService::getVolume(), 80.0);
        QCOMPARE(PrefsService::getRecent(), QStringList());
        // Loading moves the file away and writes no new one; preferences.json comes back with the
        // next save.
        QVERIFY(!QFile::exists(file()));
        const QStringList aside = asideFiles(folder());
        QCOMPARE(aside.size(), 1);
        static const QRegularExpression name(uR"(^preferences\.json\.bad-\d{8}-\d{6}-\d{3}$)"_s);
        QVERIFY2(name.match(aside.first()).hasMatch(), qPrintable(aside.first()));
        const QString kept = QDir(folder()).filePath(aside.first());
        QCOMPARE(readBytes(kept), bytes);

        PrefsService::setVolume(30).waitForFinished();
        QCOMPARE(onDisk().value(u"volume"_s).toDouble(), 30.0);
        // The save must not touch the copy that was put aside.
        QCOMPARE(readBytes(kept), bytes);
    }

    // Every unreadable start keeps its own file; the newest five stay.
    void eachUnparseableFileIsKept()
    {
        // The starts follow each other within milliseconds, and still each file gets a name of
        // its own.
        QList<QByteArray> contents;
        for (int i = 0; i < 7; ++i) {
            // The number in each text tells the files apart later, when it is checked which of
            // them were kept.
            contents.append("{\"volume\": " + QByteArray::number(i) + ", torn");
            writeBytes(file(), contents.constLast());
            PreferenceStore::setLocationForTesting(folder());
            QCOMPARE(PrefsService::getVolume(), 80.0);
            // Each round ends with a good file, which the next round overwrites with a torn one.
            PrefsService::setVolume(i).waitForFinished();
        }
        const QStringList aside = asideFiles(folder());
        QCOMPARE(aside.size(), 5);
        // Seven files were put aside and five stay, so the contents numbered 0 and 1 are gone and
        // place i holds number i + 2.
        for (qsizetype i = 0; i < aside.size(); ++i)
            QCOMPARE(readBytes(QDir(folder()).filePath(aside.at(i))), contents.at(i + 2));
        QCOMPARE(onDisk().value(u"volume"_s).toDouble(), 6.0);

        // Another file of that name (from an older version) is left alone.
        writeBytes(file() + u".bad"_s, "old");
        writeBytes(file(), "torn again");
        PreferenceStore::setLocationForTesting(folder());
        QCOMPARE(PrefsService::getVolume(), 80.0);
        QCOMPARE(readBytes(file() + u".bad"_s), QByteArray("old"));
        // The new torn file pushes out the oldest of the five, so five remain. The plain ".bad"
        // file, which the pattern also matches, makes six and does not count towards the limit.
        QCOMPARE(asideFiles(folder()).size(), 6);
    }

    // A file that cannot be read is not garbage: it stays where and as it is, the program runs
    // from the defaults, and no save replaces it.
    void unreadableFileIsLeftAsItIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read error") << u"io"_s;
        QTest::newRow("a folder") << u"folder"_s;
        QTest::newRow("no permission") << u"permission"_s;
    }
    void unreadableFileIsLeftAsItIs()
    {
        QFETCH(QString, kind);
        const QByteArray bytes = json({{u"volume"_s, 35}, {u"language"_s, u"tr"_s}});
        if (kind == u"io") {
            // Reading this file fails with an I/O error at its first byte.
            QVERIFY(QFile::link(u"/proc/self/mem"_s, file()));
        } else if (kind == u"folder") {
            // A folder of that name exists but cannot be read as a file.
            QVERIFY(QDir().mkpath(file()));
        } else {
            writeBytes(file(), bytes);
            QVERIFY(
                QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }

        QString volume;
        if (kind == u"permission") {
            // Another user, who may write in the folder but not read the file: the superuser
            // reads every file, so the test runs the store in a child process as "nobody".
            QVERIFY(QFile::setPermissions(folder(), QFileDevice::Permissions(0x7777)));
            QProcess child;
            // Messages of the child go to the test's own error output, so its standard output
            // holds nothing but the volume.
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // With these two arguments main() calls runLoadAndSave() instead of running the tests.
            const QStringList args{loadAndSaveArg, folder()};
            if (::geteuid() == 0)
                child.start(u"setpriv"_s,
                            QStringList{u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s,
                                        QCoreApplication::applicationFilePath()} +
                                args);
            else
                child.start(QCoreApplication::applicationFilePath(), args);
            QVERIFY(child.waitForFinished(30000));
            QCOMPARE(child.exitCode(), 0);
            volume = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        } else {
            PreferenceStore::setLocationForTesting(folder());
            volume = QString::number(PrefsService::getVolume());
            QCOMPARE(PrefsService::getLanguage(), u"en"_s);
            // Nothing may be written here, yet the futures must finish all the same, or these
            // waits would never return.
            PrefsService::setVolume(30).waitForFinished();
            PrefsService::addRecent(u"/v/a.mkv"_s).waitForFinished();
            PreferenceStore::instance().flush();
            // The values live on in memory.
            QCOMPARE(PrefsService::getVolume(), 30.0);
        }
        // 80 is the default; 35 would mean that the file had been read. The child's %g and
        // QString::number() both print it without decimals.
        QCOMPARE(volume, u"80"_s);

        const QFileInfo info(file());
        if (kind == u"io") {
            // A save that puts a new file in place of the old one would leave an ordinary file
            // here instead of the link.
            QVERIFY(info.isSymLink());
            QCOMPARE(info.symLinkTarget(), u"/proc/self/mem"_s);
        } else if (kind == u"folder") {
            QVERIFY(info.isDir());
        } else {
            QVERIFY(info.isFile());
            QCOMPARE(readBytes(file()), bytes);
        }
        QCOMPARE(asideFiles(folder()), QStringList());
        // Temporary files from an attempted save would show up in this list.
        QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{u"preferences.json"_s});
    }

    void wrongKindReadsAsDefault()
    {
        // Valid JSON in which all values except the language have the wrong kind, so each getter
        // has to fall back by itself.
        writeBytes(file(), R"({"volume": "loud", "hw_accel": 1, "language": "tr",
            "screenshot_dir": ["/x"], "recent_files": "/a", "bc_seen_ids": [1, "a"],
            "resume_positions": {"/a": [1, 2]}, "bc_inbox": [{"id": "a"}]})");
        PreferenceStore::setLocationForTesting(folder());

        QCOMPARE(PrefsService::getVolume(), 80.0);
        QCOMPARE(PrefsService::getHwAccel(), false);
        QCOMPARE(PrefsService::getLanguage(), u"tr"_s);
        QCOMPARE(PrefsService::getScreenshotDir(), std::nullopt);
        QCOMPARE(PrefsService::getRecent(), QStringList());
        QCOMPARE(PrefsService::getBroadcastSeen(), QSet<QString>());
        QCOMPARE(PrefsService::getAllProgress(), ProgressList());
        QCOMPARE(PrefsService::getBroadcastInbox(), QList<QJsonObject>());
        QCOMPARE(asideFiles(folder()), QStringList());

        PrefsService::setVolume(50);
        PrefsService::addRecent(u"/b"_s);
        // Waiting for the last of the three is enough, as its write also holds the two changes
        // before it.
        PrefsService::setProgress(u"/c"_s, 1, 2).waitForFinished();
        const QJsonObject disk = onDisk();
        QCOMPARE(disk.value(u"volume"_s).toDouble(), 50.0);
        QCOMPARE(disk.value(u"recent_files"_s), QJsonValue(QJsonArray{u"/b"_s}));
        QCOMPARE(disk.value(u"resume_positions"_s).toString(), uR"({"/c":[1,2]})"_s);
        // A value of the wrong kind stays in the file until its own key is set: hw_accel is still
        // 1, while recent_files, which was set, starts over with /b alone.
        QCOMPARE(disk.value(u"hw_accel"_s), QJsonValue(1));
    }

    void operationsThatChangeNothingDoNotWrite()
    {
        writeBytes(file(), json({{u"bc_seen_ids"_s, QJsonArray{u"a"_s}},
                                 {u"resume_positions"_s, uR"({"/a":[1,2]})"_s}}));
        PreferenceStore::setLocationForTesting(folder());
        // This getter makes sure the store has loaded before the marker goes in. Otherwise it
        // could read the marker and move it aside as an unreadable file.
        QCOMPARE(PrefsService::getBroadcastSeen(), QSet<QString>{u"a"_s});

        // Any write would replace this.
        writeBytes(file(), "marker");
        // A call that changes nothing still returns a future that finishes.
        PrefsService::addBroadcastSeen(u"a"_s).waitForFinished();
        PrefsService::clearResume(u"/b"_s).waitForFinished();
        PreferenceStore::instance().flush();
        QCOMPARE(readBytes(file()), QByteArray("marker"));
    }

    // The notifying settings: the stored values once loaded, one signal per setting that
    // changed, and every change written through to the store.
    void settingsObjectFollowsTheStore()
    {
        writeBytes(file(), json({{u"volume"_s, 35.5},
                                 {u"hw_accel"_s, true},
                                 {u"language"_s, u"tr"_s},
                                 {u"screenshot_dir"_s, u"/data/shots"_s},
                                 {u"recent_files"_s, QJsonArray{u"/a.mkv"_s}}}));
        PreferenceStore::setLocationForTesting(folder());
        Preferences prefs;
        // Before load() the object holds the defaults, although the file already says 35.5. The
        // spies are attached in this state, so they catch each change that loading makes.
        QCOMPARE(prefs.volume(), 80.0);
        QCOMPARE(prefs.language(), u"en"_s);
        QSignalSpy volume(&prefs, &Preferences::volumeChanged);
        QSignalSpy hwAccel(&prefs, &Preferences::hwAccelChanged);
        QSignalSpy language(&prefs, &Preferences::languageChanged);
        QSignalSpy shotDir(&prefs, &Preferences::screenshotDirChanged);
        QSignalSpy recent(&prefs, &Preferences::recentFilesChanged);
        // Reads the spies anew at each call, in the order volume, hardware acceleration, language,
        // screenshot folder, recent files.
        const auto counts = [&] {
            return QList<qsizetype>{volume.size(), hwAccel.size(), language.size(), shotDir.size(),
                                    recent.size()};
        };

        QCoro::waitFor(prefs.load());
        QCOMPARE(prefs.volume(), 35.5);
        QVERIFY(prefs.hwAccel());
        QCOMPARE(prefs.language(), u"tr"_s);
        QCOMPARE(prefs.screenshotDir(), u"/data/shots"_s);
        QCOMPARE(prefs.recentFiles(), QStringList{u"/a.mkv"_s});
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 1, 1, 1}));
        // The second load finds the values already held, so no count rises.
        QCoro::waitFor(prefs.load());
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 1, 1, 1}));

        // A write of the value already held signals nothing.
        prefs.setVolume(35.5);
        // The path is already at the front, so the list stays the same.
        prefs.addRecent(u"/a.mkv"_s);
        QCOMPARE(counts(), (QList<qsizetype>{1, 1, 1, 1, 1}));

        prefs.setVolume(60);
        prefs.setHwAccel(false);
        prefs.setLanguage(u"ar"_s);
        prefs.setScreenshotDir(QString());
        prefs.addRecent(u"/b.mkv"_s);
        QCOMPARE(counts(), (QList<qsizetype>{2, 2, 2, 2, 2}));
        QCOMPARE(prefs.screenshotDir(), QString());
        QCOMPARE(prefs.recentFiles(), (QStringList{u"/b.mkv"_s, u"/a.mkv"_s}));
        prefs.removeRecent(u"/a.mkv"_s);
        QCOMPARE(prefs.recentFiles(), QStringList{u"/b.mkv"_s});
        prefs.clearRecent().waitForFinished();
        QVERIFY(prefs.recentFiles().isEmpty());
        // One signal each for the load, the adding of /b.mkv, the removal of /a.mkv and the
        // clearing.
        QCOMPARE(recent.size(), 4);

        PreferenceStore::instance().flush();
        const QJsonObject disk = onDisk();
        QCOMPARE(disk.value(u"volume"_s).toDouble(), 60.0);
        QCOMPARE(disk.value(u"hw_accel"_s), QJsonValue(false));
        QCOMPARE(disk.value(u"language"_s).toString(), u"ar"_s);
        QCOMPARE(disk.value(u"screenshot_dir"_s).toString(), QString());
        QVERIFY(!disk.contains(u"recent_files"_s));
    }

    void failedWriteKeepsFileAndMemory_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only folder") << u"folder"_s;
        QTest::newRow("read-only file system") << u"mount"_s;
        QTest::newRow("full disk") << u"full"_s;
    }

    // Writes that cannot reach the disk leave the old file whole and every value in memory;
    // once the disk takes writes again, the next one stores them all.
    void failedWriteKeepsFileAndMemory()
    {
        QFETCH(QString, kind);
        // Declared before the guard below, so it is destroyed after it: the guard may still call
        // into the mount.
        std::unique_ptr<ScratchMount> mount;
        QString where = folder();
        if (kind != u"folder") {
            where = QDir(folder()).filePath(u"mounted"_s);
            mount = std::make_unique<ScratchMount>(where);
            if (!mount->ok())
                QSKIP("cannot mount a file system of the test's own here");
        }
        const QString path = fileIn(where);
        const QByteArray before = json({{u"volume"_s, 10}, {u"language"_s, u"tr"_s}});
        writeBytes(path, before);
        PreferenceStore::setLocationForTesting(where);
        // The values are loaded while the disk still works, so what fails later is the writing
        // alone.
        QCOMPARE(PrefsService::getVolume(), 10.0);

        // root ignores permission bits; an immutable folder stops it too
        const bool root = ::geteuid() == 0;
        const QString chattr = u"chattr"_s;
        std::function<void()> writable;
        if (kind == u"folder") {
            if (root) {
                if (QProcess::execute(chattr, {u"+i"_s, where}) != 0)
                    QSKIP("cannot make the folder read-only here");
                writable = [=] { QProcess::execute(chattr, {u"-i"_s, where}); };
            } else {
                // Without write permission no file can be created or replaced in the folder, while
                // the one in it can still be read.
                QVERIFY(QFile::setPermissions(where, QFile::ReadOwner | QFile::ExeOwner));
                writable = [=] {
                    QFile::setPermissions(where,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                };
            }
        } else if (kind == u"mount") {
            QVERIFY(mount->setReadOnly(true));
            writable = [&] { mount->setReadOnly(false); };
        } else {
            QVERIFY(mount->fill());
            writable = [&] { mount->unfill(); };
        }
        // Also runs when a check fails and returns early, because a folder left locked could not
        // be deleted with the temporary one. On success writable() runs twice, at its own call and
        // here.
        auto restore = qScopeGuard([&] { writable(); });

        // The futures finish although the writes fail; a caller does not learn of the failure from
        // the wait.
        PrefsService::setVolume(30).waitForFinished();
        PrefsService::addRecent(u"/a"_s).waitForFinished();
        // A resume map far larger than what the file held before.
        for (int i = 0; i < 300; ++i)
            PrefsService::setProgress(u"/videos/a long name for the clip %1.mkv"_s.arg(i), i,
                                      60000);
        PreferenceStore::instance().flush();
        QCOMPARE(PrefsService::getVolume(), 30.0);
        QCOMPARE(PrefsService::getRecent(), QStringList{u"/a"_s});
        QCOMPARE(PrefsService::getAllProgress().size(), 300);
        // Comparing byte for byte shows that the old file was neither cut short nor partly
        // overwritten.
        QCOMPARE(readBytes(path), before);
        QStringList expected{u"preferences.json"_s};
        if (kind == u"full")
            expected.prepend(mount->fillerName());
        // No half-written temporary file may stay behind. On the full disk the filler is the one
        // other file expected.
        QCOMPARE(QDir(where).entryList(QDir::Files | QDir::Hidden), expected);

        writable();
        // Setting one unrelated value is enough to bring everything missed to the disk, together
        // with the language that was there from the start.
        PrefsService::setHwAccel(true).waitForFinished();
        const QJsonObject disk = QJsonDocument::fromJson(readBytes(path)).object();
        QCOMPARE(disk.value(u"volume"_s).toDouble(), 30.0);
        QCOMPARE(disk.value(u"language"_s).toString(), u"tr"_s);
        QCOMPARE(disk.value(u"recent_files"_s), QJsonValue(QJsonArray{u"/a"_s}));
        QCOMPARE(disk.value(u"hw_accel"_s), QJsonValue(true));
        QCOMPARE(core::parseResumePositions(disk.value(u"resume_positions"_s).toString()).size(),
                 300);
    }

    // A writer killed at any moment leaves a file that parses and holds one whole state: the
    // one before the last write or the one after it, never older than what was seen before.
    void killedWriterLeavesAWholeFile()
    {
        // The seed is part of the failure messages, so the same delays can be used again. The
        // timing of the child process itself still varies.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        // The folder is kept between rounds and each child continues the numbering, so this value
        // may only grow.
        qint64 previous = 0;
        for (int round = 0; round < 200; ++round) {
            const QString where = u"seed %1, round %2"_s.arg(seed).arg(round);
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {crashWriterArg, folder()});
            QVERIFY2(child.waitForStarted(), qPrintable(where));
            // Waits for the whole "ready" line, so that starting up and loading do not use up the
            // random delay.
            while (!child.canReadLine())
                QVERIFY2(child.waitForReadyRead(10000), qPrintable(where));
            // Up to 15 ms, in steps of a microsecond, so the kill falls at a different point of
            // the writing each time.
            QThread::usleep(random.bounded(15000));
            child.kill();
            QVERIFY(child.waitForFinished());

            // The child has loaded the file left by the round before; had that been torn, it would
            // have been moved aside.
            QVERIFY2(asideFiles(folder()).isEmpty(), qPrintable(where));
            if (!QFile::exists(file()))
                continue; // killed before the first write was done
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(readBytes(file()), &error);
            QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(),
                     qPrintable(where));
            const core::ResumeEntries entries = core::parseResumePositions(
                document.object().value(u"resume_positions"_s).toString());

            // After n saves key (i + 1) % 300 holds the latest save with that remainder.
            qint64 n = 0;
            for (const auto &entry : entries)
                n = std::max(n, entry.second.first);
            // A smaller number would mean that a save already seen on disk had been lost.
            QVERIFY2(n >= previous, qPrintable(where));
            // After 40 saves there are 40 entries, after 1000 there are 300.
            QCOMPARE(entries.size(), qsizetype(std::min<qint64>(n, crashKeys)));
            for (qsizetype i = 0; i < entries.size(); ++i) {
                const auto &[path, progress] = entries.at(i);
                // Entries keep the order of their first save and updates do not move them, so
                // place 0 is always "clip 1" and place 299 is "clip 0".
                QCOMPARE(path, crashKey(i + 1));
                QCOMPARE(progress.second, progress.first);
                // Place 0 can hold the saves 1, 301, 601 and so on, and no others.
                QCOMPARE(progress.first % crashKeys, (i + 1) % crashKeys);
                // With n at 1000 every position must be over 700, as the last 300 saves have
                // touched each key once.
                QVERIFY2(progress.first > n - crashKeys, qPrintable(where));
            }
            previous = n;
        }
        // Without this the test would pass even if every child had been killed before its first
        // write.
        QVERIFY(previous > 0);
    }
};

// The child side of the unreadable-file test, run as another user: loads the preferences,
// prints the volume read, and saves a change.
int runLoadAndSave(const QString &folder)
{
    PreferenceStore::setLocationForTesting(folder);
    // Printed before the change below, so the parent gets the value that was loaded.
    std::printf("%g\n", PrefsService::getVolume());
    PrefsService::setVolume(30).waitForFinished();
    PreferenceStore::instance().flush();
    // The result is 0 whether or not the change could be stored; the parent judges by the printed
    // volume and by the folder.
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The three arguments are the program, the role and the folder. The size is tested first so
    // that at() stays in range, and other command lines go on to Qt Test.
    if (args.size() == 3 && args.at(1) == crashWriterArg)
        return runCrashWriter(args.at(2));
    if (args.size() == 3 && args.at(1) == loadAndSaveArg)
        return runLoadAndSave(args.at(2));
    TestPrefs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_prefs.moc"
