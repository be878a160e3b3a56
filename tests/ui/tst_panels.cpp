// Runs the QML view tests in tests/ui/panels (the playlist drawer, the settings and the
// shortcuts dialogs) against the program's own QML module, with the program's own
// localizations and a private thumbnail folder.

#include "l10n/app_localizations.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include "app/thumb_cache_standin.h"

#define QUICK_TEST_SOURCE_DIR VELTRIX_SOURCE_DIR "/tests/ui/panels"
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

// Writes cached pictures for the drawer's tests.
class Thumbs : public QObject
{
    Q_OBJECT
public:
    explicit Thumbs(QObject *parent) : QObject(parent) {}

    // A picture of one colour as the cached thumbnail of a media path.
    Q_INVOKABLE bool write(const QString &mediaPath, const QString &colour)
    {
        const QString file = ThumbCacheStandIn::pathFor(mediaPath);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImage image(440, 272, QImage::Format_RGB32);
        image.fill(QColor(colour));
        return image.save(file, "PNG");
    }
    Q_INVOKABLE void announce(const QString &mediaPath)
    {
        if (auto *cache = ThumbCacheStandIn::instance())
            cache->notifySaved(mediaPath);
    }
};

class Setup : public QObject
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
        // The module is compiled into the resources under /Veltrix.
        engine->addImportPath(QStringLiteral("qrc:/"));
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
