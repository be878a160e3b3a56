/*
 * Pins fnv1aHex() to fixed 32-bit FNV-1a results, so that a change in the hashing or in the hex
 * format shows up at once.
 */
#include "core/fnv.h"

#include <QTest>

class FnvTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hash_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty is the offset basis") << QString() << QStringLiteral("811c9dc5");
        QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("1a47e90b");
        // The value is 0x0076912c; its two leading zeros are dropped, so the text can be shorter
        // than eight digits.
        QTest::newRow("no leading zeros") << QStringLiteral("cfx") << QStringLiteral("76912c");
        // One step per UTF-16 unit: not the hash of the UTF-8 bytes.
        QTest::newRow("non-ASCII unit") << QStringLiteral("\u00e9") << QStringLiteral("6c0b6c44");
        // This character takes two UTF-16 units and therefore two hashing steps.
        QTest::newRow("surrogate pair")
            << QStringLiteral("\U0001F600") << QStringLiteral("cb31c4b8");
        QTest::newRow("windows path")
            << QStringLiteral("C:\\Vid\u00e9os\\a.mkv") << QStringLiteral("24a027af");
    }
    void hash()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QCOMPARE(core::fnv1aHex(text), hex);
    }

    void caseAndSeparatorsMatter()
    {
        // The path is hashed as given: neither separators nor case are normalised first, so two
        // spellings of one path yield different hashes.
        QVERIFY(core::fnv1aHex(QStringLiteral("C:/a.mkv")) !=
                core::fnv1aHex(QStringLiteral("C:\\a.mkv")));
        QVERIFY(core::fnv1aHex(QStringLiteral("a.mkv")) != core::fnv1aHex(QStringLiteral("A.mkv")));
    }
};

QTEST_GUILESS_MAIN(FnvTest)
#include "tst_fnv.moc"
