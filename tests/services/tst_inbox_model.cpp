// The inbox list model: a new inbox is taken in as the rows that changed, and whatever the
// change, the rows end as the new inbox with signals a view can follow.
#include "screens/inbox_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using core::Announcement;
using namespace Qt::StringLiterals;

namespace {

// One announcement per letter; a lower-case letter is the same entry marked read.
QList<Announcement> inbox(const QString &letters)
{
    QList<Announcement> out;
    for (const QChar c : letters) {
        Announcement a;
        // The id is upper-cased so that "B" and "b" share one id and differ only in the read flag.
        a.id = QString(c.toUpper());
        a.title = u"Title "_s + a.id;
        a.read = c.isLower();
        out.append(a);
    }
    return out;
}

// Reads the model back through its roles into the same letters inbox() takes, so a row with id "C"
// that is read gives "c" and the result compares directly with the test's string.
QString rows(const InboxModel &model)
{
    QString out;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        const QString id = model.data(index, InboxModel::IdRole).toString();
        out += model.data(index, InboxModel::ReadRole).toBool() ? id.toLower() : id;
    }
    return out;
}

} // namespace

class TestInboxModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takesInOnlyWhatChanged_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("changed");
        QTest::newRow("from empty") << u""_s << u"CBA"_s << 3 << 0 << 0;
        QTest::newRow("to empty") << u"CBA"_s << u""_s << 0 << 3 << 0;
        QTest::newRow("new at the head") << u"BA"_s << u"EDCBA"_s << 3 << 0 << 0;
        // D and C survive: F and E go in above them, B and A come off the end, so 2 and 2.
        QTest::newRow("head in, tail cut") << u"DCBA"_s << u"FEDC"_s << 2 << 2 << 0;
        QTest::newRow("one deleted") << u"DCBA"_s << u"DBA"_s << 0 << 1 << 0;
        QTest::newRow("marked read") << u"CBA"_s << u"cba"_s << 0 << 0 << 3;
        QTest::newRow("same") << u"CbA"_s << u"CbA"_s << 0 << 0 << 0;
        // A repeated id still gets a row of its own; the second B counts as one insertion.
        QTest::newRow("an id twice") << u"BA"_s << u"BBA"_s << 1 << 0 << 0;
        // One row stays put and the other two are removed and inserted again, with no move signal
        // expected.
        QTest::newRow("reordered") << u"ABC"_s << u"CBA"_s << 2 << 2 << 0;
        QTest::newRow("all new") << u"CBA"_s << u"FED"_s << 3 << 3 << 0;
    }

    void takesInOnlyWhatChanged()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(int, changed);
        InboxModel model;
        // Filled before the spies exist, so only the second call is counted.
        model.setAnnouncements(inbox(before));
        // Fails the test on any signal that does not match the rows.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy insertedSpy(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removedSpy(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changedSpy(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
        QSignalSpy countSpy(&model, &InboxModel::countChanged);

        model.setAnnouncements(inbox(after));

        QCOMPARE(rows(model), after);
        QCOMPARE(model.announcements(), inbox(after));
        // The row signals carry parent, first and last, with last inclusive: one signal for rows 0
        // to 2 counts as 3. Summing rows leaves the model free to group them into signals as it
        // likes.
        const auto total = [](const QSignalSpy &spy) {
            int n = 0;
            for (const QList<QVariant> &args : spy)
                n += args.at(2).toInt() - args.at(1).toInt() + 1;
            return n;
        };
        QCOMPARE(total(insertedSpy), inserted);
        QCOMPARE(total(removedSpy), removed);
        // This counts signals, not rows, so "marked read" needs three separate ones.
        QCOMPARE(changedSpy.size(), changed);
        QCOMPARE(resetSpy.size(), 0);
        // One letter is one row. "head in, tail cut" goes from 4 rows to 4, so the count must stay
        // silent although rows came and went.
        QCOMPARE(countSpy.size(), before.size() == after.size() ? 0 : 1);
    }
};

QTEST_MAIN(TestInboxModel)
#include "tst_inbox_model.moc"
