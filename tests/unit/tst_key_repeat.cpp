#include "core/key_repeat.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Event sequences as the X11 server and the toolkit deliver them.
class KeyRepeatTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sequences_data()
    {
        // Each step: 'r' release or 'p' press, key code, time stamp; "repeats" lists what each
        // press is taken for, in order.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("repeats");
        QTest::newRow("held key: release and press share a time stamp")
            << u"p114@100 r114@760 p114@760 r114@800 p114@800 r114@950"_s << u"no yes yes"_s;
        QTest::newRow("pressed again a moment later")
            << u"p114@100 r114@180 p114@181"_s << u"no no"_s;
        QTest::newRow("another key at the same instant")
            << u"p114@100 r114@200 p113@200"_s << u"no no"_s;
        QTest::newRow("first press ever") << u"p114@0"_s << u"no"_s;
        QTest::newRow("a release counts once")
            << u"p114@1 r114@5 p114@5 p114@5"_s << u"no yes no"_s;
        // Events made by the program itself or by test tools carry no key code.
        QTest::newRow("no key code") << u"p0@7 r0@7 p0@7"_s << u"no no"_s;
    }
    void sequences()
    {
        QFETCH(QString, steps);
        QFETCH(QString, repeats);
        core::KeyRepeatTracker tracker;
        QStringList seen;
        for (const QString &step : steps.split(u' ')) {
            const QStringList parts = step.mid(1).split(u'@');
            const auto code = parts[0].toUInt();
            const auto time = parts[1].toULongLong();
            if (step.startsWith(u'r'))
                tracker.released(code, time);
            else
                seen.append(tracker.pressIsRepeat(code, time) ? u"yes"_s : u"no"_s);
        }
        QCOMPARE(seen.join(u' '), repeats);
    }
};

QTEST_APPLESS_MAIN(KeyRepeatTest)
#include "tst_key_repeat.moc"
