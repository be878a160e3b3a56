/*
 * Gathers the facilities a screen works with into one set and passes it along as a dynamic
 * property of the QML engine, from whoever makes the engine to the screen state.
 */
#include "screens/screen_dependencies.h"

#include "platform/platform.h"
#include "services/player_service.h"
#include "services/video_controller.h"

#include <QQmlEngine>
#include <QVariant>

namespace {
// The dynamic property of the QML engine that carries the set.
constexpr char kProperty[] = "veltrixScreenDependencies";
} // namespace

ScreenDependencies ScreenDependencies::system(Preferences *preferences)
{
    ScreenDependencies set;
    set.makeEngine = [](bool hwAccel, QObject *parent) {
        return new PlayerService(hwAccel, parent);
    };
    set.now = [] { return QDateTime::currentDateTimeUtc(); };
    set.preferences = preferences;
    set.window = &Platform::windowFor;
    set.dialogs = Platform::dialogs();
    set.urls = Platform::urlLauncher();
    set.files = Platform::fileManager();
    return set;
}

void ScreenDependencies::provide(QQmlEngine *engine, const ScreenDependencies &dependencies)
{
    engine->setProperty(kProperty, QVariant::fromValue(dependencies));
}

ScreenDependencies ScreenDependencies::providedBy(QQmlEngine *engine)
{
    const QVariant provided = engine ? engine->property(kProperty) : QVariant();
    // A null engine or an unset property gives an invalid QVariant, whose type does not match; the
    // system set with null preferences is then returned.
    if (provided.metaType() == QMetaType::fromType<ScreenDependencies>())
        return provided.value<ScreenDependencies>();
    return system(nullptr);
}
