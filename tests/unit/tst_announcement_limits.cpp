/*
 * Checks the size rules for announcements: how UTF-8 bytes are counted, which field sizes may be
 * stored and how many cards may wait in the live queue. The limit rows carry a function instead of
 * a value, so one test can build an announcement exactly at a limit and another just past it. The
 * texts for those rows are measured with core::utf8Size(), which has its own table here; if that
 * table fails, the limit results mean little.
 */
#include "core/announcement_limits.h"

#include <QTest>

#include <functional>

using core::Announcement;
using namespace Qt::StringLiterals;

namespace {

// Changes one field of an announcement to the given size.
using Change = std::function<void(Announcement &, qsizetype)>;

// A text of exactly `bytes` UTF-8 bytes made of the given character.
QString ofBytes(qsizetype bytes, const QString &unit = u"x"_s)
{
    // The division rounds down, so bytes must be a multiple of the unit's size for the result to
    // be exact: 7 bytes of a two-byte letter would give 3 letters, 6 bytes. The unit must not be
    // empty, as its size is the divisor.
    const qsizetype unitBytes = core::utf8Size(unit);
    return unit.repeated(bytes / unitBytes);
}

// Every case starts from a fresh small announcement, so the field a row changes is the only one
// that can exceed its limit.
Announcement fitting()
{
    Announcement a;
    a.id = u"id"_s;
    a.title = u"Title"_s;
    return a;
}

} // namespace

// Data columns pass their values through Qt's meta-type system, and this declares the function
// type to it. The macro specialises a Qt template, so it has to stay outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Change)

class AnnouncementLimitsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void utf8Size_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("bytes");
        QTest::newRow("empty") << QString() << qsizetype(0);
        QTest::newRow("ascii") << u"abc"_s << qsizetype(3);
        QTest::newRow("two-byte") << u"\u00e9\u0645"_s << qsizetype(4);
        QTest::newRow("three-byte") << u"\u20ac"_s << qsizetype(3);
        QTest::newRow("pair") << u"\U0001F600"_s << qsizetype(4);
        // A surrogate without its partner counts as three bytes, while a proper pair counts as
        // four for both halves together. In the next row the stray half takes 3 and the letter 1,
        // which makes 4.
        QTest::newRow("lone high surrogate") << QString(QChar(0xD800)) << qsizetype(3);
        QTest::newRow("lone low surrogate then ascii")
            << (QString(QChar(0xDC00)) + u"a"_s) << qsizetype(4);
    }
    void utf8Size()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, bytes);
        QCOMPARE(core::utf8Size(text), bytes);
        // The comparison with Qt's own encoder covers well-formed text only. The two code units
        // tested for are exactly the stray halves used in the table; the emoji row is made of
        // other surrogates and is still compared.
        if (!text.contains(QChar(0xD800)) && !text.contains(QChar(0xDC00)))
            QCOMPARE(core::utf8Size(text), text.toUtf8().size());
    }

    // Each limit: the announcement at it is kept, one byte (or one button) over it is not.
    void limits_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<qsizetype>("limit");
        QTest::newRow("id") << Change([](Announcement &a, qsizetype n) { a.id = ofBytes(n); })
                            << core::kMaxAnnouncementIdBytes;
        // Shows that the limit counts bytes and not characters. An odd size is filled up with one
        // ASCII letter: n = 7 gives three two-byte letters and one x.
        QTest::newRow("id in two-byte letters") << Change([](Announcement &a, qsizetype n) {
            a.id = ofBytes(n - n % 2, u"\u00e9"_s) + u"x"_s.repeated(n % 2);
        }) << core::kMaxAnnouncementIdBytes;
        QTest::newRow("title") << Change([](Announcement &a, qsizetype n) { a.title = ofBytes(n); })
                               << core::kMaxAnnouncementTitleBytes;
        QTest::newRow("body") << Change([](Announcement &a, qsizetype n) { a.body = ofBytes(n); })
                              << core::kMaxAnnouncementBodyBytes;
        QTest::newRow("accent") << Change([](Announcement &a, qsizetype n) {
            a.accent = ofBytes(n);
        }) << core::kMaxAnnouncementShortTextBytes;
        // The address prefix is 14 bytes long, so the whole text comes to n bytes.
        QTest::newRow("web picture") << Change([](Announcement &a, qsizetype n) {
            a.icon = u"https://e.com/"_s + ofBytes(n - 14);
        }) << core::kMaxAnnouncementShortTextBytes;
        // The prefix is 23 bytes including its leading space. The space counts towards the size,
        // yet the text must still get the limit for embedded pictures.
        QTest::newRow("embedded picture") << Change([](Announcement &a, qsizetype n) {
            a.icon = u" data:image/png;base64,"_s + ofBytes(n - 23, u"A"_s);
        }) << core::kMaxAnnouncementDataIconBytes;
        // The long label sits on the second button, so a check that looked at the first button
        // alone would fail here.
        QTest::newRow("button label") << Change([](Announcement &a, qsizetype n) {
            a.buttons = {{u"Go"_s, u"https://e.com"_s}, {ofBytes(n), u"https://e.com"_s}};
        }) << core::kMaxAnnouncementShortTextBytes;
        QTest::newRow("button address") << Change([](Announcement &a, qsizetype n) {
            a.buttons = {{u"Go"_s, u"https://e.com/"_s + ofBytes(n - 14)}};
        }) << core::kMaxAnnouncementShortTextBytes;
        QTest::newRow("buttons") << Change([](Announcement &a, qsizetype n) {
            a.buttons = QList<core::AnnouncementButton>(n, {u"Go"_s, u"https://e.com"_s});
        }) << core::kMaxAnnouncementButtons;
    }
    void limits()
    {
        QFETCH(Change, change);
        QFETCH(qsizetype, limit);
        // Two separate announcements are used, so nothing set for the first can affect the second.
        Announcement at = fitting();
        change(at, limit);
        QVERIFY(core::withinStorageLimits(at));
        Announcement over = fitting();
        change(over, limit + 1);
        QVERIFY(!core::withinStorageLimits(over));
    }

    // Ties two constants together: Base64 turns every 3 bytes into 4 characters, so the icon text
    // limit must leave room for the encoded form of the largest picture plus its prefix. Raising
    // kMaxPictureBytes alone can break this.
    void embeddedPictureOfTheLargestSizeFits()
    {
        Announcement a = fitting();
        const QByteArray picture(core::kMaxPictureBytes, '\x7f');
        a.icon = u"data:image/png;base64,"_s + QString::fromLatin1(picture.toBase64());
        QVERIFY(core::withinStorageLimits(a));
        // The same size as a web address is far over.
        a.icon = u"https://e.com/"_s + QString::fromLatin1(picture.toBase64());
        QVERIFY(!core::withinStorageLimits(a));
    }

    void liveQueueIsBounded()
    {
        auto named = [](const QString &prefix, int count) {
            QList<Announcement> list;
            for (int i = 0; i < count; ++i) {
                Announcement a;
                a.id = prefix + QString::number(i);
                list.append(a);
            }
            return list;
        };
        auto ids = [](const QList<Announcement> &list) {
            QStringList out;
            for (const Announcement &a : list)
                out.append(a.id);
            return out;
        };

        QList<Announcement> queue;
        core::queueLiveCards(queue, named(u"a"_s, 3));
        QCOMPARE(ids(queue), (QStringList{u"a0"_s, u"a1"_s, u"a2"_s}));

        // What is waiting keeps its place; the newest beyond the bound stay in the inbox only.
        core::queueLiveCards(queue, named(u"b"_s, core::kMaxLiveQueue));
        // The three waiting cards take the first places, leaving room for b0 to b16: 3 + 17 = 20.
        // The literal ids below therefore have to change along with kMaxLiveQueue.
        QCOMPARE(queue.size(), core::kMaxLiveQueue);
        QCOMPARE(ids(queue).first(4), (QStringList{u"a0"_s, u"a1"_s, u"a2"_s, u"b0"_s}));
        QCOMPARE(queue.constLast().id, u"b16"_s);
        // The queue is full, so all five new cards are dropped and the last id stays the same.
        core::queueLiveCards(queue, named(u"c"_s, 5));
        QCOMPARE(queue.size(), core::kMaxLiveQueue);
        QCOMPARE(queue.constLast().id, u"b16"_s);

        // Once cards have been shown there is room again.
        queue.remove(0, 2);
        // Two places were freed, so only the first two of the five new cards get in.
        core::queueLiveCards(queue, named(u"d"_s, 5));
        QCOMPARE(ids(queue).last(2), (QStringList{u"d0"_s, u"d1"_s}));
    }
};

QTEST_GUILESS_MAIN(AnnouncementLimitsTest)
#include "tst_announcement_limits.moc"
