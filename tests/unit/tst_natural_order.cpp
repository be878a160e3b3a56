/*
 * Checks the natural order of file names. naturalCompare goes through two names token by token:
 * runs of ASCII digits compare by value, other text by code unit, and the first difference
 * decides. sortNatural orders whole paths by their last component in lower case. compare() tries
 * each pair in both directions, and one sort test starts from every possible order of its list.
 */
#include "core/natural_order.h"

#include <QTest>

#include <algorithm>

namespace {

// Only the sign of a comparison counts, so 7 becomes 1 - 0 = 1 and -7 becomes 0 - 1 = -1.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

class NaturalOrderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");

        QTest::newRow("numbers by value") << QStringLiteral("ep2") << QStringLiteral("ep10") << -1;
        // Different names can therefore compare equal; 0 does not mean the same file.
        QTest::newRow("leading zeros are equal")
            << QStringLiteral("ep02.mkv") << QStringLiteral("ep2.mkv") << 0;
        QTest::newRow("identical") << QStringLiteral("a b.mkv") << QStringLiteral("a b.mkv") << 0;
        QTest::newRow("both empty") << QString() << QString() << 0;
        QTest::newRow("empty first") << QString() << QStringLiteral("a") << -1;
        QTest::newRow("digits before letters")
            << QStringLiteral("1a") << QStringLiteral("a1") << -1;
        QTest::newRow("fewer tokens first")
            << QStringLiteral("ep1") << QStringLiteral("ep1b") << -1;
        QTest::newRow("text prefix first") << QStringLiteral("ep") << QStringLiteral("epi") << -1;
        QTest::newRow("code units, not case-folded")
            << QStringLiteral("B") << QStringLiteral("a") << -1;
        QTest::newRow("later token decides")
            << QStringLiteral("s1e10") << QStringLiteral("s1e9") << 1;
        // Shared beginnings that end inside a token.
        QTest::newRow("parting inside a number")
            << QStringLiteral("v1234.mkv") << QStringLiteral("v1299.mkv") << -1;
        // The names part at '0' against 'x', but the digit belongs to a number that began earlier.
        // Compared from its start, 10 beats 1; compared from the parting point, a digit against a
        // letter would give the opposite result.
        QTest::newRow("longer number after a shared digit")
            << QStringLiteral("a10") << QStringLiteral("a1x") << 1;
        QTest::newRow("one number extends the other")
            << QStringLiteral("ab1") << QStringLiteral("ab12") << -1;
        QTest::newRow("parting after a number")
            << QStringLiteral("file10b") << QStringLiteral("file10a") << 1;
        // The two differ only in the last digit, which a double could not hold apart.
        QTest::newRow("largest 64-bit value is a number")
            << QStringLiteral("x9223372036854775807") << QStringLiteral("x9223372036854775806")
            << 1;
        // The value is 3 despite its length, so leading zeros must not count when deciding whether
        // a number fits.
        QTest::newRow("long run of zeros still fits")
            << QStringLiteral("00000000000000000000003") << QStringLiteral("2") << 1;
        QTest::newRow("too long for 64 bits comes after any number that fits")
            << QStringLiteral("x18446744073709551616") << QStringLiteral("x5") << 1;
        QTest::newRow("too long for 64 bits after a longer-looking text")
            << QStringLiteral("x10") << QStringLiteral("x18446744073709551616") << -1;
        // As text '9' is above '1', so the first name comes later although its value is smaller.
        QTest::newRow("both too long compare as text")
            << QStringLiteral("99999999999999999999") << QStringLiteral("100000000000000000000")
            << 1;
        // The limit is that of a signed 64-bit integer: the left number is one above it.
        QTest::newRow("just past 64 bits")
            << QStringLiteral("9223372036854775808") << QStringLiteral("9223372036854775807") << 1;
        // U+0662 is a digit two in another script. Read as a number it would come before 10; as
        // text it comes after.
        QTest::newRow("non-ASCII digits are text")
            << QStringLiteral("ep\u0662") << QStringLiteral("ep10") << 1;
        QTest::newRow("non-ASCII letters by code unit")
            << QStringLiteral("\u00e9t\u00e9") << QStringLiteral("ete") << 1;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        QCOMPARE(sign(core::naturalCompare(a, b)), expected);
        // Swapping the names must flip the sign, as a sort relies on it.
        QCOMPARE(sign(core::naturalCompare(b, a)), -expected);
    }

    // The playlist must not depend on the order in which the folder lists its files.
    void sortIsTheSameWhateverTheListingOrder_data()
    {
        QTest::addColumn<QStringList>("sorted");
        // If a number too long to fit were compared with the others as text, the order would run
        // in a circle: 5 before 10 by value, 10 before 18446744073709551616 as text, and that
        // before 5 as text. The sorted result would then depend on the starting order.
        QTest::newRow("numbers beyond 64 bits") << QStringList{
            QStringLiteral("x5"), QStringLiteral("x10"), QStringLiteral("x18446744073709551616")};
        QTest::newRow("with leading zeros and text after")
            << QStringList{QStringLiteral("s007e1"), QStringLiteral("s10e1"),
                           QStringLiteral("s30000000000000000000e1")};
    }
    void sortIsTheSameWhateverTheListingOrder()
    {
        QFETCH(QStringList, sorted);
        QStringList listed = sorted;
        // next_permutation reaches all orders only when it starts from the lowest one; three names
        // give six rounds.
        std::sort(listed.begin(), listed.end());
        do {
            QStringList paths = listed;
            core::sortNatural(paths);
            QCOMPARE(paths, sorted);
        } while (std::next_permutation(listed.begin(), listed.end()));
    }

    // The folders /v, /z and C:\Videos play no part, and both kinds of slash end a folder. ep1.avi
    // precedes ep1b.mkv because '.' is below 'b' after the equal number.
    void sortsByLowerCasedLastComponent()
    {
        QStringList paths = {
            QStringLiteral("/v/Ep10.mkv"),
            QStringLiteral("/v/ep2.MP4"),
            QStringLiteral("C:\\Videos\\ep1.avi"),
            QStringLiteral("/z/Ep1b.mkv"),
        };
        core::sortNatural(paths);
        const QStringList expected = {
            QStringLiteral("C:\\Videos\\ep1.avi"),
            QStringLiteral("/z/Ep1b.mkv"),
            QStringLiteral("/v/ep2.MP4"),
            QStringLiteral("/v/Ep10.mkv"),
        };
        QCOMPARE(paths, expected);
    }
};

QTEST_GUILESS_MAIN(NaturalOrderTest)
#include "tst_natural_order.moc"
