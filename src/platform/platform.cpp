#include "platform/platform.h"

#include "core/explorer_arguments.h"
#include "core/name_filters.h"
#include "platform/session_bus.h"
#include "services/signal_wait.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QWindow>

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

class QuickWindowControl final : public WindowControl
{
public:
    void bind(QWindow *window) { m_window = window; }

    void setTitle(const QString &title) override
    {
        if (m_window)
            m_window->setTitle(title);
    }
    void minimize() override
    {
        if (m_window)
            m_window->showMinimized();
    }
    bool isMaximized() const override
    {
        return m_window && (m_window->windowStates() & Qt::WindowMaximized);
    }
    void maximize() override
    {
        if (m_window)
            m_window->showMaximized();
    }
    void restore() override
    {
        if (m_window)
            m_window->showNormal();
    }
    void setFullscreen(bool on) override
    {
        if (!m_window)
            return;
        const Qt::WindowStates states = m_window->windowStates();
        if (on) {
            if (states & Qt::WindowFullScreen)
                return;
            // Leaving fullscreen goes back to the size the window had, maximized included.
            m_maximizedBeforeFullscreen = states & Qt::WindowMaximized;
            m_window->showFullScreen();
        } else if (m_maximizedBeforeFullscreen) {
            m_maximizedBeforeFullscreen = false;
            m_window->showMaximized();
        } else {
            m_window->showNormal();
        }
    }
    void close() override
    {
        if (m_window)
            m_window->close();
    }
    bool startSystemMove() override { return m_window && m_window->startSystemMove(); }

private:
    QPointer<QWindow> m_window;
    bool m_maximizedBeforeFullscreen = false;
};

// Waits for a QML dialog to be accepted or rejected.
class DialogWatch : public QObject
{
    Q_OBJECT
public:
    explicit DialogWatch(QObject *dialog)
    {
        connect(dialog, SIGNAL(accepted()), this, SLOT(accept()));
        connect(dialog, SIGNAL(rejected()), this, SLOT(reject()));
        // A dialog torn down with its engine never answers; the waiting caller must not hang.
        connect(dialog, &QObject::destroyed, this, &DialogWatch::reject);
    }
    bool accepted = false;
Q_SIGNALS:
    void finished();
private Q_SLOTS:
    void accept()
    {
        accepted = true;
        Q_EMIT finished();
    }
    void reject() { Q_EMIT finished(); }
};

// The pickers of Qt Quick Dialogs: native where the platform has them (Windows), Qt's own
// elsewhere.
class QuickFileDialogs final : public FileDialogs
{
public:
    QCoro::Task<QString> openFile(QString title, QStringList nameFilters) override
    {
        auto picked = run(u"FileDialog"_s, title, dialogFilters(nameFilters), u"selectedFile"_s);
        co_return co_await picked;
    }
    QCoro::Task<QString> chooseFolder(QString title) override
    {
        auto picked = run(u"FolderDialog"_s, title, {}, u"selectedFolder"_s);
        co_return co_await picked;
    }

private:
    static QStringList dialogFilters(const QStringList &nameFilters)
    {
#ifdef Q_OS_WIN
        // Windows pickers ignore letter case by themselves.
        return core::dialogNameFilters(nameFilters, false);
#else
        return core::dialogNameFilters(nameFilters, true);
#endif
    }

    QCoro::Task<QString> run(QString type, QString title, QStringList filters, QString result)
    {
        QQmlEngine *engine = Platform::qmlEngine();
        if (!engine)
            co_return QString();
        QQmlComponent component(engine);
        component.setData(("import QtQuick.Dialogs\n" + type.toUtf8() + " {}\n"), QUrl());
        QObject *dialog = component.create();
        if (!dialog)
            co_return QString();
        QPointer<QObject> guard(dialog);
        dialog->setProperty("title", title);
        if (!filters.isEmpty())
            dialog->setProperty("nameFilters", filters);
        if (QWindow *window = Platform::mainWindow())
            dialog->setProperty("parentWindow", QVariant::fromValue(window));
        DialogWatch watch(dialog);
        QMetaObject::invokeMethod(dialog, "open");
        auto finished = nextEmission(&watch, &DialogWatch::finished);
        co_await finished;
        QString path;
        if (guard && watch.accepted)
            path = dialog->property(result.toUtf8().constData()).toUrl().toLocalFile();
        if (guard)
            guard->deleteLater();
        co_return path;
    }
};

class SystemUrlLauncher final : public UrlLauncher
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

#ifdef Q_OS_WIN
// The file manager from the Windows folder itself, so a program of the same name in the
// current folder or on the search path is never the one started.
QString explorerProgram()
{
    wchar_t dir[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(dir, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return u"explorer.exe"_s;
    return QString::fromWCharArray(dir, int(length)) + u"\\explorer.exe"_s;
}
#endif

// Starts the system file manager without waiting for it; every failure is swallowed (the
// user sees no file manager, and the program goes on).
class SystemFileManager final : public FileManager
{
public:
    void openFolder(const QString &folder) override
    {
#ifdef Q_OS_WIN
        QProcess::startDetached(explorerProgram(), core::explorerFolderArguments(folder));
#else
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
#endif
    }

    void revealFile(const QString &file) override
    {
#ifdef Q_OS_WIN
        QProcess::startDetached(explorerProgram(), core::explorerSelectArguments(file));
#else
        showInFileManager(file);
#endif
    }

#ifndef Q_OS_WIN
private:
    // The file manager selects the file when it offers the freedesktop interface; any failure
    // (no bus, no such service, a time-out) opens the containing folder instead. Nothing here
    // waits on the UI thread: a slow or absent bus or service never holds up the interface.
    // The file manager object lives as long as the program.
    QCoro::Task<> showInFileManager(QString file)
    {
        const QString folder = QFileInfo(file).absolutePath();
        auto connecting = SessionBus::connection();
        const bool connected = co_await connecting;
        if (!connected) {
            openFolder(folder);
            co_return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
            u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
        const QStringList uris{QString::fromUtf8(QUrl::fromLocalFile(file).toEncoded())};
        call << uris << QString();
        auto shown = QDBusConnection::sessionBus().asyncCall(call, 5000);
        const QDBusMessage reply = co_await shown;
        if (reply.type() != QDBusMessage::ReplyMessage)
            openFolder(folder);
    }
#endif
};

struct Facilities
{
    QPointer<QQmlEngine> engine;
    QPointer<QWindow> mainWindow;
};

Facilities &facilities()
{
    static Facilities f;
    return f;
}

} // namespace

WindowControl *Platform::windowFor(QWindow *window)
{
    static QuickWindowControl control;
    control.bind(window ? window : facilities().mainWindow.data());
    return &control;
}

FileDialogs *Platform::dialogs()
{
    static QuickFileDialogs platform;
    return &platform;
}

UrlLauncher *Platform::urlLauncher()
{
    static SystemUrlLauncher platform;
    return &platform;
}

FileManager *Platform::fileManager()
{
    static SystemFileManager platform;
    return &platform;
}

void Platform::setQmlEngine(QQmlEngine *engine)
{
    facilities().engine = engine;
}

QQmlEngine *Platform::qmlEngine()
{
    return facilities().engine;
}

void Platform::setMainWindow(QWindow *window)
{
    facilities().mainWindow = window;
}

QWindow *Platform::mainWindow()
{
    return facilities().mainWindow;
}

#include "platform.moc"
