#pragma once

#include "core/announcement.h"
#include "core/announcement_picture.h"

#include <QList>
#include <QStringView>
#include <QtGlobal>

namespace core {

// What one announcement may bring into the stored inbox and the seen list, in UTF-8 bytes. All
// are far beyond what a card shows; together with the counts below they bound the preferences
// file however long a hostile feed is polled. An announcement over any of them is not taken in
// at all (and not marked seen): shortening it would store something the feed never said, and a
// shortened id could name another announcement.
inline constexpr qsizetype kMaxAnnouncementIdBytes = 256;
inline constexpr qsizetype kMaxAnnouncementTitleBytes = 1024;
inline constexpr qsizetype kMaxAnnouncementBodyBytes = 16 * 1024;
// Each button's label and address, the accent colour, and a picture's web address.
inline constexpr qsizetype kMaxAnnouncementShortTextBytes = 2 * 1024;
inline constexpr qsizetype kMaxAnnouncementButtons = 8;
// An embedded ("data:") picture: up to kMaxPictureBytes in Base64, after a header of up to
// kMaxAnnouncementShortTextBytes.
inline constexpr qsizetype kMaxAnnouncementDataIconBytes =
    kMaxAnnouncementShortTextBytes + (kMaxPictureBytes + 2) / 3 * 4;

// New announcements one poll takes in, in feed order; the others wait for the next polls.
inline constexpr qsizetype kMaxNewAnnouncementsPerPoll = 20;
// Announcements waiting for the live card; later ones are only in the inbox.
inline constexpr qsizetype kMaxLiveQueue = 20;

// The size of the text in UTF-8 (a lone surrogate counts as the three bytes of its stand-in).
qsizetype utf8Size(QStringView text);

// Whether every field of the announcement is within the limits above.
bool withinStorageLimits(const Announcement &a);

// Appends fresh announcements to the live queue, in order, while it holds fewer than
// kMaxLiveQueue.
void queueLiveCards(QList<Announcement> &queue, const QList<Announcement> &fresh);

} // namespace core
