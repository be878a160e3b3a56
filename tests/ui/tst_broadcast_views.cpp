// Runs the QML view tests in tests/ui/broadcast (the announcement card, the live card and the
// notification center) against the program's own QML module and picture provider.

#include "quick_test_setup.h"

#include "services/announcement_images.h"
#include "services/broadcast_service.h"

#include <QBuffer>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>

#define QUICK_TEST_SOURCE_DIR VELTRIX_SOURCE_DIR "/tests/ui/broadcast"
#include <QtQuickTest>

class Setup : public QuickTestSetup
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QuickTestSetup::qmlEngineAvailable(engine);
        engine->addImageProvider(AnnouncementImageProvider::kId,
                                 new AnnouncementImageProvider(BroadcastService::feedOverride()));
        // A real picture for the cards: 24 x 24, teal.
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(QColor(0x00, 0xC9, 0xA7));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        engine->rootContext()->setContextProperty(QStringLiteral("samplePngBase64"),
                                                  QString::fromLatin1(png.toBase64()));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(broadcast, Setup)

#include "tst_broadcast_views.moc"
