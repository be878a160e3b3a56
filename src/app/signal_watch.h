#pragma once

class QWindow;

// Turns SIGINT and SIGTERM into a normal close of the window, so everything a close saves is
// saved. The signal handler only writes to a pipe; the window closes on the UI thread.
class SignalWatch
{
public:
    static void closeOnTermination(QWindow *window);
};
