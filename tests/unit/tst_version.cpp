/*
 * Checks that core::compareVersion returns the signed difference of the first dotted part that
 * differs, or 0 when none does. The table slot supplies version pairs and the exact expected
 * number, and the test slot compares once per row. Several rows take the app's own version
 * constant as the left side.
 */
#include "core/version.h"

#include <QTest>

class VersionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compare_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("expected");
        // Rows using this value assume it equals 1.3.8, so changing the constant means revising
        // their expected results.
        const QString app = QString::fromUtf16(core::kAppVersion);
        QTest::newRow("equal") << app << QStringLiteral("1.3.8") << 0;
        QTest::newRow("missing part is zero")
            << QStringLiteral("1.3") << QStringLiteral("1.3.0") << 0;
        // The missing third part counts as 0, giving 8 - 0 = 8.
        QTest::newRow("shorter given version") << app << QStringLiteral("1.3") << 8;
        QTest::newRow("newer patch") << app << QStringLiteral("1.3.9") << -1;
        QTest::newRow("newer minor") << app << QStringLiteral("1.4") << -1;
        QTest::newRow("older major") << app << QStringLiteral("0.9.9") << 1;
        QTest::newRow("non-digits dropped") << app << QStringLiteral("beta-1.3.8") << 0;
        QTest::newRow("v prefix") << app << QStringLiteral("v2") << -1;
        QTest::newRow("numbers, not text") << QStringLiteral("1.10") << QStringLiteral("1.9") << 1;
        // Dropping non-digits turns "8-rc1" into 81, so the result is 8 - 81 = -73.
        QTest::newRow("suffix digits join the part")
            << app << QStringLiteral("1.3.8-rc1") << 8 - 81;
        QTest::newRow("empty text is zero") << app << QString() << 1;
        QTest::newRow("empty part is zero") << app << QStringLiteral("1..9") << 3;
        // The second part is too large to parse and becomes 0, giving 3 - 0 = 3.
        QTest::newRow("unparseable part is zero")
            << app << QStringLiteral("1.99999999999999999999999") << 3;
        // The true difference does not fit an int and is held at the minimum. That value is
        // written as a subtraction because 2147483648 is not an int literal.
        QTest::newRow("huge difference keeps its sign")
            << QStringLiteral("0") << QStringLiteral("9000000000000") << -2147483647 - 1;
    }
    void compare()
    {
        QFETCH(QString, app);
        QFETCH(QString, other);
        QFETCH(int, expected);
        QCOMPARE(core::compareVersion(app, other), expected);
    }
};

QTEST_GUILESS_MAIN(VersionTest)
#include "tst_version.moc"
