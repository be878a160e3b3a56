// The stored inbox text as the preferences file holds it: an array of records read leniently.
// Whatever is read must be written back and read again as the same inbox.
#include "core/announcement.h"
#include "fuzz_check.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

namespace {

QList<core::Announcement> readInbox(const QByteArray &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isArray())
        return {};
    QList<core::Announcement> inbox;
    const QJsonArray array = document.array();
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            return {};
        inbox.append(core::Announcement::fromStore(element.toObject()));
    }
    return inbox;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<core::Announcement> inbox = readInbox(bytes);
    if (inbox.isEmpty())
        return 0;
    const QByteArray written = core::inboxToJson(inbox);
    check(readInbox(written) == inbox, "stored text round trip");
    for (const core::Announcement &a : inbox)
        check(core::Announcement::fromStore(a.toStore()) == a, "stored object round trip");
    return 0;
}
