/*
 * Checks the rules for comparing paths, for the form handed to the engine and for the last segment
 * of a path. The Windows and POSIX rules are called by their own names, so both are tested on
 * every platform, with paths that need not exist. samePath and enginePath follow the platform, and
 * their tests have a branch for each. The comparison tests swap their arguments to show that order
 * does not matter.
 */
#include "core/path_rules.h"

#include <QTest>

class PathRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameWindowsPath_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("either slash, ASCII case")
            << QStringLiteral("C:\\Videos\\Ep1.mkv") << QStringLiteral("c:/videos/EP1.MKV") << true;
        // "sub" and the ".." after it cancel out, and "." is dropped.
        QTest::newRow("dot and dot-dot") << QStringLiteral("C:\\Videos\\.\\sub\\..\\a.mkv")
                                         << QStringLiteral("C:/Videos/a.mkv") << true;
        QTest::newRow("repeated and trailing separators")
            << QStringLiteral("C:\\\\Videos//a.mkv\\") << QStringLiteral("C:\\Videos\\a.mkv")
            << true;
        // There is nothing above the root of a drive, so both ".." vanish instead of being kept or
        // removing "C:".
        QTest::newRow("dot-dot stops at the drive")
            << QStringLiteral("C:\\..\\..\\a.mkv") << QStringLiteral("C:\\a.mkv") << true;
        // Two leading separators mark a network path. Server and share ignore ASCII case like the
        // rest.
        QTest::newRow("network share") << QStringLiteral("\\\\Server\\Share\\a.mkv")
                                       << QStringLiteral("//server/share/A.mkv") << true;
        // Server and share together act as the root, so ".." cannot remove the share.
        QTest::newRow("dot-dot stays below the share")
            << QStringLiteral("\\\\server\\share\\..\\a.mkv")
            << QStringLiteral("\\\\server\\share\\a.mkv") << true;
        // Found by fuzzing: the share used to be read as empty, so the path differed from
        // its own normal form.
        QTest::newRow("repeated separators before the share")
            << QStringLiteral("\\\\server\\\\share\\a.mkv")
            << QStringLiteral("\\\\server\\share\\a.mkv") << true;
        QTest::newRow("other share") << QStringLiteral("\\\\server\\share\\a.mkv")
                                     << QStringLiteral("\\\\server\\other\\a.mkv") << false;
        QTest::newRow("other drive")
            << QStringLiteral("C:\\a.mkv") << QStringLiteral("D:\\a.mkv") << false;
        QTest::newRow("other name")
            << QStringLiteral("C:\\a\\b.mkv") << QStringLiteral("C:\\a\\b.mp4") << false;
        // Only ASCII letters are folded: the plain letters match, but U+00E9 and U+00C9 stay
        // different.
        QTest::newRow("non-ASCII case matters")
            << QStringLiteral("C:\\Vid\u00e9os\\a.mkv") << QStringLiteral("C:\\VID\u00c9OS\\a.mkv")
            << false;
        // "a" cancels the first "..". The second has nothing left to remove and must stay, because
        // the starting folder is not known.
        QTest::newRow("relative keeps leading dot-dot")
            << QStringLiteral("a\\..\\..\\b.mkv") << QStringLiteral("..\\b.mkv") << true;
        QTest::newRow("relative is not absolute")
            << QStringLiteral("Videos\\a.mkv") << QStringLiteral("C:\\Videos\\a.mkv") << false;
    }
    void sameWindowsPath()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(core::sameWindowsPath(a, b), same);
        QCOMPARE(core::sameWindowsPath(b, a), same);
    }

    void samePosixPath_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("dot and dot-dot")
            << QStringLiteral("/home/u/./x/../a.mkv") << QStringLiteral("/home/u/a.mkv") << true;
        // Two leading slashes mean no share here, unlike under the Windows rules.
        QTest::newRow("repeated slashes")
            << QStringLiteral("//home///u/a.mkv") << QStringLiteral("/home/u/a.mkv") << true;
        QTest::newRow("dot-dot at the root")
            << QStringLiteral("/../a.mkv") << QStringLiteral("/a.mkv") << true;
        QTest::newRow("case matters")
            << QStringLiteral("/home/u/A.mkv") << QStringLiteral("/home/u/a.mkv") << false;
        // The left path is one file called "u\a.mkv" in /home, so treating the backslash as a
        // separator would mix up two files.
        QTest::newRow("backslash is part of a name")
            << QStringLiteral("/home/u\\a.mkv") << QStringLiteral("/home/u/a.mkv") << false;
        QTest::newRow("relative is not absolute")
            << QStringLiteral("home/a.mkv") << QStringLiteral("/home/a.mkv") << false;
    }
    void samePosixPath()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(core::samePosixPath(a, b), same);
        QCOMPARE(core::samePosixPath(b, a), same);
    }

    void samePathFollowsThePlatform()
    {
#ifdef Q_OS_WIN
        QVERIFY(core::samePath(QStringLiteral("C:/A.mkv"), QStringLiteral("c:\\a.mkv")));
#else
        QVERIFY(!core::samePath(QStringLiteral("/v/A.mkv"), QStringLiteral("/v/a.mkv")));
        QVERIFY(core::samePath(QStringLiteral("/v/./a.mkv"), QStringLiteral("/v//a.mkv")));
#endif
    }

    void windowsEnginePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("engine");
        QTest::newRow("drive path")
            << QStringLiteral("C:/Videos/a.mkv") << QStringLiteral("\\\\?\\C:\\Videos\\a.mkv");
        QTest::newRow("normalised") << QStringLiteral("C:\\Videos\\sub\\..\\.\\\\a.mkv")
                                    << QStringLiteral("\\\\?\\C:\\Videos\\a.mkv");
        QTest::newRow("trailing backslash removed") << QStringLiteral("C:\\Videos\\Folder\\")
                                                    << QStringLiteral("\\\\?\\C:\\Videos\\Folder");
        // A path that has the prefix already must not get a second one.
        QTest::newRow("already extended") << QStringLiteral("\\\\?\\C:\\Videos\\a.mkv")
                                          << QStringLiteral("\\\\?\\C:\\Videos\\a.mkv");
        QTest::newRow("network share")
            << QStringLiteral("//server/share/a.mkv") << QStringLiteral("\\\\server\\share\\a.mkv");
        QTest::newRow("repeated separators in a network path")
            << QStringLiteral("//server//share//a.mkv")
            << QStringLiteral("\\\\server\\share\\a.mkv");
        // Without a separator after the colon the path starts from the current folder of drive C,
        // so it stays relative and gets no prefix.
        QTest::newRow("drive-relative")
            << QStringLiteral("C:clips\\..\\a.mkv") << QStringLiteral("C:a.mkv");
        // The drive is missing and depends on the current one, so the prefix cannot be used.
        QTest::newRow("root-relative")
            << QStringLiteral("/Videos/./a.mkv") << QStringLiteral("\\Videos\\a.mkv");
        // The prefix would make a relative path unreachable.
        QTest::newRow("relative") << QStringLiteral("clips/../a.mkv") << QStringLiteral("a.mkv");
    }
    void windowsEnginePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, engine);
        QCOMPARE(core::windowsEnginePath(path), engine);
    }

    void windowsEnginePathBeyondTheClassicLimit()
    {
        QString path = QStringLiteral("C:/Videos");
        // Whole folder names are added until the limit is well passed: 9 characters plus 12 times
        // 26 make 321, and no single name is overlong.
        while (path.size() <= 300)
            path += QStringLiteral("/a folder with a long name");
        path += QStringLiteral("/clip.mkv");
        QString expected = path;
        // The path has no dots or doubled separators, so turning the slashes is all the
        // normalising to expect.
        expected.replace(u'/', u'\\');
        expected.prepend(QStringLiteral("\\\\?\\"));
        const QString engine = core::windowsEnginePath(path);
        QCOMPARE(engine, expected);
        // 260 is the classic Windows limit; this makes sure that the case really goes beyond it.
        QVERIFY(engine.size() > 260);
    }

    void enginePathFollowsThePlatform()
    {
#ifdef Q_OS_WIN
        QCOMPARE(core::enginePath(QStringLiteral("C:/a.mkv")), QStringLiteral("\\\\?\\C:\\a.mkv"));
#else
        // Elsewhere the path passes through untouched. Even ".." stays, because removing it could
        // lead to another file when /v is a symbolic link.
        QCOMPARE(core::enginePath(QStringLiteral("/v/../a.mkv")), QStringLiteral("/v/../a.mkv"));
#endif
    }

    void lastPathSegment_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("segment");
        QTest::newRow("posix") << QStringLiteral("/v/holiday.mp4") << QStringLiteral("holiday.mp4");
        QTest::newRow("windows") << QStringLiteral("C:\\v\\a.b.mkv") << QStringLiteral("a.b.mkv");
        // The last separator of either kind counts, on every platform.
        QTest::newRow("mixed") << QStringLiteral("C:\\v/x\\y.mkv") << QStringLiteral("y.mkv");
        QTest::newRow("bare name") << QStringLiteral("clip.mkv") << QStringLiteral("clip.mkv");
        // Nothing follows the last slash, so the result is empty and not "v".
        QTest::newRow("folder") << QStringLiteral("/v/") << QString();
    }
    void lastPathSegment()
    {
        QFETCH(QString, path);
        QFETCH(QString, segment);
        QCOMPARE(core::lastPathSegment(path), segment);
    }
};

QTEST_GUILESS_MAIN(PathRulesTest)
#include "tst_path_rules.moc"
