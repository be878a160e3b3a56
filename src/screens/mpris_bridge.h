#pragma once

class PlayerScreenState;

// Publishes the player screen to the desktop's media controls and keeps them informed of
// what they show.
namespace MprisBridge {
void attach(PlayerScreenState *screen);
void detach(PlayerScreenState *screen);
} // namespace MprisBridge
