// The announcement feed as the server sends it: any bytes must read as a result or an error,
// and every announcement read must survive the stored form unchanged.
#include "core/announcement.h"
#include "fuzz_check.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const core::FeedReadResult result = core::readFeed(bytes);
    check(result.ok == result.error.isEmpty(), "an error exactly when not read");
    check(result.ok || result.announcements.isEmpty(), "nothing half-read");

    for (const core::Announcement &a : result.announcements) {
        core::Announcement kept = a;
        kept.platforms.clear();
        kept.minVersion.reset();
        kept.maxVersion.reset();
        kept.startAt.reset();
        kept.endAt.reset();
        const QJsonDocument stored = QJsonDocument::fromJson(a.toStoreJson());
        check(stored.isObject(), "stored text is an object");
        check(core::Announcement::fromStore(stored.object()) == kept, "stored text round trip");
        check(core::Announcement::fromStore(a.toStore()) == kept, "stored object round trip");
        (void)core::announcementEligible(a, core::announcementPlatform(), QStringLiteral("1.3.8"),
                                         QDateTime::currentDateTimeUtc());
        (void)a.hasContent();
    }
    return 0;
}
