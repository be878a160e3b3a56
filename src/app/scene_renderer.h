#pragma once

// Chooses how Qt Quick draws the program's windows: OpenGL, which the engine draws the picture
// with, and the scene drawn back to front without a depth buffer. Called before the
// application object and the first window exist.
void chooseSceneRenderer();
