// Runs the QML view tests in tests/ui/panels (the playlist drawer, the settings and the
// shortcuts dialogs) against the program's own QML module, with the program's own
// localizations and a private thumbnail folder.

#include "quick_test_setup.h"

#include "l10n/app_localizations.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>

#include "services/thumb_cache.h"

#define QUICK_TEST_SOURCE_DIR VELTRIX_SOURCE_DIR "/tests/ui/panels"
#include <QtQuickTest>

// Puts pictures into the thumbnail cache for the drawer's tests.
class Thumbs : public QObject
{
    Q_OBJECT
public:
    explicit Thumbs(QObject *parent) : QObject(parent) {}

    // A picture of one colour as the cached thumbnail of a media path, written at once.
    Q_INVOKABLE bool write(const QString &mediaPath, const QString &colour)
    {
        const QString file = ThumbCache::fileFor(mediaPath);
        QDir().mkpath(QFileInfo(file).absolutePath());
        return picture(colour).save(file, "PNG");
    }
    // Other bytes in a picture's place, as anyone who can write to the folder could put there.
    Q_INVOKABLE bool plant(const QString &mediaPath, const QString &content)
    {
        QFile file(ThumbCache::fileFor(mediaPath));
        QDir().mkpath(QFileInfo(file).absolutePath());
        return file.open(QIODevice::WriteOnly) &&
               file.write(content.toUtf8()) == content.toUtf8().size();
    }
    // The same through the cache's own save, which announces the new picture when it is on
    // disk (ThumbCache.version grows).
    Q_INVOKABLE void save(const QString &mediaPath, const QString &colour)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture(colour).save(&buffer, "PNG");
        ThumbCache::save(mediaPath, png);
    }

private:
    static QImage picture(const QString &colour)
    {
        QImage image(440, 272, QImage::Format_RGB32);
        image.fill(QColor(colour));
        return image;
    }
};

class Setup : public QuickTestSetup
{
    Q_OBJECT

public:
    Setup()
    {
        // The thumbnail cache lives below this folder.
        qputenv("LOCALAPPDATA", m_cacheBase.path().toUtf8());
    }

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QuickTestSetup::qmlEngineAvailable(engine);
        auto *context = engine->rootContext();
        for (const char *code : {"en", "ar", "tr"}) {
            auto *l10n = new AppLocalizations(QString::fromLatin1(code), engine);
            context->setContextProperty(QStringLiteral("l10n_") + QString::fromLatin1(code), l10n);
        }
        context->setContextProperty(QStringLiteral("thumbs"), new Thumbs(engine));
    }

private:
    QTemporaryDir m_cacheBase;
};

QUICK_TEST_MAIN_WITH_SETUP(panels, Setup)

#include "tst_panels.moc"
