#include "app/scene_renderer.h"

#include <QQuickGraphicsConfiguration>
#include <QQuickWindow>
#include <QSurfaceFormat>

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
    // Nor does the window need a depth or stencil buffer then: the scene's clips are all
    // rectangles on screen, which the renderer cuts with the scissor, and the engine draws
    // its picture without either. A software renderer still clears and stores both with every
    // frame it draws (about 5 % of a 720p frame's CPU with the chrome showing).
    QSurfaceFormat format = window->format();
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    window->setFormat(format);
}
