/*
 * Checks how a path is split into stem and extension, by running both functions over one table of
 * paths. The file name starts after the last slash or backslash, and its last dot separates the
 * two parts unless that dot is the first character.
 */
#include "core/file_name.h"

#include <QTest>

class FileNameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("extension");
        QTest::newRow("plain") << QStringLiteral("/videos/film.mkv") << QStringLiteral("film")
                               << QStringLiteral("mkv");
        // Splitting at the last dot leaves the earlier one in the stem: a.tar.mkv gives a.tar and
        // mkv.
        QTest::newRow("only the last extension counts")
            << QStringLiteral("/v/a.tar.mkv") << QStringLiteral("a.tar") << QStringLiteral("mkv");
        QTest::newRow("no extension")
            << QStringLiteral("/v/README") << QStringLiteral("README") << QString();
        QTest::newRow("dot in a folder name only")
            << QStringLiteral("/v.d/clip") << QStringLiteral("clip") << QString();
        // A leading dot belongs to the name; otherwise the stem would be empty.
        QTest::newRow("hidden name has no extension")
            << QStringLiteral("/v/.mkv") << QStringLiteral(".mkv") << QString();
        // The trailing dot is dropped from the stem although no extension follows it.
        QTest::newRow("trailing dot")
            << QStringLiteral("/v/clip.") << QStringLiteral("clip") << QString();
        // Backslashes separate folders on every platform, and the extension keeps its capitals.
        QTest::newRow("backslashes")
            << QStringLiteral("C:\\V\\Ep 1.MP4") << QStringLiteral("Ep 1") << QStringLiteral("MP4");
        QTest::newRow("bare name")
            << QStringLiteral("x.webm") << QStringLiteral("x") << QStringLiteral("webm");
    }
    void parts()
    {
        QFETCH(QString, path);
        QFETCH(QString, stem);
        QFETCH(QString, extension);
        QCOMPARE(core::fileStem(path), stem);
        QCOMPARE(core::fileExtension(path), extension);
    }
};

QTEST_APPLESS_MAIN(FileNameTest)
#include "tst_file_name.moc"
