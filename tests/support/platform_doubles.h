#pragma once

// Stand-ins for the platform facilities that cannot run in a test (the window manager, native
// dialogs, the system URL launcher and file manager). Each one records what the program
// asked of it, so a test can check the requests. PlatformDoubles holds one of each; a screen
// gets them through the set it is made with (screen_test_set.h).

#include "platform/platform.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

// A window that changes state the moment it is asked, as a cooperative window manager would.
class WindowDouble final : public WindowControl
{
public:
    WindowDouble() { clock.start(); }

    struct Call
    {
        QString name;
        qint64 atMs = 0; // since the double was made
    };

    void setTitle(const QString &t) override
    {
        title = t;
        record(QStringLiteral("setTitle"));
    }
    void minimize() override
    {
        minimized = true;
        record(QStringLiteral("minimize"));
    }
    bool isMaximized() const override { return maximized; }
    void maximize() override
    {
        maximized = true;
        record(QStringLiteral("maximize"));
    }
    void restore() override
    {
        maximized = false;
        minimized = false;
        record(QStringLiteral("restore"));
    }
    void setFullscreen(bool on) override
    {
        fullscreen = on;
        record(on ? QStringLiteral("fullscreen on") : QStringLiteral("fullscreen off"));
    }
    void close() override
    {
        closed = true;
        record(QStringLiteral("close"));
    }
    bool startSystemMove() override
    {
        record(QStringLiteral("startSystemMove"));
        return moveAccepted;
    }

    QStringList names() const
    {
        QStringList list;
        for (const Call &c : calls)
            list.append(c.name);
        return list;
    }
    const Call *last(const QString &name) const
    {
        for (auto it = calls.crbegin(); it != calls.crend(); ++it) {
            if (it->name == name)
                return &*it;
        }
        return nullptr;
    }

    QList<Call> calls;
    QString title;
    bool maximized = false;
    bool minimized = false;
    bool fullscreen = false;
    bool closed = false;
    bool moveAccepted = true;
    QElapsedTimer clock;

private:
    void record(const QString &name) { calls.append({name, clock.elapsed()}); }
};

// Dialogs that answer at once with a prepared path (empty: the user cancelled).
class DialogsDouble final : public FileDialogs
{
public:
    struct Request
    {
        QString kind; // "file" or "folder"
        QString title;
        QStringList nameFilters;
    };

    QCoro::Task<QString> openFile(QString title, QStringList nameFilters) override
    {
        requests.append({QStringLiteral("file"), title, nameFilters});
        co_return nextFile;
    }
    QCoro::Task<QString> chooseFolder(QString title) override
    {
        requests.append({QStringLiteral("folder"), title, {}});
        co_return nextFolder;
    }

    QList<Request> requests;
    QString nextFile;
    QString nextFolder;
};

class UrlLauncherDouble final : public UrlLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return accepts;
    }

    QList<QUrl> opened;
    bool accepts = true;
};

class FileManagerDouble final : public FileManager
{
public:
    struct Request
    {
        QString kind; // "folder" or "reveal"
        QString path;
        bool existed = false; // whether the path existed when it was handed over
    };

    void openFolder(const QString &folder) override
    {
        requests.append({QStringLiteral("folder"), folder, QFileInfo(folder).isDir()});
    }
    void revealFile(const QString &file) override
    {
        requests.append({QStringLiteral("reveal"), file, QFileInfo::exists(file)});
    }

    QList<Request> requests;
};

struct PlatformDoubles
{
    WindowDouble window;
    DialogsDouble dialogs;
    UrlLauncherDouble urls;
    FileManagerDouble files;
};
