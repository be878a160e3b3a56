/*
 * Checks the argument lists built for Windows Explorer, for opening a folder and for selecting a
 * file in one. Both tables compare whole lists, so how the text is split into arguments matters as
 * much as the text itself.
 */
#include "core/explorer_arguments.h"

#include <QTest>

class ExplorerArgumentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("forward slashes")
            << QStringLiteral("C:/Users/ada/Pictures/Veltrix Player")
            << QStringList{QStringLiteral("C:\\Users\\ada\\Pictures\\Veltrix Player")};
        QTest::newRow("already native")
            << QStringLiteral("D:\\Shots") << QStringList{QStringLiteral("D:\\Shots")};
        // Only the forward slashes change; the two leading backslashes that mark a network share
        // must survive.
        QTest::newRow("network share, mixed")
            << QStringLiteral("\\\\server/share/a b")
            << QStringList{QStringLiteral("\\\\server\\share\\a b")};
        // The quotes belong to the input and come out unchanged, with no escaping or extra quoting
        // added.
        QTest::newRow("quotes and ampersands stay literal")
            << QStringLiteral("C:/a & b/\"x\"") << QStringList{QStringLiteral("C:\\a & b\\\"x\"")};
    }
    void folder()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, arguments);
        QCOMPARE(core::explorerFolderArguments(folder), arguments);
    }

    void select_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("arguments");
        // The switch keeps its trailing comma and the path follows as a separate argument, spaces
        // included.
        QTest::newRow("path with spaces")
            << QStringLiteral("C:/Videos/My Trip/day 1.mkv")
            << QStringList{QStringLiteral("/select,"),
                           QStringLiteral("C:\\Videos\\My Trip\\day 1.mkv")};
        // A comma inside the file name must not split the path.
        QTest::newRow("comma and semicolon in the name")
            << QStringLiteral("E:\\a,b;c.mp4")
            << QStringList{QStringLiteral("/select,"), QStringLiteral("E:\\a,b;c.mp4")};
    }
    void select()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, arguments);
        QCOMPARE(core::explorerSelectArguments(file), arguments);
    }
};

QTEST_APPLESS_MAIN(ExplorerArgumentsTest)
#include "tst_explorer_arguments.moc"
