/*
 * Checks how core::chooseInitialFile picks one file from a list of arguments: the first that names
 * an existing file wins, and an empty string comes back when none does. initTestCase fills a
 * temporary folder with two files and a subfolder, and the tests pass paths inside it. Qt Test
 * runs initTestCase before the data functions, which matters because their rows read the paths it
 * stores.
 */
#include "core/launch_args.h"
#include "core/native_name.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

class LaunchArgsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_a;
    QString m_b;

    void touch(const QString &path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_a = m_dir.filePath(QStringLiteral("a.mkv"));
        m_b = m_dir.filePath(QStringLiteral("b.txt"));
        touch(m_a);
        touch(m_b);
        // A folder with a video's name: it exists, so a check for existence alone would choose it.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.mkv")));
    }

    void choose_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("chosen");
        const QString missing = m_dir.filePath(QStringLiteral("missing.mkv"));
        const QString folder = m_dir.filePath(QStringLiteral("folder.mkv"));
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("only blanks") << QStringList{QString(), QStringLiteral("  \t")} << QString();
        // The first two are passed over, then A wins over B by its place in the list.
        QTest::newRow("missing, folder, A, B") << QStringList{missing, folder, m_a, m_b} << m_a;
        QTest::newRow("B first") << QStringList{QString(), m_b, m_a} << m_b;
        QTest::newRow("any file, not only videos") << QStringList{m_b} << m_b;
        QTest::newRow("untrimmed spaces are part of the path")
            << QStringList{QStringLiteral(" ") + m_a + QStringLiteral(" ")} << QString();
        QTest::newRow("untrimmed, then plain")
            << QStringList{m_a + QStringLiteral(" "), m_b} << m_b;
    }
    void choose()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, chosen);
        QCOMPARE(core::chooseInitialFile(args), chosen);
    }

#ifndef Q_OS_WIN
    void nonUtf8Argument()
    {
        // 0xE9 followed by an ASCII byte is not valid UTF-8, so decoding the name the usual way
        // would lose it.
        const QByteArray raw = QFile::encodeName(m_dir.path()) + "/\xe9t\xe9.mkv";
        // Qt cannot see this name, so QTemporaryDir cannot remove it.
        const auto cleanup = qScopeGuard([&] { ::unlink(raw.constData()); });
        // The POSIX call takes the bytes as they are, with no conversion from QString.
        const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        const QString arg = core::decodeNativeName(raw);
        QCOMPARE(core::chooseInitialFile({arg}), arg);
    }
#endif
};

QTEST_GUILESS_MAIN(LaunchArgsTest)
#include "tst_launch_args.moc"
