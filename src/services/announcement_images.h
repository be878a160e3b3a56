#pragma once

#include "services/outside_picture.h"

#include <QObject>
#include <QQuickAsyncImageProvider>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The pictures of announcements, served to the views as image://announcement/<id>, where id is
// the announcement's icon text in Base64url. Embedded ("data:") pictures are decoded, web
// pictures downloaded; both come from outside the program, so each is bounded: at most
// core::kMaxPictureBytes of encoded picture, only addresses the feed itself could have
// (https, or plain http to the explicitly given feed's own place on this machine), a time limit
// on every download, and decoding of the plain picture formats only, under an allocation limit
// and a largest side, so no crafted image can exhaust memory or time.
//
// Register it on every QML engine that shows announcements:
//   engine->addImageProvider(AnnouncementImageProvider::kId,
//                            new AnnouncementImageProvider(BroadcastService::feedOverride()));
class AnnouncementImageProvider : public QQuickAsyncImageProvider
{
public:
    static inline const QString kId = QStringLiteral("announcement");

    // Each silence of a download, and the whole download.
    static constexpr int kStepTimeoutMs = 6000;
    static constexpr int kDownloadDeadlineMs = 20000;
    static constexpr int kMaxRedirects = 3;
    // Decoding: no side longer than this, and no buffer larger than this many MiB.
    static constexpr int kMaxSide = outside_picture::kMaxSide;
    static constexpr int kAllocationLimitMiB = outside_picture::kAllocationLimitMiB;

    // feedOverride: the explicitly given feed address (BroadcastService::feedOverride()), read
    // here once rather than from the image loading thread.
    explicit AnnouncementImageProvider(QString feedOverride);

    QQuickImageResponse *requestImageResponse(const QString &id,
                                              const QSize &requestedSize) override;

    // The image address that shows the icon text's picture, or an empty text when the icon
    // asks for no picture at all (see core::announcementPicture).
    static QString sourceFor(const QString &icon);

private:
    const QString m_feedOverride;
};

// What the views ask about pictures: AnnouncementPictures.source(icon).
class AnnouncementPictures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // An empty text: no picture tile. icon may be null or undefined.
    Q_INVOKABLE QString source(const QVariant &icon) const;
};
