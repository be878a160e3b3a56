/*
 * Serves announcement pictures to QML through an image provider whose ids are encoded icon texts.
 * sourceFor encodes the text into an address; requestImageResponse decodes it and creates a
 * response that downloads the picture, decodes the bytes the icon carries, or fails. Every outcome
 * goes through finish, where m_done lets the finished signal out once. A download cut short keeps
 * its first reason in m_stopReason until the reply ends, and that reason becomes the error.
 */
#include "services/announcement_images.h"

#include "core/announcement_picture.h"
#include "core/feed_address.h"
#include "services/outside_picture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QQuickTextureFactory>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Other 3xx codes, such as 304, are not redirects here, so the status check in download stops
// them.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One picture request. It lives in the thread that asked for it (the engine's image loading
// thread, which runs an event loop), downloads there and decodes there, never on the UI thread.
class PictureResponse : public QQuickImageResponse
{
public:
    PictureResponse(const core::AnnouncementPicture &picture, const QSize &requested,
                    QString feedOverride)
        : m_requested(requested), m_feedOverride(std::move(feedOverride))
    {
        // The engine connects to finished() only once the response is handed over, so even an
        // immediate answer comes from the event loop.
        if (picture.kind == core::AnnouncementPicture::Kind::Web) {
            QMetaObject::invokeMethod(
                this, [this, url = picture.url] { download(url); }, Qt::QueuedConnection);
        } else if (picture.tooLarge || picture.kind != core::AnnouncementPicture::Kind::Data) {
            QMetaObject::invokeMethod(
                this, [this] { fail(u"no picture"_s); }, Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(
                this, [this, bytes = picture.bytes] { decode(bytes); }, Qt::QueuedConnection);
        }
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }

    // A cancelled response still answers (with an error), so the engine can release it.
    void cancel() override
    {
        // The queued call runs in the thread this response lives in, where the reply is used,
        // whichever thread cancels.
        QMetaObject::invokeMethod(
            this, [this] { stopDownload(u"cancelled"_s); }, Qt::QueuedConnection);
    }

private:
    void download(const QUrl &url)
    {
        if (!core::isFetchableFeedAddress(url, m_feedOverride)) {
            fail(u"address not allowed: "_s + url.toString());
            return;
        }
        m_manager = new QNetworkAccessManager(this);
        QNetworkRequest request(url);
        // Every hop must pass the same address rule as the first.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::UserVerifiedRedirectPolicy);
        request.setMaximumRedirectsAllowed(AnnouncementImageProvider::kMaxRedirects);
        request.setTransferTimeout(AnnouncementImageProvider::kStepTimeoutMs);
        m_reply = m_manager->get(request);

        // The transfer timeout starts over whenever bytes arrive, so a slow trickle could outlast
        // it; this timer limits the download as a whole. Being a child of the reply, it goes away
        // with it.
        auto *deadline = new QTimer(m_reply);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this] { stopDownload(u"too slow"_s); });
        deadline->start(AnnouncementImageProvider::kDownloadDeadlineMs);

        connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
            // The target may be relative, so it is resolved against the current address: "c.png"
            // seen from "/a/b.png" becomes "/a/c.png". Under this policy the redirect is followed
            // only after redirectAllowed is emitted.
            if (core::isFetchableFeedAddress(m_reply->url().resolved(target), m_feedOverride))
                Q_EMIT m_reply->redirectAllowed();
            else
                stopDownload(u"redirect not allowed: "_s + target.toString());
        });
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
            const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // A missing status reads as 0 and passes here, as do interim 1xx answers; redirects
            // are judged by the handler above.
            if (status < 200 || isRedirect(status))
                return;
            // A declared length over the limit ends the download before the body is collected. The
            // header may be absent, so the bytes are counted as they arrive too.
            const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
            if (status != 200)
                stopDownload(u"status %1"_s.arg(status));
            else if (length.isValid() && length.toLongLong() > core::kMaxPictureBytes)
                stopDownload(u"picture over the size limit"_s);
        });
        connect(m_reply, &QIODevice::readyRead, this, [this] {
            // Read even after a stop, so that data arriving before the queued abort is thrown away
            // and does not pile up in the reply.
            const QByteArray chunk = m_reply->readAll();
            if (!m_stopReason.isEmpty())
                return;
            m_body.append(chunk);
            if (m_body.size() > core::kMaxPictureBytes)
                stopDownload(u"picture over the size limit"_s);
        });
        connect(m_reply, &QNetworkReply::finished, this, &PictureResponse::downloaded);
    }

    // Aborting inside one of the reply's own signals would finish it in the middle of that
    // signal; queued, the abort comes once the signal is over.
    void stopDownload(const QString &reason)
    {
        // The first reason wins: a later stop, such as the deadline after a size failure, does not
        // replace it.
        if (!m_stopReason.isEmpty() || m_done)
            return;
        m_stopReason = reason;
        m_body.clear();
        // The abort makes the reply emit finished, and downloaded then reports the reason. Without
        // a reply no such signal would come, so the failure is given directly.
        if (m_reply)
            QMetaObject::invokeMethod(m_reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
        else
            fail(reason);
    }

    void downloaded()
    {
        // Deleted later because this runs inside the reply's own signal and still reads from it
        // below.
        m_reply->deleteLater();
        // Checked ahead of the reply's error, since an abort sets a general "cancelled" error that
        // would hide the real reason.
        if (!m_stopReason.isEmpty()) {
            fail(m_stopReason);
            return;
        }
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_reply->error() != QNetworkReply::NoError || status != 200) {
            fail(m_reply->errorString());
            return;
        }
        // Takes what is still buffered in the reply, so the size has to be checked once more.
        m_body.append(m_reply->readAll());
        if (m_body.size() > core::kMaxPictureBytes) {
            fail(u"picture over the size limit"_s);
            return;
        }
        const QByteArray body = std::exchange(m_body, {});
        decode(body);
    }

    void decode(const QByteArray &bytes)
    {
        // A decode that was queued before the response was answered must not replace the result.
        if (m_done)
            return;
        QString error;
        m_image = outside_picture::decode(bytes, m_requested, &error);
        if (m_image.isNull())
            fail(error);
        else
            finish();
    }

    void fail(const QString &error)
    {
        m_image = QImage();
        // The engine takes an empty errorString as success, so a failure without a text is given
        // one.
        m_error = error.isEmpty() ? u"picture not available"_s : error;
        finish();
    }

    void finish()
    {
        if (m_done)
            return;
        // Set before the signal, so a call made from a slot finds the response already answered.
        m_done = true;
        Q_EMIT finished();
    }

    QSize m_requested;
    QString m_feedOverride;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    // Empty while the download may go on.
    QString m_stopReason;
    QImage m_image;
    QString m_error;
    bool m_done = false;
};

} // namespace

AnnouncementImageProvider::AnnouncementImageProvider(QString feedOverride)
    : m_feedOverride(std::move(feedOverride))
{}

QQuickImageResponse *AnnouncementImageProvider::requestImageResponse(const QString &id,
                                                                     const QSize &requestedSize)
{
    // The options mirror those in sourceFor. A malformed id is refused as a whole, not decoded in
    // part, and goes on as an empty icon text.
    const auto decoded = QByteArray::fromBase64Encoding(
        id.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals |
                           QByteArray::AbortOnBase64DecodingErrors);
    const QString icon = decoded ? QString::fromUtf8(decoded.decoded) : QString();
    return new PictureResponse(core::announcementPicture(icon), requestedSize, m_feedOverride);
}

QString AnnouncementImageProvider::sourceFor(const QString &icon)
{
    const QString text = icon.trimmed();
    if (core::announcementPicture(text).kind == core::AnnouncementPicture::Kind::None)
        return {};
    // The icon may itself be a web address; this alphabet has no '/' or '+' and the '=' padding is
    // dropped, so the text fits into the id as a single segment.
    return u"image://"_s + kId + u'/' +
           QString::fromLatin1(text.toUtf8().toBase64(QByteArray::Base64UrlEncoding |
                                                      QByteArray::OmitTrailingEquals));
}

QString AnnouncementPictures::source(const QVariant &icon) const
{
    // The type is checked because toString would also turn a number from QML into text.
    if (icon.typeId() != QMetaType::QString)
        return {};
    return AnnouncementImageProvider::sourceFor(icon.toString());
}
