/*
 * Measures text in UTF-8 bytes without encoding it, checks an announcement's id, texts, icon and
 * buttons against the storage limits, and fills the live queue up to its fixed size.
 */
#include "core/announcement_limits.h"

namespace core {

namespace {

bool fits(const std::optional<QString> &text, qsizetype limit)
{
    return !text || utf8Size(*text) <= limit;
}

} // namespace

qsizetype utf8Size(QStringView text)
{
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            size += 1;
        } else if (c < 0x800) {
            size += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                   text.at(i + 1).isLowSurrogate()) {
            // A surrogate pair is one character of four bytes, so its second half is skipped;
            // counted apart, the halves would add up to six.
            size += 4;
            ++i;
        } else {
            size += 3;
        }
    }
    return size;
}

bool withinStorageLimits(const Announcement &a)
{
    if (utf8Size(a.id) > kMaxAnnouncementIdBytes || !fits(a.title, kMaxAnnouncementTitleBytes) ||
        !fits(a.body, kMaxAnnouncementBodyBytes) ||
        !fits(a.accent, kMaxAnnouncementShortTextBytes) ||
        a.buttons.size() > kMaxAnnouncementButtons)
        return false;
    if (a.icon) {
        // The prefix is tested on trimmed text, as announcementPicture does, so both agree on what
        // is embedded. The size below still includes the surrounding spaces.
        const bool embedded = QStringView(*a.icon).trimmed().startsWith(u"data:");
        if (!fits(a.icon,
                  embedded ? kMaxAnnouncementDataIconBytes : kMaxAnnouncementShortTextBytes))
            return false;
    }
    for (const AnnouncementButton &b : a.buttons) {
        if (utf8Size(b.label) > kMaxAnnouncementShortTextBytes ||
            utf8Size(b.url) > kMaxAnnouncementShortTextBytes)
            return false;
    }
    return true;
}

void queueLiveCards(QList<Announcement> &queue, const QList<Announcement> &fresh)
{
    for (const Announcement &a : fresh) {
        if (queue.size() >= kMaxLiveQueue)
            return;
        queue.append(a);
    }
}

} // namespace core
