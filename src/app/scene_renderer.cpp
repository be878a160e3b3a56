#include "app/scene_renderer.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>

void chooseSceneRenderer()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // Qt Quick's renderer draws opaque items front to back against a depth buffer, so that a
    // graphics card can skip what they cover. Over the picture nearly everything is
    // translucent, and drawn back to front in any case: there the depth test only costs, 8 % of
    // the rasterizing of a frame with the chrome showing under a software renderer. Without it
    // every item is drawn back to front, opaque ones too. A value the user set wins.
    if (!qEnvironmentVariableIsSet("QSG_NO_DEPTH_BUFFER"))
        qputenv("QSG_NO_DEPTH_BUFFER", "1");
}
