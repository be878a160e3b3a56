/*
 * Checks how announcements are read from feed JSON, matched against a platform, version and
 * moment, and written to and read back from the stored inbox. Most tests turn a JSON literal into
 * a record with remote() and then compare its members or pass it on to the content, eligibility or
 * storage calls. Whole feeds go through readFeed instead, where a failure is a result to compare
 * and not a broken fixture. The tests share no records, but the date expectations depend on the
 * time zone that initTestCase sets first.
 */
#include "core/announcement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using core::Announcement;
using core::AnnouncementButton;
using namespace core::announcement_readers;

namespace {

const QString kVersion = QStringLiteral("1.3.8");
// A fixed clock in UTC. The eligibility rows place their start and end times exactly on it or one
// second to either side. Being UTC, it does not depend on the zone set later in initTestCase.
const QDateTime kNow = QDateTime(QDate(2030, 6, 1), QTime(12, 0), Qt::UTC);

// Stops the whole program on a bad fixture. The QVERIFY macros cannot be used here, because they
// return without a value and this function has to return an object.
QJsonObject object(const char *json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json), &error);
    // A valid document may still have an array at its root. For that, doc.object() would give an
    // empty object, and the test would go on with a record of defaults.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        qFatal("bad fixture: %s", json);
    return doc.object();
}

// Expects JSON that fromRemote accepts. An id is not required for that: the eligibility rows pass
// objects without one. Input meant to be refused must go through readFeed, since a rejection here
// ends the program.
Announcement remote(const char *json)
{
    const std::optional<Announcement> a = Announcement::fromRemote(object(json));
    if (!a)
        qFatal("fixture rejected: %s", json);
    return *a;
}

QStringList ids(const QList<Announcement> &list)
{
    QStringList out;
    for (const Announcement &a : list)
        out.append(a.id);
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, with initTestCase before the others. A slot whose name
// ends in _data fills the table for the slot it is named after, which then runs once per row.
class AnnouncementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void feedRoots_data();
    void feedRoots();
    void wronglyTypedMemberAbortsTheWholeFeed_data();
    void wronglyTypedMemberAbortsTheWholeFeed();
    void unreadableOptionalMembersFallBack();
    void membersAndDefaults();
    void idTextForm_data();
    void idTextForm();
    void readInt_data();
    void readInt();
    void readDate_data();
    void readDate();
    void hasContent_data();
    void hasContent();
    void eligibility_data();
    void eligibility();
    void futureStartIsTakenOnceItHasBegun();
    void platformOfThisBuild();
    void storedFormKeepsMemberOrder();
    void storedFormRoundTrips();
    void storedFormKeepsUnpairedSurrogates();
    void storedDefaults();
};

// In the POSIX form of TZ the sign counts westwards, so -5:30 lies ahead of UTC: 10:00 local time
// is 04:30 UTC. The expected values in readDate_data are worked out from this offset.
void AnnouncementTest::initTestCase()
{
    // A fixed zone half an hour off the hour, so "no zone means local time" is visible.
    qputenv("TZ", "IST-5:30");
}

// An empty list comes in two kinds. With ok true the feed was understood and held nothing, as when
// announcements is absent or null; with ok false it could not be read.
void AnnouncementTest::feedRoots_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("bare array") << QByteArray(R"([{"id":"a","title":"A"}])") << true
                                << QStringList{QStringLiteral("a")};
    QTest::newRow("wrapped") << QByteArray(R"({"announcements":[{"id":"a","title":"A"}]})") << true
                             << QStringList{QStringLiteral("a")};
    QTest::newRow("object without announcements")
        << QByteArray(R"({"items":[{"id":"a","title":"A"}]})") << true << QStringList{};
    QTest::newRow("announcements null")
        << QByteArray(R"({"announcements":null})") << true << QStringList{};
    // Elements of the wrong type are passed over and the rest is kept. This is milder than a
    // wrongly typed member inside an object, which fails the whole feed in the next test.
    QTest::newRow("elements that are not objects are skipped")
        << QByteArray(R"([1,"x",null,[],{"id":"b","body":"B"}])") << true
        << QStringList{QStringLiteral("b")};
    QTest::newRow("announcements not an array")
        << QByteArray(R"({"announcements":{"id":"a"}})") << false << QStringList{};
    QTest::newRow("root a number") << QByteArray("5") << false << QStringList{};
    QTest::newRow("not JSON") << QByteArray(R"([{"id":"a",)") << false << QStringList{};
    QTest::newRow("empty body") << QByteArray() << false << QStringList{};
}

void AnnouncementTest::feedRoots()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QStringList, ids);
    const core::FeedReadResult result = core::readFeed(json);
    QCOMPARE(result.ok, ok);
    // The fetched variable ids hides the helper of the same name, hence the leading colons.
    QCOMPARE(::ids(result.announcements), ids);
    // The error text must be empty exactly when the read succeeded, so one comparison covers both
    // directions.
    QCOMPARE(result.error.isEmpty(), ok);
}

// Rows hold the text of one member, which the test splices into an otherwise good object.
void AnnouncementTest::wronglyTypedMemberAbortsTheWholeFeed_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::newRow("numeric title") << QByteArray(R"("title":5)");
    QTest::newRow("boolean body") << QByteArray(R"("body":true)");
    QTest::newRow("numeric icon") << QByteArray(R"("icon":1)");
    QTest::newRow("numeric image, no icon") << QByteArray(R"("image":1)");
    QTest::newRow("array accent") << QByteArray(R"("accent":[])");
    QTest::newRow("string dismissible") << QByteArray(R"("dismissible":"no")");
    QTest::newRow("object platforms") << QByteArray(R"("platforms":{"a":1})");
    QTest::newRow("numeric minVersion") << QByteArray(R"("minVersion":1.4)");
    QTest::newRow("numeric max_version") << QByteArray(R"("max_version":2)");
}

void AnnouncementTest::wronglyTypedMemberAbortsTheWholeFeed()
{
    QFETCH(QByteArray, member);
    // The good announcement comes first, so an empty result shows that records already read are
    // dropped too. In the title and similar rows the spliced member comes last: the numeric title
    // follows "title":"x" in the same object, and the row relies on the later value winning.
    const QByteArray feed =
        R"([{"id":"good","title":"fine"},{"id":"bad","title":"x",)" + member + "}]";
    const core::FeedReadResult result = core::readFeed(feed);
    QVERIFY(!result.ok);
    QVERIFY(result.announcements.isEmpty());
    QVERIFY(!result.error.isEmpty());
}

// The counterpart of the test above: these members may have the wrong type without failing the
// feed. Buttons become an empty list, the two durations take their defaults, and the dates stay
// unset, whether the value is a number or text that is no date.
void AnnouncementTest::unreadableOptionalMembersFallBack()
{
    const Announcement a =
        remote(R"({"id":"x","title":"t","buttons":"nope",)"
               R"("showSeconds":{"a":1},"gapSeconds":[3],"startAt":5,"endAt":"someday"})");
    QVERIFY(a.buttons.isEmpty());
    QCOMPARE(a.secs, 10);
    QCOMPARE(a.gap, 2);
    QVERIFY(!a.startAt);
    QVERIFY(!a.endAt);
}

void AnnouncementTest::membersAndDefaults()
{
    const Announcement d = remote(R"({"id":"d"})");
    QCOMPARE(d.title, std::nullopt);
    QCOMPARE(d.body, std::nullopt);
    QCOMPARE(d.icon, std::nullopt);
    QCOMPARE(d.accent, std::nullopt);
    QVERIFY(d.buttons.isEmpty());
    QCOMPARE(d.secs, 10);
    QCOMPARE(d.gap, 2);
    QCOMPARE(d.dismissible, true);
    QVERIFY(d.platforms.isEmpty());
    QCOMPARE(d.ts, 0);
    QCOMPARE(d.read, false);

    // Mixes camel case and snake case keys, so both spellings are shown to be read.
    const Announcement a = remote(
        R"({"id":"a","title":"T","body":"B","icon":null,)"
        R"("image":"data:image/png;base64,AA==","accent":"#e94560","button":{"label":" Go ",)"
        R"("url":" https://example.com/x "},"show_seconds":"15","gap_seconds":4.9,)"
        R"("dismissible":false,"platforms":["windows",7,null],"min_version":"1.0",)"
        R"("maxVersion":"2.0","start_at":"2030-01-02T10:00:00Z","endAt":"2030-02-01"})");
    QCOMPARE(a.title, QStringLiteral("T"));
    QCOMPARE(a.body, QStringLiteral("B"));
    // A null icon counts as absent, so image supplies the value.
    QCOMPARE(a.icon, QStringLiteral("data:image/png;base64,AA=="));
    QCOMPARE(a.accent, QStringLiteral("#e94560"));
    // A single object under "button" becomes a list of one, with the white space around its label
    // and address trimmed.
    QCOMPARE(a.buttons, (QList<AnnouncementButton>{
                            {QStringLiteral("Go"), QStringLiteral("https://example.com/x")}}));
    QCOMPARE(a.secs, 15);
    // 4.9 is cut to 4, not rounded to 5.
    QCOMPARE(a.gap, 4);
    QCOMPARE(a.dismissible, false);
    // Elements that are not strings are turned into text and not skipped, so null becomes the word
    // "null".
    QCOMPARE(a.platforms,
             (QStringList{QStringLiteral("windows"), QStringLiteral("7"), QStringLiteral("null")}));
    QCOMPARE(a.minVersion, QStringLiteral("1.0"));
    QCOMPARE(a.maxVersion, QStringLiteral("2.0"));
    QCOMPARE(a.startAt, QDateTime(QDate(2030, 1, 2), QTime(10, 0), Qt::UTC));
    // A date without a time means local midnight. In the zone of this test that is 18:30 UTC on 31
    // January.
    QCOMPARE(a.endAt, QDateTime(QDate(2030, 2, 1), QTime(0, 0), Qt::LocalTime).toUTC());

    // The first key wins when both are present and non-null.
    const Announcement both =
        remote(R"({"id":"b","icon":"first","image":"second","showSeconds":3,"show_seconds":9})");
    QCOMPARE(both.icon, QStringLiteral("first"));
    QCOMPARE(both.secs, 3);
}

void AnnouncementTest::idTextForm_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("usable");
    QTest::newRow("string") << QByteArray(R"({"id":"abc"})") << QStringLiteral("abc") << true;
    QTest::newRow("number") << QByteArray(R"({"id":7})") << QStringLiteral("7") << true;
    QTest::newRow("fraction") << QByteArray(R"({"id":7.5})") << QStringLiteral("7.5") << true;
    // The digits must survive in full: an exponent form or a rounded number would give a different
    // id.
    QTest::newRow("large number") << QByteArray(R"({"id":12345678901234})")
                                  << QStringLiteral("12345678901234") << true;
    QTest::newRow("boolean") << QByteArray(R"({"id":true})") << QStringLiteral("true") << true;
    // A missing id and a null one both become the text "null". The record is still built, and it
    // is isUsableAnnouncementId that turns it down.
    QTest::newRow("missing") << QByteArray("{}") << QStringLiteral("null") << false;
    QTest::newRow("null") << QByteArray(R"({"id":null})") << QStringLiteral("null") << false;
    QTest::newRow("empty") << QByteArray(R"({"id":""})") << QString() << false;
}

void AnnouncementTest::idTextForm()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(bool, usable);
    const Announcement a = remote(json.constData());
    QCOMPARE(a.id, id);
    QCOMPARE(core::isUsableAnnouncementId(a.id), usable);
}

// The expected 99 is the fallback that the test passes in, a number that no readable row yields.
void AnnouncementTest::readInt_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("result");
    QTest::newRow("integer") << QJsonValue(12) << 12;
    QTest::newRow("truncated") << QJsonValue(12.9) << 12;
    QTest::newRow("negative truncated towards zero") << QJsonValue(-1.5) << -1;
    QTest::newRow("decimal text") << QJsonValue(QStringLiteral("42")) << 42;
    QTest::newRow("signed text") << QJsonValue(QStringLiteral("-3")) << -3;
    // Text has to be a whole number, though a JSON number with a fraction is truncated.
    QTest::newRow("fraction text") << QJsonValue(QStringLiteral("4.5")) << 99;
    QTest::newRow("words") << QJsonValue(QStringLiteral("ten")) << 99;
    QTest::newRow("empty text") << QJsonValue(QString()) << 99;
    QTest::newRow("bool") << QJsonValue(true) << 99;
    QTest::newRow("null") << QJsonValue() << 99;
    // 1e30 does not fit an int, and converting it directly would be undefined behaviour, so the
    // limit is expected.
    QTest::newRow("huge is limited") << QJsonValue(1e30) << std::numeric_limits<int>::max();
}

void AnnouncementTest::readInt()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, result);
    // Qualified in full because inside the class the plain name finds the test slot, not the
    // reader.
    QCOMPARE(core::announcement_readers::readInt(value, 99), result);
}

void AnnouncementTest::readDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("utc");
    const auto utc = [](int h, int m) {
        return QDateTime(QDate(2030, 1, 2), QTime(h, m), Qt::UTC);
    };
    QTest::newRow("zulu") << QStringLiteral("2030-01-02T10:00:00Z") << utc(10, 0);
    // 12:00 at two hours ahead of UTC is 10:00 UTC.
    QTest::newRow("offset") << QStringLiteral("2030-01-02T12:00:00+02:00") << utc(10, 0);
    QTest::newRow("fraction") << QStringLiteral("2030-01-02T10:00:00.250Z")
                              << utc(10, 0).addMSecs(250);
    // TZ is five and a half hours east of UTC for this test.
    QTest::newRow("no zone is local") << QStringLiteral("2030-01-02T10:00:00") << utc(4, 30);
    QTest::newRow("space separator") << QStringLiteral("2030-01-02 10:00:00") << utc(4, 30);
    // Midnight on 2 January less five and a half hours is 18:30 UTC the day before, so the helper,
    // fixed to 2 January, cannot build it.
    QTest::newRow("date only is local midnight")
        << QStringLiteral("2030-01-02") << QDateTime(QDate(2030, 1, 1), QTime(18, 30), Qt::UTC);
    QTest::newRow("garbage") << QStringLiteral("next tuesday") << QDateTime();
    // The date must be refused, not carried over into March.
    QTest::newRow("impossible date") << QStringLiteral("2030-02-30") << QDateTime();
    QTest::newRow("empty") << QString() << QDateTime();
}

void AnnouncementTest::readDate()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, utc);
    const std::optional<QDateTime> d = core::announcement_readers::readDate(text);
    // An invalid date in the table marks a row where the reader must return nothing.
    if (!utc.isValid()) {
        QVERIFY(!d);
        return;
    }
    QVERIFY(d);
    // Checked separately because QDateTime compares moments: an equal time kept in another zone
    // would pass the next line.
    QCOMPARE(d->timeSpec(), Qt::UTC);
    QCOMPARE(*d, utc);
}

void AnnouncementTest::hasContent_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("content");
    QTest::newRow("only an icon") << QByteArray(R"({"id":"i","icon":"https://x/y.png"})") << true;
    QTest::newRow("only white space")
        << QByteArray(R"({"id":"w","title":"  \t","body":"\n ","icon":" "})") << false;
    // A label without an address is enough for a button to count.
    QTest::newRow("only a button")
        << QByteArray(R"({"id":"b","buttons":[{"label":"Go"}]})") << true;
    // A blank button, an empty object and a number leave no button behind, so the record has
    // nothing to show.
    QTest::newRow("blank buttons are dropped")
        << QByteArray(R"({"id":"b","buttons":[{"label":" ","url":""},{},5]})") << false;
    QTest::newRow("title") << QByteArray(R"({"id":"t","title":"Hi"})") << true;
    QTest::newRow("nothing") << QByteArray(R"({"id":"n"})") << false;
}

void AnnouncementTest::hasContent()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, content);
    QCOMPARE(remote(json.constData()).hasContent(), content);
}

void AnnouncementTest::eligibility_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("eligible");
    const QString win = QStringLiteral("windows");
    const QString lnx = QStringLiteral("linux");
    QTest::newRow("no platforms") << QByteArray("{}") << win << true;
    QTest::newRow("empty platforms") << QByteArray(R"({"platforms":[]})") << lnx << true;
    QTest::newRow("android only") << QByteArray(R"({"platforms":["android"]})") << win << false;
    QTest::newRow("windows on windows")
        << QByteArray(R"({"platforms":["android","windows"]})") << win << true;
    QTest::newRow("windows on linux") << QByteArray(R"({"platforms":["windows"]})") << lnx << false;
    QTest::newRow("linux on linux") << QByteArray(R"({"platforms":["linux"]})") << lnx << true;
    QTest::newRow("capital W does not match")
        << QByteArray(R"({"platforms":["Windows"]})") << win << false;
    // Both limits are inclusive.
    QTest::newRow("min and max 1.3.8")
        << QByteArray(R"({"minVersion":"1.3.8","maxVersion":"1.3.8"})") << win << true;
    QTest::newRow("min 1.4") << QByteArray(R"({"minVersion":"1.4"})") << win << false;
    QTest::newRow("max 1.3.7") << QByteArray(R"({"maxVersion":"1.3.7"})") << win << false;
    // Missing parts count as zero, so 1.3 is 1.3.0 and lies below 1.3.8.
    QTest::newRow("max 1.3 means 1.3.0") << QByteArray(R"({"maxVersion":"1.3"})") << win << false;
    QTest::newRow("min 1") << QByteArray(R"({"minVersion":"1"})") << win << true;
    // With both limits set to the same text, only an equal version passes, so the prefix must not
    // change the comparison.
    QTest::newRow("beta-1.3.8 equals 1.3.8")
        << QByteArray(R"({"minVersion":"beta-1.3.8","maxVersion":"beta-1.3.8"})") << win << true;
    // Parts are compared as numbers: 10 is more than 3, while a plain text comparison would put
    // 1.10 before 1.3.8.
    QTest::newRow("max 1.10 is newer than 1.3.8")
        << QByteArray(R"({"maxVersion":"1.10"})") << win << true;
    QTest::newRow("min 1.3.8.1") << QByteArray(R"({"minVersion":"1.3.8.1"})") << win << false;
    QTest::newRow("unreadable min counts as 0")
        << QByteArray(R"({"minVersion":"latest"})") << win << true;
    QTest::newRow("start in the future")
        << QByteArray(R"({"startAt":"2030-06-01T12:00:01Z"})") << win << false;
    QTest::newRow("start exactly now")
        << QByteArray(R"({"startAt":"2030-06-01T12:00:00Z"})") << win << true;
    QTest::newRow("ended") << QByteArray(R"({"endAt":"2030-06-01T11:59:59Z"})") << win << false;
    QTest::newRow("ends exactly now")
        << QByteArray(R"({"endAt":"2030-06-01T12:00:00Z"})") << win << true;
}

// The platform is passed in, so rows for both systems run on whichever build is being tested.
void AnnouncementTest::eligibility()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, platform);
    QFETCH(bool, eligible);
    const Announcement a = remote(json.constData());
    QCOMPARE(core::announcementEligible(a, platform, kVersion, kNow), eligible);
}

void AnnouncementTest::futureStartIsTakenOnceItHasBegun()
{
    // 13:00 at one hour ahead of UTC is exactly kNow. The record is read while its start may still
    // lie ahead, and the same record must become eligible later without being read again.
    const Announcement a = remote(R"({"id":"s","startAt":"2030-06-01T13:00:00+01:00"})");
    QVERIFY(!core::announcementEligible(a, QStringLiteral("linux"), kVersion, kNow.addSecs(-1)));
    QVERIFY(core::announcementEligible(a, QStringLiteral("linux"), kVersion, kNow));
}

void AnnouncementTest::platformOfThisBuild()
{
#ifdef Q_OS_WIN
    QCOMPARE(core::announcementPlatform(), QStringLiteral("windows"));
#else
    // Builds for systems other than Windows are expected to report linux.
    QCOMPARE(core::announcementPlatform(), QStringLiteral("linux"));
#endif
}

void AnnouncementTest::storedFormKeepsMemberOrder()
{
    // The durations 1000 and -4 must reach the store as they are, without being limited. The
    // platforms and the minimum version are set so that their absence from the stored text is
    // visible.
    Announcement a =
        remote(R"({"id":7,"title":"Say \"hi\"\n","icon":"x",)"
               R"("buttons":[{"label":"L","url":"u"}],"showSeconds":1000,"gapSeconds":-4,)"
               R"("dismissible":false,"platforms":["windows"],"minVersion":"1"})");
    // Too large for 32 bits, so a narrower type on the way to the text would show.
    a.ts = 1700000000123;
    a.read = true;
    const QByteArray json = a.toStoreJson();
    // Compared as bytes because QJsonObject sorts its keys: the object comparison below cannot
    // notice a changed order.
    QCOMPARE(json, QByteArray(R"({"id":"7","title":"Say \"hi\"\n","body":null,"icon":"x",)"
                              R"("accent":null,"buttons":[{"label":"L","url":"u"}],)"
                              R"("secs":1000,"gap":-4,"dismiss":false,"ts":1700000000123,)"
                              R"("read":true})"));
    // The ordered text and the object form hold the same record.
    QCOMPARE(QJsonDocument::fromJson(json).object(), a.toStore());
}

void AnnouncementTest::storedFormRoundTrips()
{
    Announcement a =
        remote(R"({"id":"r","title":"Ünïcode ✓","body":"tab\there \u0001",)"
               R"("accent":"00c9a7","buttons":[{"label":"A","url":"https://a"},{"label":"B"}],)"
               R"("showSeconds":30,"gapSeconds":0,"platforms":["linux"],"maxVersion":"9",)"
               R"("startAt":"2020-01-01T00:00:00Z"})");
    a.ts = 42;
    const QList<Announcement> inbox{a, remote(R"({"id":"s","body":"second"})")};
    // Goes through the text of the whole inbox, so the escaping of the control character, the tab
    // and the non-ASCII letters is tested as well.
    const QJsonArray stored = QJsonDocument::fromJson(core::inboxToJson(inbox)).array();
    QCOMPARE(stored.size(), 2);

    const Announcement back = Announcement::fromStore(stored.at(0).toObject());
    Announcement expected = a;
    // The feed-only members are not kept.
    expected.platforms.clear();
    expected.maxVersion.reset();
    expected.startAt.reset();
    QCOMPARE(back, expected);
    QCOMPARE(Announcement::fromStore(stored.at(1).toObject()).id, QStringLiteral("s"));
    // The object form must give the same record without passing through text.
    QCOMPARE(Announcement::fromStore(a.toStore()), expected);
}

// Found by fuzzing: JSON escapes can carry half a surrogate pair, which UTF-8 cannot, and the
// stored inbox used to read back with it replaced. A string that starts with U+FEFF used to lose
// it, and a button labelled only with it was dropped on the next start.
void AnnouncementTest::storedFormKeepsUnpairedSurrogates()
{
    // Covers a lone high half, a lone low half, a complete pair followed by a lone half, and a
    // label made of U+FEFF alone.
    Announcement a =
        remote(R"({"id":"\ud800x","title":"a\udc00b","body":"\ud83d\ude00 ok \ud83d",)"
               R"("buttons":[{"label":"\udfff","url":"u"},{"label":"\ufeff","url":"v"}]})");
    QCOMPARE(a.buttons.size(), 2);
    QCOMPARE(a.id.size(), 2);
    // The length would also be two with a replacement character in that place, so the kind of the
    // first unit is checked as well.
    QVERIFY(a.id.at(0).isHighSurrogate());
    const QJsonArray stored = QJsonDocument::fromJson(core::inboxToJson({a})).array();
    QCOMPARE(stored.size(), 1);
    // The whole record can be compared here because none of the feed-only members is set.
    QCOMPARE(Announcement::fromStore(stored.at(0).toObject()), a);
}

void AnnouncementTest::storedDefaults()
{
    // Reading from the store is lenient where the feed is strict: a numeric title is dropped
    // without failing the record. Numbers written as text are accepted for gap and ts, the number
    // 1 does not count as true for read, and a lone button object becomes a list of one.
    const Announcement d = Announcement::fromStore(
        object(R"({"id":3,"title":5,"dismiss":)"
               R"("yes","secs":"x","gap":"7","ts":"12","read":1,"buttons":{"label":"only"}})"));
    QCOMPARE(d.id, QStringLiteral("3"));
    QCOMPARE(d.title, std::nullopt);
    QCOMPARE(d.dismissible, true);
    QCOMPARE(d.secs, 10);
    QCOMPARE(d.gap, 7);
    QCOMPARE(d.ts, 12);
    QCOMPARE(d.read, false);
    QCOMPARE(d.buttons.size(), 1);
}

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(AnnouncementTest)
#include "tst_announcement.moc"
