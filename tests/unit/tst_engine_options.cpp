// The engine's option table: what a later change must not quietly undo. The program opens
// only local files, so the engine is never to reach the network on a file's behalf.
#include "core/engine_options.h"

#include <QHash>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every option in the order the engine receives it; a later value replaces an earlier one.
QHash<QString, QString> effectiveOptions()
{
    QHash<QString, QString> options;
    for (const auto &[name, value] : core::engineStartOptions(4))
        options.insert(name, value);
    for (const auto &[name, value] : core::engineCreationOptions())
        options.insert(name, value);
    return options;
}

// "a=1,b=[x,y],c=2" as {a: 1, b: [x,y], c: 2}: commas inside brackets belong to the value.
QHash<QString, QString> splitLavfOptions(const QString &text)
{
    QHash<QString, QString> out;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text.at(i) : u',';
        if (c == u'[')
            ++depth;
        else if (c == u']')
            --depth;
        else if (c == u',' && depth == 0) {
            const QString item = text.mid(start, i - start);
            const qsizetype eq = item.indexOf(u'=');
            out.insert(item.left(eq), eq < 0 ? QString() : item.mid(eq + 1));
            start = i + 1;
        }
    }
    return out;
}

} // namespace

class TestEngineOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void demuxerOpensOnlyLocalFiles()
    {
        const QHash<QString, QString> options = effectiveOptions();
        QVERIFY(options.contains(u"demuxer-lavf-o"_s));
        const QHash<QString, QString> lavf = splitLavfOptions(options.value(u"demuxer-lavf-o"_s));
        // HLS segments of any file type would let a playlist posing as a video read local files.
        QVERIFY2(!lavf.contains(u"allowed_extensions"_s), qPrintable(lavf.keys().join(u' ')));
        QCOMPARE(lavf.value(u"protocol_whitelist"_s), u"[file]"_s);
        QCOMPARE(core::engineProtocols(), QStringList{u"file"_s});
        QCOMPARE(lavf.value(u"seg_max_retry"_s), u"5"_s);
        QCOMPARE(lavf.value(u"strict"_s), u"experimental"_s);
        // No other way for an option to name a protocol list.
        QVERIFY(!lavf.contains(u"protocol_blacklist"_s));
        QVERIFY(!options.contains(u"stream-lavf-o"_s));
    }

    void filesCannotLeadTheEngineElsewhere_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("no web-video hook") << u"ytdl"_s << u"no"_s;
        QTest::newRow("no references followed") << u"access-references"_s << u"no"_s;
        QTest::newRow("no unsafe playlist entries") << u"load-unsafe-playlists"_s << u"no"_s;
    }
    void filesCannotLeadTheEngineElsewhere()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        // Set before the engine initialises, where its scripts and demuxers read them, and
        // not changed afterwards.
        bool atStart = false;
        for (const auto &[n, v] : core::engineStartOptions(4))
            atStart = atStart || (n == name && v == value);
        QVERIFY2(atStart, qPrintable(name));
        for (const auto &[n, v] : core::engineCreationOptions())
            QVERIFY2(n != name || v == value, qPrintable(n + u'=' + v));
    }

    // One decoder thread per core and one more, as the engine's own choice, up to 8.
    void decoderThreadsFollowTheCoresUpToEight_data()
    {
        QTest::addColumn<int>("cores");
        QTest::addColumn<int>("threads");
        QTest::newRow("unknown") << 0 << 2;
        QTest::newRow("1 core") << 1 << 2;
        QTest::newRow("2 cores") << 2 << 3;
        QTest::newRow("7 cores") << 7 << 8;
        QTest::newRow("8 cores") << 8 << 8;
        QTest::newRow("15 cores") << 15 << 8;
        QTest::newRow("128 cores") << 128 << 8;
    }
    void decoderThreadsFollowTheCoresUpToEight()
    {
        QFETCH(int, cores);
        QFETCH(int, threads);
        QCOMPARE(core::decoderThreads(cores), threads);
        QVERIFY(core::engineStartOptions(cores).contains(
            core::EngineOption(u"vd-lavc-threads"_s, QString::number(threads))));
    }

    void noOptionNamesAnAddress()
    {
        for (const auto &[name, value] :
             core::engineStartOptions(4) + core::engineCreationOptions())
            QVERIFY2(!value.contains(u"://"_s) && !value.contains(u"http"_s),
                     qPrintable(name + u'=' + value));
    }
};

QTEST_GUILESS_MAIN(TestEngineOptions)
#include "tst_engine_options.moc"
