#include "services/broadcast_service.h"

#include "core/announcement_limits.h"
#include "core/feed_address.h"
#include "core/version.h"
#include "services/prefs_service.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QDateTime>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

using core::Announcement;

namespace {

Q_LOGGING_CATEGORY(lcFeed, "veltrix.feed", QtInfoMsg)

// Everything runs on the UI thread, so a plain flag is enough.
bool s_pollRunning = false;

BroadcastService::Inbox storedInbox()
{
    const QList<QJsonObject> records = PrefsService::getBroadcastInbox();
    BroadcastService::Inbox inbox;
    inbox.reserve(records.size());
    for (const QJsonObject &record : records)
        inbox.append(Announcement::fromStore(record));
    return inbox;
}

// A failed write of the store is not the user's concern: the values live on in memory and
// the next write tries again.
QCoro::Task<> written(QFuture<void> write)
{
    try {
        co_await write;
    } catch (const std::exception &error) {
        qCWarning(lcFeed) << "the announcements were not stored:" << error.what();
    } catch (...) {
        qCWarning(lcFeed) << "the announcements were not stored";
    }
}

// What one fetch shares with the signal handlers of its replies and timers.
struct Fetch
{
    QPointer<QNetworkReply> reply;
    QByteArray body;
    bool answered = false;
    bool failed = false;

    // Aborting inside one of the reply's signals would finish it, and resume the fetch, in the
    // middle of that signal; queued, the abort comes once the signal is over.
    void fail()
    {
        if (failed)
            return;
        failed = true;
        body.clear();
        if (reply)
            QMetaObject::invokeMethod(reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    }
};

int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

QUrl BroadcastService::feedUrl()
{
    return core::feedAddress(feedOverride());
}

QString BroadcastService::feedOverride()
{
    return qEnvironmentVariable("VELTRIX_FEED_URL");
}

bool BroadcastService::_eligible(const Announcement &a)
{
    return core::announcementEligible(a, core::announcementPlatform(),
                                      QString::fromUtf16(core::kAppVersion),
                                      QDateTime::currentDateTimeUtc());
}

QCoro::Task<std::optional<QString>> BroadcastService::_get()
{
    const QString override = feedOverride();
    QUrl url = core::feedAddress(override);
    if (!core::isFetchableFeedAddress(url, override))
        co_return std::nullopt;

    // A client of its own for each fetch, so no connection outlives it. Deleted later: this
    // coroutine resumes from inside a reply's finished signal.
    auto *manager = new QNetworkAccessManager;
    const auto dropManager = qScopeGuard([manager] { manager->deleteLater(); });

    auto fetch = std::make_shared<Fetch>();
    // Hard limits on top of the silence limit, so a server that trickles a byte now and then
    // cannot hold a fetch open: the answer, redirects and connecting included, within two
    // steps; the body within one step after the answer.
    auto *answerDeadline = new QTimer(manager);
    answerDeadline->setSingleShot(true);
    QObject::connect(answerDeadline, &QTimer::timeout, manager, [fetch] { fetch->fail(); });
    answerDeadline->start(2 * kStepTimeoutMs);
    auto *bodyDeadline = new QTimer(manager);
    bodyDeadline->setSingleShot(true);
    QObject::connect(bodyDeadline, &QTimer::timeout, manager, [fetch] { fetch->fail(); });

    // Redirects are followed here rather than by Qt, so that every hop passes the same address
    // rule and the same limits.
    for (int redirects = 0;; ++redirects) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        // Qt waits forever by default. This bounds every silence: connecting, waiting for the
        // answer, and each pause in the body.
        request.setTransferTimeout(kStepTimeoutMs);
        QNetworkReply *reply = manager->get(request);
        reply->setReadBufferSize(kMaxBodyBytes + 1);
        fetch->reply = reply;

        QObject::connect(
            reply, &QNetworkReply::metaDataChanged, reply,
            [reply, fetch, answerDeadline, bodyDeadline] {
                const int status = statusOf(reply);
                // Interim answers and redirects: the real answer comes later.
                if (status < 200 || isRedirect(status) || fetch->answered)
                    return;
                fetch->answered = true;
                answerDeadline->stop();
                bodyDeadline->start(kStepTimeoutMs);
                const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                if (status != 200 || (length.isValid() && length.toLongLong() > kMaxBodyBytes))
                    fetch->fail();
            });
        QObject::connect(reply, &QIODevice::readyRead, reply, [reply, fetch] {
            const QByteArray chunk = reply->readAll();
            if (fetch->failed || !fetch->answered)
                return;
            fetch->body.append(chunk);
            if (fetch->body.size() > kMaxBodyBytes)
                fetch->fail();
        });

        co_await reply;
        reply->deleteLater();
        if (fetch->failed) {
            qCDebug(lcFeed) << "feed not read: no answer in time, not 200 or too long";
            co_return std::nullopt;
        }

        const int status = statusOf(reply);
        if (isRedirect(status)) {
            const QUrl target =
                url.resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
            // A redirect may not lead anywhere the address itself could not be.
            if (redirects >= kMaxRedirects || !core::isFetchableFeedAddress(target, override)) {
                qCDebug(lcFeed) << "feed redirect not followed";
                co_return std::nullopt;
            }
            url = target;
            continue;
        }
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            qCDebug(lcFeed) << "feed not read:" << status << reply->errorString();
            co_return std::nullopt;
        }
        fetch->body.append(reply->readAll());
        if (fetch->body.size() > kMaxBodyBytes) {
            qCDebug(lcFeed) << "feed not read: too long";
            co_return std::nullopt;
        }
        break;
    }

    // Stateless, so a sequence cut off at the end is an error too, not a pending remainder.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(fetch->body);
    if (decoder.hasError()) {
        qCDebug(lcFeed) << "feed not read: not UTF-8";
        co_return std::nullopt;
    }
    co_return text;
}

QCoro::Task<BroadcastService::Inbox> BroadcastService::poll()
{
    if (s_pollRunning)
        co_return Inbox();
    s_pollRunning = true;
    const auto done = qScopeGuard([] { s_pollRunning = false; });

    auto fetched = _get();
    const std::optional<QString> body = co_await fetched;
    if (!body)
        co_return Inbox();
    const core::FeedReadResult feed = core::readFeed(body->toUtf8());
    if (!feed.ok) {
        qCDebug(lcFeed) << "feed not read:" << feed.error;
        co_return Inbox();
    }

    // From here to the writes nothing waits, so the inbox read below is the one written.
    const QSet<QString> seen = PrefsService::getBroadcastSeen();
    Inbox inbox = storedInbox();
    QSet<QString> known;
    for (const Announcement &a : inbox)
        known.insert(a.id);

    Inbox taken;
    for (const Announcement &candidate : feed.announcements) {
        // The rest stay unseen and come in with the next polls.
        if (taken.size() >= core::kMaxNewAnnouncementsPerPoll)
            break;
        if (!core::isUsableAnnouncementId(candidate.id) || seen.contains(candidate.id) ||
            known.contains(candidate.id))
            continue;
        if (!_eligible(candidate) || !candidate.hasContent() ||
            !core::withinStorageLimits(candidate))
            continue;
        Announcement a = candidate;
        a.ts = QDateTime::currentMSecsSinceEpoch();
        a.read = false;
        known.insert(a.id);
        taken.append(std::move(a));
    }
    if (taken.isEmpty())
        co_return taken;

    QList<QFuture<void>> seenWrites;
    for (const Announcement &a : taken)
        seenWrites.append(PrefsService::addBroadcastSeen(a.id));
    for (const Announcement &a : taken)
        inbox.prepend(a);
    QCoro::Task<> save = _saveInbox(std::move(inbox));

    for (const QFuture<void> &write : seenWrites) {
        auto seenWritten = written(write);
        co_await seenWritten;
    }
    co_await save;
    co_return taken;
}

QCoro::Task<BroadcastService::Inbox> BroadcastService::getInbox()
{
    co_return storedInbox();
}

QCoro::Task<BroadcastService::Inbox> BroadcastService::markAllRead()
{
    Inbox inbox = storedInbox();
    for (Announcement &a : inbox)
        a.read = true;
    auto saved = _saveInbox(std::move(inbox));
    co_await saved;
    co_return storedInbox();
}

QCoro::Task<BroadcastService::Inbox> BroadcastService::remove(QString id)
{
    Inbox inbox = storedInbox();
    inbox.removeIf([&id](const Announcement &a) { return a.id == id; });
    auto saved = _saveInbox(std::move(inbox));
    co_await saved;
    co_return storedInbox();
}

QCoro::Task<> BroadcastService::clearAll()
{
    auto saved = _saveInbox(Inbox());
    co_await saved;
}

QCoro::Task<> BroadcastService::_saveInbox(Inbox inbox)
{
    QSet<QString> ids;
    inbox.removeIf([&ids](const Announcement &a) {
        // Entries over the limits can only come from a file written before they existed.
        if (ids.contains(a.id) || !core::withinStorageLimits(a))
            return true;
        ids.insert(a.id);
        return false;
    });
    auto done = written(PrefsService::storeBroadcastInbox(inbox));
    co_await done;
}
