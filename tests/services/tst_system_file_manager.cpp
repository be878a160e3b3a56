// The platform's own file manager and URL launcher on Linux, against a private session bus
// with a stand-in file manager service. Addresses that would reach the desktop are caught by
// URL handlers of the test, so nothing outside the test is started.
#include "platform/platform.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
constexpr auto kService = "org.freedesktop.FileManager1";
constexpr auto kPath = "/org/freedesktop/FileManager1";
} // namespace

// Records what openUrl would have handed to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

// Stands in for the desktop's file manager on the bus.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shown;
public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId);
        shown.append(uris);
    }
};

class SystemFileManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
#ifndef Q_OS_LINUX
        QSKIP("the freedesktop file manager interface is a Linux facility");
#endif
        QVERIFY(m_dir.isValid());
        // A bus of our own with no activatable services: only what the test registers exists.
        const QString config = m_dir.filePath(u"bus.conf"_s);
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                   "<auth>EXTERNAL</auth><policy context=\"default\">"
                   "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
        file.close();
        m_bus.start(u"dbus-daemon"_s,
                    {u"--config-file="_s + config, u"--nofork"_s, u"--print-address=1"_s});
        QVERIFY(m_bus.waitForStarted());
        QTRY_VERIFY(m_bus.canReadLine());
        const QByteArray address = m_bus.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        QVERIFY(QDBusConnection::sessionBus().isConnected());

        QDesktopServices::setUrlHandler(u"file"_s, &m_catcher, "open");
        QDesktopServices::setUrlHandler(u"https"_s, &m_catcher, "open");
        QDesktopServices::setUrlHandler(u"mailto"_s, &m_catcher, "open");
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(u"file"_s);
        QDesktopServices::unsetUrlHandler(u"https"_s);
        QDesktopServices::unsetUrlHandler(u"mailto"_s);
        if (m_bus.state() != QProcess::NotRunning) {
            m_bus.terminate();
            m_bus.waitForFinished(3000);
        }
    }

    void init()
    {
        m_catcher.urls.clear();
    }

    void revealAsksTheFileManagerService()
    {
        FakeFileManager fake;
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerObject(QLatin1String(kPath), &fake, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QLatin1String(kService)));

        Platform::fileManager()->revealFile(u"/videos/My Trip/day #1.mkv"_s);
        QTRY_COMPARE(fake.shown.size(), 1);
        // A proper URI: spaces and '#' encoded, so the file manager finds the file.
        QCOMPARE(fake.shown.first(), QStringList{u"file:///videos/My%20Trip/day%20%231.mkv"_s});
        QTest::qWait(100);
        QVERIFY(m_catcher.urls.isEmpty());

        bus.unregisterService(QLatin1String(kService));
        bus.unregisterObject(QLatin1String(kPath));
    }

    void revealWithoutTheServiceOpensTheFolder()
    {
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QLatin1String(kService)));
        Platform::fileManager()->revealFile(u"/videos/My Trip/day 1.mkv"_s);
        QTRY_COMPARE(m_catcher.urls.size(), 1);
        QCOMPARE(m_catcher.urls.first(), QUrl::fromLocalFile(u"/videos/My Trip"_s));
    }

    void openFolderHandsOverItsFileUrl()
    {
        Platform::fileManager()->openFolder(u"/home/ada/Pictures/Veltrix Player"_s);
        QCOMPARE(m_catcher.urls,
                 QList<QUrl>{QUrl::fromLocalFile(u"/home/ada/Pictures/Veltrix Player"_s)});
    }

    void launcherHandsOverTheAddress()
    {
        const QUrl url(u"https://example.com/news"_s);
        QVERIFY(Platform::urlLauncher()->openUrl(url));
        QCOMPARE(m_catcher.urls, QList<QUrl>{url});
    }

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    UrlCatcher m_catcher;
};

QTEST_MAIN(SystemFileManagerTest)
#include "tst_system_file_manager.moc"
