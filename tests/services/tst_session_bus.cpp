// The wake lock and the file manager reach the desktop's bus without holding up the UI thread,
// even when the bus takes the connection and then never answers.
#include "platform/platform.h"
#include "platform/wake_lock.h"

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#ifdef Q_OS_LINUX
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

#ifdef Q_OS_LINUX

// A bus that accepts connections and never says a word. A client that connects on the UI thread
// stays in its call as long as the bus is silent (the D-Bus library sets no limit), so until the
// test lets the bus go, a client that leaves, or is still waiting after 20 s and is hung up on,
// is noted: the test was held up.
class SilentBus
{
public:
    explicit SilentBus(const QString &path)
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::memcpy(address.sun_path, name.constData(),
                    std::min(size_t(name.size()), sizeof(address.sun_path) - 1));
        m_listening =
            m_listener >= 0 &&
            ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 &&
            ::listen(m_listener, 8) == 0;
        if (m_listening)
            m_thread = std::thread([this] { serve(); });
    }
    ~SilentBus() { close(); }

    bool listening() const { return m_listening; }
    int clients() const { return m_clients.load(); }
    bool heldUp() const { return m_heldUp.load(); }
    void letGo() { m_letGo = true; }

    // Hangs up on every client: their connection attempts fail at once.
    void close()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    }

private:
    void serve()
    {
        using Clock = std::chrono::steady_clock;
        constexpr auto kPatience = std::chrono::seconds(20);
        std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
        std::vector<Clock::time_point> since{Clock::now()};
        const auto hangUp = [&](size_t i) {
            if (!m_letGo)
                m_heldUp = true;
            ::close(fds[i].fd);
            fds[i].fd = -1;
        };
        while (!m_stop) {
            if (::poll(fds.data(), fds.size(), 20) > 0 && (fds[0].revents & POLLIN)) {
                const int client = ::accept(m_listener, nullptr, nullptr);
                if (client >= 0) {
                    fds.push_back({client, POLLIN, 0});
                    since.push_back(Clock::now());
                    ++m_clients;
                }
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (fds[i].fd < 0)
                    continue;
                char bytes[256];
                if ((fds[i].revents & (POLLIN | POLLHUP)) &&
                    ::read(fds[i].fd, bytes, sizeof(bytes)) <= 0)
                    hangUp(i);
                else if (!m_letGo && Clock::now() - since[i] > kPatience)
                    hangUp(i);
            }
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].fd >= 0)
                ::close(fds[i].fd);
        }
    }

    int m_listener = -1;
    bool m_listening = false;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_letGo = false;
    std::atomic<bool> m_heldUp = false;
    std::atomic<int> m_clients = 0;
};

#endif

// Records what openUrl would have handed to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

class SessionBusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDesktopServices::setUrlHandler(u"file"_s, &m_catcher, "open");
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(u"file"_s); }

    void aSilentBusHoldsUpNothing()
    {
#ifndef Q_OS_LINUX
        QSKIP("the desktop's session bus is a Linux facility");
#else
        const QString path = m_dir.filePath(u"bus"_s);
        SilentBus bus(path);
        QVERIFY(bus.listening());
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path.toLocal8Bit());

        int owner = 0;
        WakeLock::instance()->setHeld(&owner, true);
        Platform::fileManager()->revealFile(u"/videos/My Trip/day 1.mkv"_s);
        // Back here while the bus is still silent: nothing waited for it on this thread.
        bus.letGo();
        QTRY_VERIFY(bus.clients() > 0);
        QVERIFY(!bus.heldUp());
        QVERIFY(m_catcher.urls.isEmpty());

        // The bus hangs up: no screen saver is held, and the folder opens in place of the file.
        bus.close();
        QTRY_COMPARE(m_catcher.urls, QList<QUrl>{QUrl::fromLocalFile(u"/videos/My Trip"_s)});
        WakeLock::instance()->setHeld(&owner, false);
#endif
    }

private:
    QTemporaryDir m_dir;
    UrlCatcher m_catcher;
};

QTEST_MAIN(SessionBusTest)
#include "tst_session_bus.moc"
