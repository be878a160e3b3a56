// The thumbnail cache: where pictures live, how they are written and how views learn of them.
#include "services/thumb_cache.h"
#include "services/thumb_cache_qml.h"

#include "scratch_mount.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module is registered only through this macro; without it the `import
// Veltrix` in viewReloadsARewrittenPicture finds no module.
Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

using namespace Qt::StringLiterals;

namespace {

// Encodes a one-colour picture in memory. The tests vary size and colour between saves, so
// comparing bytes tells which save a file came from.
QByteArray png(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A file that is missing or cannot be opened reads as empty, which never equals the output of
// png(), so the comparison in the test fails cleanly.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the future by value, so the coroutine frame owns its own handle while it is suspended.
QCoro::Task<bool> awaitSave(QFuture<bool> saved)
{
    co_return co_await saved;
}

// Blocks the test but keeps an event loop running until the save is done. Callers check the saved
// signal and the revision straight after it returns, so both must be up to date by the time the
// future finishes.
bool saveAndWait(const QString &path, const QByteArray &bytes)
{
    return QCoro::waitFor(awaitSave(ThumbCache::save(path, bytes)));
}

// Sets or unsets environment variables for one test and restores them afterwards.
class EnvGuard
{
public:
    void set(const char *name, const QString &value)
    {
        remember(name);
        qputenv(name, value.toUtf8());
    }
    void unset(const char *name)
    {
        remember(name);
        qunsetenv(name);
    }
    ~EnvGuard()
    {
        for (const auto &[name, value] : m_saved) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }

private:
    void remember(const char *name)
    {
        // qgetenv returns an empty array both for an unset variable and for one set to nothing;
        // the optional keeps the two apart.
        m_saved.append({QByteArray(name), qEnvironmentVariableIsSet(name)
                                              ? std::optional<QByteArray>(qgetenv(name))
                                              : std::nullopt});
    }
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

} // namespace

class TestThumbCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test. m_home outlives the single test, so files saved under it stay for the
    // next one; tests that need an empty folder pick their own subfolder or media path.
    void init()
    {
        QVERIFY(m_home.isValid());
        m_env = std::make_unique<EnvGuard>();
        m_env->set("LOCALAPPDATA", m_home.filePath(u"local"_s));
    }

    void cleanup() { m_env.reset(); }

    void folderFollowsTheEnvironment()
    {
        // The expected folder changes with each step below, so _dir() has to read the environment
        // on every call and not remember its first answer.
        QCOMPARE(ThumbCache::_dir(), m_home.filePath(u"local/VeltrixPlayer/thumbs"_s));

        // Without LOCALAPPDATA: the user's own cache folder, never the shared temporary one.
        m_env->unset("LOCALAPPDATA");
        m_env->set("XDG_CACHE_HOME", m_home.filePath(u"xdg"_s));
        QCOMPARE(ThumbCache::_dir(), m_home.filePath(u"xdg/VeltrixPlayer/thumbs"_s));

        m_env->unset("XDG_CACHE_HOME");
        m_env->set("HOME", m_home.filePath(u"user"_s));
        QCOMPARE(ThumbCache::_dir(), m_home.filePath(u"user/.cache/VeltrixPlayer/thumbs"_s));
        // m_home itself lies under the temporary folder, so only the shared VeltrixPlayer folder
        // directly below it is ruled out, not the whole tree.
        QVERIFY(!ThumbCache::_dir().startsWith(QDir::tempPath() + u"/VeltrixPlayer"_s));
    }

    void fileIsNamedByTheHashOfThePathAsGiven()
    {
        // Pins the name for one known input: a different hash would leave pictures already on disk
        // unfindable.
        QCOMPARE(ThumbCache::fileFor(u"abc"_s),
                 m_home.filePath(u"local/VeltrixPlayer/thumbs/1a47e90b.png"_s));
        const QString lower = ThumbCache::fileFor(u"/videos/holiday.mkv"_s);
        const QString upper = ThumbCache::fileFor(u"/Videos/Holiday.mkv"_s);
        // Neither case nor a repeated slash is normalised, so each spelling of a path has its own
        // picture, all in the same folder.
        const QString doubled = ThumbCache::fileFor(u"/videos//holiday.mkv"_s);
        QVERIFY(lower != upper);
        QVERIFY(lower != doubled);
        QCOMPARE(QFileInfo(lower).dir(), QFileInfo(upper).dir());
    }

    void saveCreatesTheFolderAndReplacesThePicture()
    {
        // Two missing levels above the cache folder make the save create the whole chain. fileFor
        // runs before the check below, which shows that asking for a name creates nothing.
        m_env->set("LOCALAPPDATA", m_home.filePath(u"deep/er/local"_s));
        const QString media = u"/videos/clip.mkv"_s;
        const QString file = ThumbCache::fileFor(media);
        QVERIFY(!QFileInfo::exists(ThumbCache::_dir()));
        QSignalSpy saved(ThumbCache::events(), &ThumbCacheEvents::saved);
        // The events object is shared by all tests and other tests save the same media path, so
        // only the difference counts: two successful saves give revision + 2.
        const int revision = ThumbCache::events()->revision(media);

        const QByteArray first = png(44, 27, Qt::red);
        QVERIFY(saveAndWait(media, first));
        // The bytes are stored exactly as passed in, not decoded and encoded again.
        QCOMPARE(readBytes(file), first);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.at(0).at(0).toString(), media);

        const QByteArray second = png(88, 54, Qt::blue);
        QVERIFY(saveAndWait(media, second));
        QCOMPARE(readBytes(file), second);
        QCOMPARE(ThumbCache::events()->revision(media), revision + 2);
        // Only the picture is left in the folder: the replacement went through a renamed file.
        QCOMPARE(QDir(ThumbCache::_dir()).entryList(QDir::Files),
                 QStringList{QFileInfo(file).fileName()});
    }

    void failedSaveIsQuiet()
    {
        QFile blocker(m_home.filePath(u"plain-file"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A folder below a regular file cannot be created, not even by the superuser.
        m_env->set("LOCALAPPDATA", blocker.fileName());
        QSignalSpy saved(ThumbCache::events(), &ThumbCacheEvents::saved);
        QVERIFY(!saveAndWait(u"/videos/clip.mkv"_s, png(4, 4, Qt::red)));
        QCOMPARE(saved.size(), 0);
        QVERIFY(!QFileInfo::exists(ThumbCache::_dir()));
    }

    // On a full disk the previous picture stays whole and the save reports the failure.
    void fullDiskKeepsThePreviousPicture()
    {
        const QString local = m_home.filePath(u"full"_s);
        ScratchMount disk(local);
        if (!disk.ok())
            QSKIP("cannot mount a file system of the test's own here");
        m_env->set("LOCALAPPDATA", local);
        const QString media = u"/videos/clip.mkv"_s;
        const QByteArray first = png(44, 27, Qt::red);
        QVERIFY(saveAndWait(media, first));
        QVERIFY(disk.fill());
        // Created after the first save, so the spy would count only a signal from the failing one.
        QSignalSpy saved(ThumbCache::events(), &ThumbCacheEvents::saved);
        QVERIFY(!saveAndWait(media, png(88, 54, Qt::blue)));
        QCOMPARE(saved.size(), 0);
        QCOMPARE(readBytes(ThumbCache::fileFor(media)), first);
        QCOMPARE(QDir(ThumbCache::_dir()).entryList(QDir::Files),
                 QStringList{QFileInfo(ThumbCache::fileFor(media)).fileName()});
    }

    void viewReloadsARewrittenPicture()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Veltrix
            Image {
                property string media
                // Reading the version makes the binding follow every save.
                source: ThumbCache.version >= 0 && ThumbCache.exists(media)
                        ? ThumbCache.urlFor(media) : ""
            }
        )",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *image = qobject_cast<QQuickItem *>(object.get());
        // No other test saves this path, so the source is still empty before the first save.
        const QString media = u"/videos/drawer.mkv"_s;
        image->setProperty("media", media);
        QCOMPARE(image->property("source").toUrl(), QUrl());

        QVERIFY(saveAndWait(media, png(40, 20, Qt::green)));
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(image->property("sourceSize").toSize(), QSize(40, 20));
        const QUrl firstUrl = image->property("source").toUrl();

        QVERIFY(saveAndWait(media, png(60, 30, Qt::green)));
        // Image loads again only when its source changes, so the second save must yield a new
        // address for the same file. The binding has already run here; only the loading may take
        // longer, hence the retry below.
        QVERIFY(image->property("source").toUrl() != firstUrl);
        QTRY_COMPARE(image->property("sourceSize").toSize(), QSize(60, 30));
        QCOMPARE(image->property("status").toInt(), 1);
    }

private:
    QTemporaryDir m_home;
    std::unique_ptr<EnvGuard> m_env;
};

// Image needs a GUI application, which the guiless variant would not create.
QTEST_MAIN(TestThumbCache)
#include "tst_thumb_cache.moc"
