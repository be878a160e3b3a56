// The start time of a process, read from its line of /proc/<pid>/stat.
#include "core/process_start.h"

#include <QTest>

using namespace Qt::StringLiterals;

#include <optional>

class TestProcessStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheStartField_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qint64>("ticks"); // -1: none
        // The start time is field 22 of the line. Process number, name and state come before this
        // tail, so its 18 zeros fill fields 4 to 21 and 123456 lands in field 22.
        const QByteArray tail = " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 123456 789 100\n";
        QTest::newRow("plain name") << "4242 (veltrix-player) S" + tail << qint64(123456);
        // The name may itself hold spaces and parentheses, so it ends at the last closing one;
        // counting spaces from the start of the line would pick a wrong field here.
        QTest::newRow("name with spaces and parentheses")
            << "4242 (a (b) c) R" + tail << qint64(123456);
        QTest::newRow("truncated") << QByteArray("4242 (veltrix-player) S 0 0 0") << qint64(-1);
        QTest::newRow("no name") << QByteArray("4242 veltrix-player S") + tail << qint64(-1);
        QTest::newRow("not a number")
            << "4242 (p) S 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 soon 789\n"_qba << qint64(-1);
        QTest::newRow("empty") << QByteArray() << qint64(-1);
    }
    void readsTheStartField()
    {
        QFETCH(QByteArray, line);
        QFETCH(qint64, ticks);
        const std::optional<qint64> read = core::processStartTicks(line);
        // An empty optional becomes -1, the value the rows use for a line without a readable start
        // time.
        QCOMPARE(read.value_or(-1), ticks);
    }
};

QTEST_GUILESS_MAIN(TestProcessStart)
#include "tst_process_start.moc"
