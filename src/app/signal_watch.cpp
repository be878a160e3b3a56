/*
 * Carries a signal into the event loop through a socket pair: the handler writes a byte to one
 * end, and a notifier on the other closes the window. Outside Unix the call does nothing.
 */
#include "app/signal_watch.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QWindow>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_fds[2] = {-1, -1};

void onSignal(int)
{
    // POSIX allows write() in a signal handler; closing a window there is not allowed.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_fds[0], &byte, 1);
}
} // namespace

void SignalWatch::closeOnTermination(QWindow *window)
{
    // The pair must exist before the handlers are installed; on failure the signals keep their
    // previous action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, window);
    QPointer<QWindow> target(window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [target] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(g_fds[1], &byte, 1);
        if (target)
            target->close();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}
#else
void SignalWatch::closeOnTermination(QWindow *) {}
#endif
