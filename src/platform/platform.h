#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

class QQmlEngine;
class QWindow;

// The operations the program asks of the window manager for its one frameless window.
class WindowControl
{
public:
    virtual ~WindowControl() = default;
    virtual void setTitle(const QString &title) = 0;
    virtual void minimize() = 0;
    virtual bool isMaximized() const = 0;
    virtual void maximize() = 0;
    virtual void restore() = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual void close() = 0;
    virtual bool startSystemMove() = 0;
};

// The system's file and folder pickers. An empty result means the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual QCoro::Task<QString> openFile(QString title, QStringList nameFilters) = 0;
    virtual QCoro::Task<QString> chooseFolder(QString title) = 0;
};

// Hands addresses to the system's default handler (normally the browser).
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;
    virtual bool openUrl(const QUrl &url) = 0;
};

// The system file manager: show a folder, or a file selected in its folder. Never waits.
class FileManager
{
public:
    virtual ~FileManager() = default;
    virtual void openFolder(const QString &folder) = 0;
    virtual void revealFile(const QString &file) = 0;
};

// The facilities of the running platform. The player screen is handed them when it is made
// (a test hands it doubles of the ones that cannot run here instead).
class Platform
{
public:
    static WindowControl *windowFor(QWindow *window);
    static FileDialogs *dialogs();
    static UrlLauncher *urlLauncher();
    static FileManager *fileManager();

    // The engine that QML dialogs are made in, and the window they belong to (set by main).
    static void setQmlEngine(QQmlEngine *engine);
    static QQmlEngine *qmlEngine();
    static void setMainWindow(QWindow *window);
    static QWindow *mainWindow();
};
