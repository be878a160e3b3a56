#include "app/allocator_tuning.h"
#include "app/app_info.h"
#include "app/process_age.h"
#include "app/scene_renderer.h"
#include "app/signal_watch.h"
#include "app/veltrix_app.h"
#include "core/desktop_entry.h"
#include "core/launch_args.h"
#include "core/native_name.h"
#include "core/version.h"
#include "platform/platform.h"
#include "platform/session_bus.h"
#include "screens/screen_dependencies.h"
#include "services/announcement_images.h"
#include "services/broadcast_service.h"
#include "services/player_service.h"
#include "services/preference_store.h"
#include "services/preferences.h"
#include "services/video_controller.h"

#include <mpv/client.h>

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>
#include <cstdio>
#include <cstring>

Q_IMPORT_QML_PLUGIN(VeltrixPlugin)

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kWindowSize(1100, 680);
constexpr QSize kMinimumSize(400, 280);

void printUsage()
{
    std::printf("Usage: veltrix-player [FILE...]\n\n"
                "Plays local video files. The first argument that names an existing file is\n"
                "opened after the start screen; the others are ignored.\n\n"
                "  --help     show this text\n"
                "  --version  show the version\n");
}

// The engine library must load and create an instance, or nothing can play.
bool engineUsable()
{
    if ((mpv_client_api_version() >> 16) < 2)
        return false;
    mpv_handle *probe = mpv_create();
    if (!probe)
        return false;
    mpv_destroy(probe);
    return true;
}

// Arguments as the file system spells them: Qt's own list cannot carry names that are not
// valid UTF-8.
QStringList nativeArguments(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(
            core::decodeNativeName(QByteArrayView(argv[i], qsizetype(std::strlen(argv[i])))));
    return args;
}

void loadFonts()
{
    for (const char *weight : {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold"})
        QFontDatabase::addApplicationFont(u":/Veltrix/assets/fonts/Inter-"_s +
                                          QString::fromLatin1(weight) + u".otf"_s);
    QFont font(u"Inter"_s);
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

// Size, minimum size, centred on the screen under the pointer, background and title, all
// before the window is first shown; then it is shown and given the keyboard focus.
void prepareWindow(QQuickWindow *window)
{
    window->setFlags(window->flags() | Qt::Window | Qt::FramelessWindowHint);
    window->setWindowStates(Qt::WindowNoState);
    window->resize(kWindowSize);
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame(QPoint(), kWindowSize);
        frame.moveCenter(screen->availableGeometry().center());
        window->setGeometry(frame);
    }
    window->setMinimumSize(kMinimumSize);
    window->setColor(QColor(0x0D, 0x0D, 0x1A));
    window->setTitle(QString::fromUtf16(core::kAppTitle));
    window->setIcon(QIcon(u":/Veltrix/assets/icon.png"_s));
    configureSceneRenderer(window);
    window->show();
    window->requestActivate();
}

} // namespace

int main(int argc, char **argv)
{
    tuneAllocator();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printUsage();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Veltrix Player %s\n",
                        QString::fromUtf16(core::kAppVersion).toUtf8().constData());
            return 0;
        }
    }

    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"Veltrix Player"_s);
    QGuiApplication::setOrganizationName(u"VeltrixPlayer"_s);
    QGuiApplication::setApplicationVersion(QString::fromUtf16(core::kAppVersion));
    // Lets the desktop match the window with the installed launcher and icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf16(core::kDesktopEntryId));
    // The engine parses numbers the C way; Qt may have set the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    // The root is made first, and the splash's time runs from the program's start: the
    // interface loads under it, rather than the splash starting only once it has.
    VeltrixApp root(nullptr, processAge());

    if (!engineUsable()) {
        std::fprintf(stderr, "Veltrix Player cannot start: the playback library libmpv "
                             "(version 2 or newer) is missing or unusable.\n");
        return 1;
    }

    QString initialFile = core::chooseInitialFile(nativeArguments(argc, argv));
    if (!initialFile.isEmpty())
        initialFile = QDir::cleanPath(QDir::current().absoluteFilePath(initialFile));
    VeltrixApp::setInitialFile(initialFile);

    // The desktop's bus is reached under the splash, off the UI thread: where none runs, the
    // D-Bus library starts one, a process start the player screen should not wait for.
    SessionBus::connection();
    loadFonts();
    // Its dark theme, accent and background come from the resources (qtquickcontrols2.conf).
    QQuickStyle::setStyle(u"Material"_s);

    int status = 0;
    {
        // The settings outlive the screen that the engine's QML makes.
        Preferences preferences;
        QQmlApplicationEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        engine.addImageProvider(AnnouncementImageProvider::kId,
                                new AnnouncementImageProvider(BroadcastService::feedOverride()));
        Platform::setQmlEngine(&engine);
        ScreenDependencies::provide(&engine, ScreenDependencies::system(&preferences));
        engine.load(QUrl(u"qrc:/Veltrix/Main.qml"_s));
        auto *window = engine.rootObjects().isEmpty()
                           ? nullptr
                           : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        if (!window) {
            std::fprintf(stderr, "Veltrix Player cannot start: its interface failed to load.\n");
            return 1;
        }
        Platform::setMainWindow(window);
        // SIGINT and SIGTERM close the window the way Control + W does.
        SignalWatch::closeOnTermination(window);
        prepareWindow(window);
        status = app.exec();
    }
    PlayerService::shutdownAll();
    PreferenceStore::instance().flush();
    return status;
}
