#pragma once

class QQuickWindow;

// How Qt Quick draws a window of the program's: the scene back to front, without a depth
// or stencil buffer. Called before the window is first shown.
void configureSceneRenderer(QQuickWindow *window);
