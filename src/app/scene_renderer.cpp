#include "app/scene_renderer.h"

#include <QQuickGraphicsConfiguration>
#include <QQuickWindow>

void configureSceneRenderer(QQuickWindow *window)
{
    // Qt Quick's renderer draws opaque items front to back against a depth buffer, so that a
    // graphics card can skip what they cover. Over the picture nearly everything is
    // translucent and drawn back to front in any case: there the depth test only costs, 8 % of
    // the rasterizing of a frame with the chrome showing under a software renderer. Without it
    // every item is drawn back to front, opaque ones too.
    QQuickGraphicsConfiguration config = window->graphicsConfiguration();
    config.setDepthBufferFor2D(false);
    window->setGraphicsConfiguration(config);
}
